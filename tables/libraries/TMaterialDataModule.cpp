// The material library module.
#include "tables/libraries/TMaterialDataModule.h"

#include "model/OswVar.h"

// Supplies what the shared library handling needs to know about materials: the messages, the
// fields, the edit right and the copying between record and buffer. The base class calls these
// methods while it creates, opens and scrolls the library.
TMaterialDataModule* MaterialDataModule = nullptr;

// The close has to happen here, because it may call overrides of this class that the base
// destructor can no longer reach.
TMaterialDataModule::~TMaterialDataModule() { DataModuleDestroy(); }

QString TMaterialDataModule::MissingFileQuestion() const
{
    return QStringLiteral("Materialenbestand niet in \"%s\" gevonden. Wilt u daar een nieuw materialenbestand maken ?");
}

QString TMaterialDataModule::UnreadableFileMessage() const
{
    return QStringLiteral("Materialenbestand \"%1\" kan niet gelezen of geschreven worden.\n%2");
}

std::vector<platform::FieldDef> TMaterialDataModule::FieldDefinitions() const
{
    using platform::FieldType;
    return {{QStringLiteral("Name"), FieldType::String, 30},
            {QStringLiteral("EModulus"), FieldType::Float, 0},
            {QStringLiteral("SpecificMass"), FieldType::Float, 0},
            {QStringLiteral("ID"), FieldType::AutoInc, 0}};
}

int TMaterialDataModule::EditRight() const { return urEditMaterials; }

void TMaterialDataModule::BufferFromRecord()
{
    FMaterialName = ClientDataSet.asString(u"Name");
    FMaterialE = ClientDataSet.asFloat(u"EModulus");
    FMaterialSW = ClientDataSet.asFloat(u"SpecificMass");
}

void TMaterialDataModule::BufferToRecord()
{
    // ID stays out of the buffer in both directions, since it is an auto-increment field.
    ClientDataSet.setValue(u"Name", FMaterialName);
    ClientDataSet.setValue(u"EModulus", FMaterialE);
    ClientDataSet.setValue(u"SpecificMass", FMaterialSW);
}

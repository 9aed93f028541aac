// The standard-loading library module.
#include "tables/libraries/TStandardLoadingDataModule.h"

#include "model/OswVar.h"

#include <array>

// Holds the parts in which the standard-loading library differs from the general library module:
// its record layout, its texts, its edit right and the copying between record and buffer.
// BufferFromRecord and BufferToRecord move the same four fields in opposite directions, so a field
// name changed in FieldDefinitions must change in both. Neither copy touches FChanged, and the
// setters don't raise it either: it follows SetChanged and ClearBufferChanged.
TStandardLoadingDataModule* StandardLoadingDataModule = nullptr;

// Virtual calls made from here still reach this class's overrides; once the base destructor runs
// they no longer do.
TStandardLoadingDataModule::~TStandardLoadingDataModule() { DataModuleDestroy(); }

QString TStandardLoadingDataModule::LoadTypeText(int loadType)
{
    static const std::array<const char*, 11> kTexts = {"Tz",     "FxL",    "FyL",    "FxG",
                                                      "FyG",    "qxL/xL", "qyL/xL", "qxG/xL",
                                                      "qyG/xL", "qxG/yG", "qyG/xG"};
    // Tested before the index is formed: type 0 would wrap to a huge size_t, while 1 gives entry 0
    // and 11 gives entry 10.
    if (loadType < 1 || loadType > 11)
        return QStringLiteral("Onbekend");
    return QString::fromLatin1(kTexts[size_t(loadType - 1)]);
}

QString TStandardLoadingDataModule::MissingFileQuestion() const
{
    return QStringLiteral("Belastingenbestand niet in \"%s\" gevonden. Wilt u daar een nieuw belastingenbestand maken ?");
}

QString TStandardLoadingDataModule::UnreadableFileMessage() const
{
    return QStringLiteral("Belastingenbestand \"%1\" kan niet gelezen of geschreven worden.\n%2");
}

std::vector<platform::FieldDef> TStandardLoadingDataModule::FieldDefinitions() const
{
    using platform::FieldType;
    return {{QStringLiteral("Name"), FieldType::String, 80},
            {QStringLiteral("LoadType"), FieldType::Integer, 0},
            {QStringLiteral("UsesFieldWidth"), FieldType::Boolean, 0},
            {QStringLiteral("Value"), FieldType::Float, 0}};
}

int TStandardLoadingDataModule::EditRight() const { return urEditStandardLoadings; }

void TStandardLoadingDataModule::BufferFromRecord()
{
    FLoadName = ClientDataSet.asString(u"Name");
    FLoadType = int(ClientDataSet.asInteger(u"LoadType"));
    FUsesFieldWidth = ClientDataSet.asBoolean(u"UsesFieldWidth");
    FValue = ClientDataSet.asFloat(u"Value");
}

void TStandardLoadingDataModule::BufferToRecord()
{
    ClientDataSet.setValue(u"Name", FLoadName);
    ClientDataSet.setValue(u"LoadType", FLoadType);
    ClientDataSet.setValue(u"UsesFieldWidth", FUsesFieldWidth);
    ClientDataSet.setValue(u"Value", FValue);
}

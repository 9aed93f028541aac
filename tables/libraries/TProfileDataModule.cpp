// The profile library module: file handling, key lookups and the numbering pass.
#include "tables/libraries/TProfileDataModule.h"

#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "tables/libraries/LibraryMessages.h"

// Finds standard profiles by key and lends them to a project as extra sections. GenerateProfileNrs
// remembers the section count and then finds or appends a section for each member without a
// profile number; RestoreMPr takes the members and the table back to that count. While its library
// is open, the module offers itself to the model through gpProfileLibrary.
TProfileDataModule* ProfileDataModule = nullptr;

TProfileDataModule::TProfileDataModule() = default;

TProfileDataModule::~TProfileDataModule()
{
    // Closing belongs in this destructor, while the overrides used by LibClose still exist.
    DataModuleDestroy();
    if (gpProfileLibrary == this)
        gpProfileLibrary = nullptr;
}

QString TProfileDataModule::LibraryFileName() const { return QStringLiteral("OswPrNL.xml"); }

QString TProfileDataModule::MissingFileQuestion() const
{
    return QStringLiteral("Profielenbestand niet in \"%s\" gevonden. Wilt u daar een nieuw profielenbestand maken ?");
}

QString TProfileDataModule::UnreadableFileMessage() const
{
    return QStringLiteral("Profielenbestand \"%1\" kan niet gelezen of geschreven worden.\n%2");
}

std::vector<platform::FieldDef> TProfileDataModule::FieldDefinitions() const
{
    using platform::FieldType;
    return {{QStringLiteral("Name"), FieldType::String, 12},
            {QStringLiteral("Description"), FieldType::String, 30},
            {QStringLiteral("IDMaterial"), FieldType::Integer, 0},
            {QStringLiteral("A"), FieldType::Float, 0},
            {QStringLiteral("Ixx"), FieldType::Float, 0},
            {QStringLiteral("Wxx"), FieldType::Float, 0}};
}

int TProfileDataModule::EditRight() const { return urEditProfiles; }

void TProfileDataModule::AfterLibOpen()
{
    gpProfileLibrary = this;
}

void TProfileDataModule::AfterLibClose()
{
    // The pointer is cleared only when it is still this module's, so another module registered
    // since then stays in place.
    if (gpProfileLibrary == this)
        gpProfileLibrary = nullptr;
}

void TProfileDataModule::BufferFromRecord()
{
    FProfileName = ClientDataSet.asString(u"Name");
    FProfileDescription = ClientDataSet.asString(u"Description");
    FProfileA = ClientDataSet.asFloat(u"A");
    FProfileI = ClientDataSet.asFloat(u"Ixx");
    FProfileW = ClientDataSet.asFloat(u"Wxx");
}

void TProfileDataModule::BufferToRecord()
{
    ClientDataSet.setValue(u"Name", FProfileName);
    ClientDataSet.setValue(u"Description", FProfileDescription);
    ClientDataSet.setValue(u"A", FProfileA);
    ClientDataSet.setValue(u"Ixx", FProfileI);
    ClientDataSet.setValue(u"Wxx", FProfileW);
}

bool TProfileDataModule::GetProfile(const std::string& name, TProfile& profile)
{
    return GetProfile(QString::fromStdString(name), profile);
}

bool TProfileDataModule::GetProfile(const QString& name, TProfile& profile)
{
    // A closed library throws, whereas an unknown name merely returns false, so callers can tell
    // the two apart.
    if (!LibIsOpen())
        throw EProfileLibError(kProfileLibNotOpen);
    if (!ClientDataSet.findKey(EnCode(name)))
        return false;
    // The cuts to 12 and 30 characters match the widths in FieldDefinitions.
    profile.sName = ClientDataSet.asString(u"Name").left(ostra::kProfileKeyLength).toStdString();
    profile.sDescription = ClientDataSet.asString(u"Description").left(30).toStdString();
    profile.dA = ClientDataSet.asFloat(u"A");
    profile.dIxx = ClientDataSet.asFloat(u"Ixx");
    profile.dWxx = ClientDataSet.asFloat(u"Wxx");
    return true;
}

int TProfileDataModule::AddProfileFor(TConstruction& c, const QString& name, AddResult& result)
{
    result = AddResult::NotFound;
    const QString key = EnCode(name);
    // A blank name encodes to twelve blanks, which must not be looked up as a key.
    if (key.trimmed().isEmpty())
        return 0;
    const int count = c.CGetNum(ikSection);
    // Only sections appended since the pass began are compared, so a project section of the same
    // name is not reused. With 5 sections at the start, the first member naming a profile gets
    // section 6, and a later member with the same profile finds 6 again.
    for (int i = mnOldNumSections + 1; i <= count; ++i)
        if (EnCode(QString::fromStdString(c.CGetSectionName(i))) == key) {
            result = AddResult::Added;
            return i;
        }
    TProfile p;
    if (!GetProfile(name, p))
        return 0;
    // Checked after the lookup, so a full table is reported only for a profile that does exist in
    // the library.
    if (count >= c.CGetMaxNum(ikSection)) {
        result = AddResult::Full;
        return 0;
    }
    const int n = c.CSetNum(ikSection, count + 1);
    // The section gets the display form; encoding that form gives the same key again, which the
    // search above relies on.
    c.CSetSectionName(n, DeCode(QString::fromStdString(p.sName)).toStdString());
    // A looked-up profile carries no modulus of elasticity, so the section takes the project's
    // default.
    c.CSetSectionE(n, c.GetDefaultMaterialEMod());
    c.CSetSectionA(n, p.dA);
    c.CSetSectionI(n, p.dIxx);
    c.CSetSectionW(n, p.dWxx);
    result = AddResult::Added;
    return n;
}

int TProfileDataModule::AddProfile(TConstruction& c, const std::string& name)
{
    // The reason for a 0 is dropped here. Before any numbering pass mnOldNumSections is 0, and the
    // search then covers all sections of the project.
    AddResult result;
    return AddProfileFor(c, QString::fromStdString(name), result);
}

bool TProfileDataModule::GenerateProfileNrs(TConstruction& c, bool assign)
{
    // Set before the open check, so that RestoreMPr finds the right count even after the throw.
    mnOldNumSections = c.CGetNum(ikSection);
    if (!LibIsOpen())
        throw EProfileLibError(kProfileLibNotOpen);
    const int members = c.CGetNum(ikMember);
    for (int i = 1; i <= members; ++i) {
        // A number other than 0 already points to a section and is left alone.
        if (c.CGetMemberProfileNr(i) != 0)
            continue;
        const QString name = QString::fromStdString(c.CGetMemberProfileName(i));
        AddResult result;
        const int n = AddProfileFor(c, name, result);
        if (n == 0) {
            if (result == AddResult::Full)
                ostra::libraryShowError(
                    QStringLiteral("Profieltabel van het project is vol (maximaal %1 profielen) bij staaf %2: \"%3\".")
                        .arg(c.CGetMaxNum(ikSection))
                        .arg(i)
                        .arg(name));
            else
                ostra::libraryShowError(
                    QStringLiteral("Profiel niet in bestand gevonden bij staaf %1: \"%2\".").arg(i).arg(name));
            // The pass stops at the first member that fails. Sections appended and numbers
            // assigned before it remain until RestoreMPr is called.
            return false;
        }
        // Without assign the sections are still appended, but the members keep number 0.
        if (assign)
            c.CSetMemberProfileNr(i, n);
    }
    return true;
}

void TProfileDataModule::RestoreMPr(TConstruction& c)
{
    const int members = c.CGetNum(ikMember);
    for (int i = 1; i <= members; ++i) {
        const int nr = c.CGetMemberProfileNr(i);
        // With a remembered count of 5, a member on section 6 goes back to 0 while one on section
        // 3 keeps its number. A member set to 0 is picked up again by the next pass.
        if (nr > mnOldNumSections || nr < 1)
            c.CSetMemberProfileNr(i, 0);
    }
    // The table is cut last, when no member refers to the sections being dropped any more.
    c.CSetNum(ikSection, mnOldNumSections);
}

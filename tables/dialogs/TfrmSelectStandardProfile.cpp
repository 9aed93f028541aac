// Standard-profile picker over the profile library.
#include "tables/dialogs/TfrmSelectStandardProfile.h"

#include "library/gui/VekLibGui.h"
#include "platform/core/DataSet.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "tables/libraries/TProfileDataModule.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user choose one profile from the library and hands its values back through the result
// fields. A value travels from the data set's current record into a hidden edit, and from there
// through that edit's change handler into its field. FormShow looks up the caller's name before it
// fills the grid; from then on a record change in the grid runs the same take-over. Blank text
// does not overwrite a field, so an earlier value stays.
TSingleInstance<TfrmSelectStandardProfile> frmSelectStandardProfile;

namespace {
// Gives nullptr both when the module does not exist and when its library is not open, so callers
// need only one test for having no records.
platform::DataSet* OpenProfiles()
{
    return ProfileDataModule != nullptr && ProfileDataModule->LibIsOpen() ? &ProfileDataModule->ClientDataSet
                                                                           : nullptr;
}
}  // namespace

TfrmSelectStandardProfile::TfrmSelectStandardProfile(QWidget* parent) : TLibraryPickDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectStandardProfile"));
    setWindowTitle(QStringLiteral("Selecteer standaard profiel"));
    SetHelpContext(kHelpContext);

    dbgrdProfiles = new TLibraryPickGrid(pnlMain);
    dbgrdProfiles->setObjectName(QStringLiteral("dbgrdProfiles"));
    dbgrdProfiles->SetColumnTitle(QStringLiteral("Profiel naam"));
    // The grid works with encoded keys; only the text the user sees is decoded.
    dbgrdProfiles->DisplayText = [](const QString& key) { return TProfileDataModule::DeCode(key); };
    auto* layout = new QVBoxLayout(pnlMain);
    layout->addWidget(dbgrdProfiles);

    dbedtName = HiddenEdit("dbedtName");
    dbedtDescription = HiddenEdit("dbedtDescription");
    dbedtA = HiddenEdit("dbedtA");
    dbedtI = HiddenEdit("dbedtI");
    dbedtW = HiddenEdit("dbedtW");
    connect(dbgrdProfiles, &TLibraryPickGrid::RecordChanged, this, &TfrmSelectStandardProfile::TakeOverRecord);
    connect(dbgrdProfiles, &TLibraryPickGrid::RecordDoubleClicked, this, &TfrmDialog::btnOKClick);
    resize(300, 400);
}

void TfrmSelectStandardProfile::FormShow()
{
    // The same dialog object serves many showings, so a failure of an earlier one must be cleared
    // here.
    FFailed = false;
    const bool exists = ProfileDataModule != nullptr && ProfileDataModule->LibExists();
    if (!exists) {
        VekDispError("Kan profielenbestand niet openen");
        FFailed = true;
    }
    platform::DataSet* ds = OpenProfiles();
    ShowRecord();
    // Runs once per dialog object, at the first showing that finds the library open. An empty
    // string or 0.0 counts as not set: with a preset name and an area of 0, the name stays and the
    // area comes from the current record.
    if (!FBound && ds != nullptr) {
        // The library's first record fills what neither the caller nor an earlier use set.
        FBound = true;
        if (FProfileName.isEmpty())
            dbedtNameChange();
        if (FProfileDescription.isEmpty())
            dbedtDescriptionChange();
        if (FProfileA == 0.0)
            dbedtAChange();
        if (FProfileI == 0.0)
            dbedtIChange();
        if (FProfileW == 0.0)
            dbedtWChange();
    }

    // The library is searched by encoded key, hence EnCode. The search comes before Fill, so the
    // grid is filled with the found record already current.
    if (exists && ds != nullptr && !FProfileName.trimmed().isEmpty()
        && ds->findKey(TProfileDataModule::EnCode(FProfileName)))
        TakeOverRecord();
    dbgrdProfiles->Fill(ds);
}

void TfrmSelectStandardProfile::ShowRecord()
{
    // Changes only the edits, not the result fields, which lets FormShow decide for each field
    // whether to take the value.
    const platform::DataSet* ds = OpenProfiles();
    dbedtName->setText(LibraryFieldText(ds, u"Name"));
    dbedtDescription->setText(LibraryFieldText(ds, u"Description"));
    dbedtA->setText(LibraryFieldText(ds, u"A"));
    dbedtI->setText(LibraryFieldText(ds, u"Ixx"));
    dbedtW->setText(LibraryFieldText(ds, u"Wxx"));
}

void TfrmSelectStandardProfile::TakeOverRecord()
{
    // The edits must be filled first, because the handlers below read their text and not the data
    // set.
    ShowRecord();
    dbedtNameChange();
    dbedtDescriptionChange();
    dbedtAChange();
    dbedtIChange();
    dbedtWChange();
}

void TfrmSelectStandardProfile::dbedtNameChange()
{
    const QString text = dbedtName->text();
    // The edit holds the key, while the field keeps the display form; FormShow encodes it again
    // for its search.
    if (!text.trimmed().isEmpty())
        FProfileName = TProfileDataModule::DeCode(text);
}

void TfrmSelectStandardProfile::dbedtDescriptionChange()
{
    const QString text = dbedtDescription->text();
    if (!text.trimmed().isEmpty())
        FProfileDescription = text;
}

void TfrmSelectStandardProfile::dbedtAChange()
{
    const QString text = dbedtA->text();
    if (!text.trimmed().isEmpty())
        FProfileA = LibraryFieldNumber(text, 1e-30, 1e30);
}

void TfrmSelectStandardProfile::dbedtIChange()
{
    const QString text = dbedtI->text();
    if (!text.trimmed().isEmpty())
        FProfileI = LibraryFieldNumber(text, 1e-30, 1e30);
}

void TfrmSelectStandardProfile::dbedtWChange()
{
    const QString text = dbedtW->text();
    if (!text.trimmed().isEmpty())
        FProfileW = LibraryFieldNumber(text, 1e-30, 1e30);
}


// Material picker over the material library.
#include "tables/dialogs/TfrmSelectMaterial.h"

#include "library/gui/VekLibGui.h"
#include "platform/core/DataSet.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "tables/libraries/TMaterialDataModule.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// Lets the user pick a material from the open material library and leaves its name, modulus and
// specific mass in public fields. FormShow puts the dataset on the record looked for and fills the
// grid. A record change in the grid goes through TakeOverRecord, which copies the record into
// hidden edits and from these into the fields. The caller sets a search flag before each show,
// because FormClose clears both.
TSingleInstance<TfrmSelectMaterial> frmSelectMaterial;

namespace {
// An absolute tolerance: from about 6.7e7 upwards neighbouring doubles lie further apart than
// this, so there only an equal modulus matches.
constexpr double kEqualEMod = 1e-8;  // kN/m2

platform::DataSet* OpenMaterials()
{
    return MaterialDataModule != nullptr && MaterialDataModule->LibIsOpen() ? &MaterialDataModule->ClientDataSet
                                                                             : nullptr;
}
}  // namespace

TfrmSelectMaterial::TfrmSelectMaterial(QWidget* parent) : TLibraryPickDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectMaterial"));
    setWindowTitle(QStringLiteral("Selecteer materiaal"));
    SetHelpContext(kHelpContext);

    dbgrdMaterials = new TLibraryPickGrid(pnlMain);
    dbgrdMaterials->setObjectName(QStringLiteral("dbgrdMaterials"));
    dbgrdMaterials->SetColumnTitle(QStringLiteral("Materiaal naam"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->addWidget(dbgrdMaterials);

    dbedtName = HiddenEdit("dbedtName");
    dbedtE = HiddenEdit("dbedtE");
    dbedtSW = HiddenEdit("dbedtSW");
    connect(dbgrdMaterials, &TLibraryPickGrid::RecordChanged, this, &TfrmSelectMaterial::TakeOverRecord);
    connect(dbgrdMaterials, &TLibraryPickGrid::RecordDoubleClicked, this, &TfrmDialog::btnOKClick);

    bSearchOnName = false;
    bSearchOnEMod = false;
    resize(300, 400);
}

void TfrmSelectMaterial::FormShow()
{
    // Kept before the first-use fill below, which replaces a modulus of 0 by the first record's;
    // the search must still compare with what the caller asked for.
    const double eMod = dMaterialEMod;

    FFailed = false;
    const bool exists = MaterialDataModule != nullptr && MaterialDataModule->LibExists();
    if (!exists) {
        VekDispError("Kan materialenbestand niet openen");
        FFailed = true;
    }
    platform::DataSet* ds = OpenMaterials();
    // Fills only the hidden edits; the handlers called below read their values from them.
    ShowRecord();
    if (!FBound && ds != nullptr) {
        // The library's first record fills what neither the caller nor an earlier use set.
        FBound = true;
        if (sMaterialName.isEmpty())
            dbedtNameChange();
        if (dMaterialEMod == 0.0)
            dbedtEChange();
        if (dMaterialSpecificMass == 0.0)
            dbedtSWChange();
    }

    if (exists && ds != nullptr) {
        if (bSearchOnName && !sMaterialName.trimmed().isEmpty()) {
            if (ds->findKey(sMaterialName))
                TakeOverRecord();
        } else if (bSearchOnEMod && !ds->isEmpty()) {
            bool found = false;
            for (ds->first(); !ds->eof(); ds->next())
                if (std::fabs(ds->asFloat(u"EModulus") - eMod) < kEqualEMod) {
                    found = true;
                    break;
                }
            // Without a match the loop ends past the last record, so the dataset goes back to the
            // first, and that one is taken over. A name that is not found leaves the fields as
            // they were.
            if (!found)
                ds->first();
            TakeOverRecord();
        }
    }
    dbgrdMaterials->Fill(ds);
}

void TfrmSelectMaterial::ShowRecord()
{
    const platform::DataSet* ds = OpenMaterials();
    dbedtName->setText(LibraryFieldText(ds, u"Name"));
    dbedtE->setText(LibraryFieldText(ds, u"EModulus"));
    dbedtSW->setText(LibraryFieldText(ds, u"SpecificMass"));
}

void TfrmSelectMaterial::TakeOverRecord()
{
    ShowRecord();
    dbedtNameChange();
    dbedtEChange();
    dbedtSWChange();
}

void TfrmSelectMaterial::dbedtNameChange()
{
    const QString text = dbedtName->text();
    // Blank text leaves the earlier name in place, as the two number handlers do for their fields.
    if (!text.trimmed().isEmpty())
        sMaterialName = text;
}

void TfrmSelectMaterial::dbedtEChange()
{
    const QString text = dbedtE->text();
    if (!text.trimmed().isEmpty())
        dMaterialEMod = LibraryFieldNumber(text, 1e-30, 1e30);
}

void TfrmSelectMaterial::dbedtSWChange()
{
    const QString text = dbedtSW->text();
    if (!text.trimmed().isEmpty())
        dMaterialSpecificMass = LibraryFieldNumber(text, 1e-99, 1e30);
}

void TfrmSelectMaterial::FormClose()
{
    bSearchOnName = false;
    bSearchOnEMod = false;
}

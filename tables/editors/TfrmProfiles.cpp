// Editor of the profile library.
#include "tables/editors/TfrmProfiles.h"

#include "library/gui/TVekNumEdit.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "platform/core/DataSet.h"
#include "tables/libraries/TProfileDataModule.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

// Fits the shared library editor to profiles, which have a description besides three numeric
// values and are stored under an encoded key. StoredName and ShownName convert between that key
// and the readable name whenever the base class compares, stores or shows one. The numeric edits
// accept their value through the handler given to NumberEdit, while the description is accepted in
// eventFilter. All of them write to the module's buffer and mark it as changed.
TSingleInstance<TfrmProfiles> frmProfiles;

namespace {
// Each number selects both the factor and the label of its quantity, so they must stay paired with
// the same edit throughout.
constexpr int kQuantityA = 7;
constexpr int kQuantityI = 8;
constexpr int kQuantityW = 9;
}  // namespace

TfrmProfiles::TfrmProfiles(QWidget* parent) : TLibraryEditor(parent)
{
    setObjectName(QStringLiteral("frmProfiles"));
    setWindowTitle(QStringLiteral("Profielenbestand bijwerken"));
    dbgrdLibrary->SetColumnTitle(QStringLiteral("Profiel naam"));
    // Decodes for display only; the grid keeps working with the keys.
    dbgrdLibrary->DisplayText = [](const QString& key) { return TProfileDataModule::DeCode(key); };
    gbValues->setTitle(QStringLiteral("Profiel waarden"));
    SetHelpContext(kHelpContext);
    // Limits the readable name in the edit, before it is encoded into a key.
    edtName->setMaxLength(20);
    edtDescription = new QLineEdit(gbValues);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    // A plain QLineEdit has no OnExit signal like the number edits, so eventFilter watches for the
    // loss of focus.
    edtDescription->installEventFilter(this);
    using A = void (TLibraryEditor::*)();
    edtA = NumberEdit("edtA", AsExpo, 8, 2, 1e-30, 1e30, static_cast<A>(&TfrmProfiles::AcceptA));
    edtI = NumberEdit("edtI", AsExpo, 8, 2, 1e-30, 1e30, static_cast<A>(&TfrmProfiles::AcceptI));
    edtW = NumberEdit("edtW", AsExpo, 8, 2, 1e-30, 1e30, static_cast<A>(&TfrmProfiles::AcceptW));
    lblUnitA = new QLabel(gbValues);
    lblUnitI = new QLabel(gbValues);
    lblUnitW = new QLabel(gbValues);
    AddValueRow(new QLabel(QStringLiteral("Omschrijving:"), gbValues), edtDescription);
    AddValueRow(new QLabel(QStringLiteral("Oppervlakte (A):"), gbValues), edtA, lblUnitA);
    AddValueRow(new QLabel(QStringLiteral("Traagheidsmoment (Ixx):"), gbValues), edtI, lblUnitI);
    AddValueRow(new QLabel(QStringLiteral("Weerstandsmoment (Wxx):"), gbValues), edtW, lblUnitW);
}

TLibraryDataModule* TfrmProfiles::Library() const { return ProfileDataModule; }

QString TfrmProfiles::NotOpenMessage() const { return QStringLiteral("Kan profielenbestand niet openen"); }

QString TfrmProfiles::AddAbandonQuestion() const
{
    return QStringLiteral("Opnieuw proberen ? (Als u nee kiest, wordt er geen profiel toegevoegd)");
}

// The key as the library stores it (without its trailing blanks), so that the lookups find it.
QString TfrmProfiles::StoredName(const QString& typed) const
{
    // AcceptName compares this result with the Name field of the current record. With trailing
    // blanks left on, an unchanged name could look like a new one.
    return platform::DataSet::storeText(TProfileDataModule::EnCode(typed), 0);
}

QString TfrmProfiles::ShownName(const QString& stored) const { return TProfileDataModule::DeCode(stored); }

// Relies on AcceptName having found the library open, as there is no null test here.
QString TfrmProfiles::BufferName() const { return ProfileDataModule->ProfileName(); }

void TfrmProfiles::SetBufferName(const QString& name) { ProfileDataModule->SetProfileName(name); }

void TfrmProfiles::SetBufferChanged() { ProfileDataModule->SetChanged(true); }

void TfrmProfiles::SetUnitLabels()
{
    lblUnitA->setText(UnitName(kQuantityA));
    lblUnitI->setText(UnitName(kQuantityI));
    lblUnitW->setText(UnitName(kQuantityW));
}

void TfrmProfiles::EnableEditing(bool enabled)
{
    // The casts give the list elements one common type, without which the loop's list would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(edtDescription), static_cast<QWidget*>(edtA),
                       static_cast<QWidget*>(edtI), static_cast<QWidget*>(edtW)})
        w->setEnabled(enabled);
}

void TfrmProfiles::RefreshValues()
{
    const platform::DataSet& ds = ProfileDataModule->ClientDataSet;
    if (ProfileDataModule->LibIsOpen())
        edtDescription->setText(ds.asString(u"Description"));
    ShowNumber(edtA, ds.asFloat(u"A"), UnitFactor(kQuantityA));
    ShowNumber(edtI, ds.asFloat(u"Ixx"), UnitFactor(kQuantityI));
    ShowNumber(edtW, ds.asFloat(u"Wxx"), UnitFactor(kQuantityW));
}

void TfrmProfiles::AcceptDescription()
{
    // The text is taken exactly as typed, without trimming or any unit conversion.
    ProfileDataModule->SetProfileDescription(edtDescription->text());
    SetBufferChanged();
}

void TfrmProfiles::AcceptA()
{
    // The buffer holds the internal unit: with a factor of 100, a typed 28.5 is stored as 0.285.
    // The two handlers below work the same way.
    ProfileDataModule->SetProfileA(EditNumber(edtA) / UnitFactor(kQuantityA));
    SetBufferChanged();
}

void TfrmProfiles::AcceptI()
{
    ProfileDataModule->SetProfileI(EditNumber(edtI) / UnitFactor(kQuantityI));
    SetBufferChanged();
}

void TfrmProfiles::AcceptW()
{
    ProfileDataModule->SetProfileW(EditNumber(edtW) / UnitFactor(kQuantityW));
    SetBufferChanged();
}

void TfrmProfiles::KeepValues()
{
    // Takes the values from the buffer, so changes accepted but not yet written to the record go
    // into the new one as well.
    FKeptDescription = ProfileDataModule->ProfileDescription();
    FKeptA = ProfileDataModule->ProfileA();
    FKeptI = ProfileDataModule->ProfileI();
    FKeptW = ProfileDataModule->ProfileW();
}

void TfrmProfiles::WriteKeptValues()
{
    platform::DataSet& ds = ProfileDataModule->ClientDataSet;
    // The data set calls fill the record being inserted; the module calls then restore the same
    // values in the buffer, so both agree. No unit factor is applied, as the values never left
    // internal units.
    ds.setValue(u"Description", FKeptDescription);
    ds.setValue(u"A", FKeptA);
    ds.setValue(u"Ixx", FKeptI);
    ds.setValue(u"Wxx", FKeptW);
    ProfileDataModule->SetProfileDescription(FKeptDescription);
    ProfileDataModule->SetProfileA(FKeptA);
    ProfileDataModule->SetProfileI(FKeptI);
    ProfileDataModule->SetProfileW(FKeptW);
}

// NameKeyEnter moves the focus here only if the edit is enabled, so without the editing right it
// stays where it is.
QWidget* TfrmProfiles::FocusAfterName() const { return edtDescription; }

bool TfrmProfiles::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled edit is passed over, so a user without the editing right cannot cause the buffer
    // to be marked as changed from here.
    if (watched == edtDescription && edtDescription->isEnabled()) {
        if (event->type() == QEvent::FocusOut) {
            AcceptDescription();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Moving the focus causes a FocusOut that accepts the text a second time; this
                // only stores the same text again.
                AcceptDescription();
                edtA->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    // The base filter must still run, because it handles the name edit and the placing of the
    // buttons. A FocusOut of the description passes on too, so the edit does its own handling of
    // it.
    return TLibraryEditor::eventFilter(watched, event);
}

// The shared part of the library editors.
#include "tables/editors/TLibraryEditor.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/TVekNumEdit.h"
#include "library/gui/TfrmDialog.h"
#include "library/gui/VekLibGui.h"
#include "platform/core/DataSet.h"
#include "platform/gui/MessageBoxes.h"
#include "tables/dialogs/TLibraryPickGrid.h"

#include <QLayout>
#include "tables/libraries/TLibraryDataModule.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Runs the window that the library editors share: it shows the library's records, and adds,
// renames and deletes them. Showing the window checks the library, fills the grid and loads the
// current record into the edits; a record change in the grid loads them again. A typed name
// reaches AcceptName through Enter or through loss of focus, and AcceptName renames or appends by
// way of the virtual functions that reach the module's buffer. FAdding tells these two cases
// apart, while FNameAccepted and FInAccept keep one name from being checked twice.
constexpr int kPanelHeight = 36;
const char* const kNameRequired = "Naam moet ingevuld worden.";
const char* const kNameInUse = "Naam is al in gebruik.";
const char* const kRenameQuestion = "Opnieuw proberen ? (Als u nee kiest, wordt de oude naam gebruikt)";
}  // namespace

TLibraryEditor::TLibraryEditor(QWidget* parent) : QDialog(parent)
{
    // No system buttons: Close (or Escape) is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 0);
    outer->addLayout(body, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    dbgrdLibrary = new TLibraryPickGrid(this);
    dbgrdLibrary->setObjectName(QStringLiteral("dbgrdLibrary"));
    left->addWidget(dbgrdLibrary, 1);
    pnlEditButtons = new QWidget(this);
    pnlEditButtons->setObjectName(QStringLiteral("pnlEditButtons"));
    pnlEditButtons->setFixedHeight(kPanelHeight);
    lblCount = new QLabel(pnlEditButtons);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    btnDelete = new QPushButton(QStringLiteral("&Verwijderen"), pnlEditButtons);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnAdd = new QPushButton(QStringLiteral("&Toevoegen"), pnlEditButtons);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    left->addWidget(pnlEditButtons);
    body->addLayout(left, 1);

    gbValues = new QGroupBox(this);
    gbValues->setObjectName(QStringLiteral("gbValues"));
    FValueLayout = new QGridLayout(gbValues);
    FValueLayout->setColumnStretch(1, 1);
    lblName = new QLabel(QStringLiteral("Naam:"), gbValues);
    edtName = new QLineEdit(gbValues);
    edtName->setObjectName(QStringLiteral("edtName"));
    // The filter supplies the name edit's focus and Enter handling.
    edtName->installEventFilter(this);
    // A name typed after the last acceptance is checked again.
    connect(edtName, &QLineEdit::textEdited, this, [this] { FNameAccepted = false; });
    AddValueRow(lblName, edtName);
    body->addWidget(gbValues, 1, Qt::AlignTop);

    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    pnlButtons->setFixedHeight(kPanelHeight);
    btnOK = new QPushButton(QStringLiteral("&Sluiten"), pnlButtons);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Annuleren"), pnlButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->hide();
    btnHelp = new QPushButton(QStringLiteral("&Help"), pnlButtons);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    outer->addWidget(pnlButtons);
    // Push buttons in a QDialog are auto-default, so Enter in an edit could otherwise press one of
    // them.
    for (QPushButton* b : {btnDelete, btnAdd, btnOK, btnCancel, btnHelp})
        b->setAutoDefault(false);
    // The buttons keep their places from the panels' right edges.
    pnlEditButtons->installEventFilter(this);
    pnlButtons->installEventFilter(this);

    connect(btnAdd, &QPushButton::clicked, this, &TLibraryEditor::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TLibraryEditor::btnDeleteClick);
    connect(btnOK, &QPushButton::clicked, this, &TLibraryEditor::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TLibraryEditor::btnCancelClick);
    connect(btnHelp, &QPushButton::clicked, this, &TLibraryEditor::btnHelpClick);
    connect(dbgrdLibrary, &TLibraryPickGrid::RecordChanged, this, &TLibraryEditor::RefreshFromRecord);
    resize(620, 360);
}

// FValueRows is the next free grid row. The constructor puts the name in row 0, so the first row a
// derived editor adds becomes row 1.
void TLibraryEditor::AddValueRow(QLabel* label, QWidget* edit, QLabel* unit)
{
    label->setBuddy(edit);
    if (qobject_cast<QLineEdit*>(edit))
        edit->setMinimumWidth(150);
    FValueLayout->addWidget(label, FValueRows, 0);
    FValueLayout->addWidget(edit, FValueRows, 1);
    if (unit)
        FValueLayout->addWidget(unit, FValueRows, 2);
    ++FValueRows;
}

TCustomVekNumEdit* TLibraryEditor::NumberEdit(const char* name, int valueType, int maxLength, int digits, double min,
                                              double max, void (TLibraryEditor::*accept)())
{
    auto* e = new TVekNumEdit(gbValues);
    e->setObjectName(QString::fromLatin1(name));
    e->SetValueType(TValueTypeSet(valueType));
    e->SetMaxLength(maxLength);
    e->SetMaxDigit(digits);
    e->SetMinValue(min);
    e->SetMaxValue(max);
    // The accept pointer is usually a derived class's method cast to the base type. It may be
    // called only because this object really is of that derived class.
    connect(e, &TCustomVekNumEdit::OnExit, this, accept);
    return e;
}

double TLibraryEditor::EditNumber(const TCustomVekNumEdit* edit)
{
    // The result is still in the unit shown on screen; the accept handlers divide it by the unit
    // factor.
    return VekStrToFloat(edit->text().trimmed().toStdString(), edit->MinValue(), edit->MaxValue());
}

void TLibraryEditor::ShowNumber(TCustomVekNumEdit* edit, double value, double factor)
{
    // The limits apply to the value before the factor. With a minimum of 1e-30 and a factor of 1,
    // a stored 0 is formatted from 1e-30.
    const double v = std::clamp(value, edit->MinValue(), edit->MaxValue()) * factor;
    const TFloatFormat format = edit->ValueType() == AsExpo ? TFloatFormat::Exponent : TFloatFormat::Fixed;
    edit->setText(QString::fromStdString(FloatToStrF(v, format, edit->MaxLength(), edit->MaxDigit())));
}

double TLibraryEditor::UnitFactor(int quantity)
{
    // The accept handlers divide by this result, so a factor of 0 is replaced by 1. A quantity of
    // 0 or less means no unit and is not looked up.
    const double f = quantity > 0 ? gUnits.GetUnitFactor(quantity) : 1.0;
    return f != 0.0 ? f : 1.0;
}

QString TLibraryEditor::UnitName(int quantity)
{
    return quantity > 0 ? QString::fromStdString(gUnits.GetUnitNameBraced(quantity)) : QString();
}

bool TLibraryEditor::HasRight() const
{
    return HasUserRight(gUserRights, Right());
}

void TLibraryEditor::FormShow()
{
    // Clears what an earlier showing of the same window left behind, such as an add that was never
    // finished.
    FAdding = false;
    FFailed = false;
    SetUnitLabels();
    const bool right = HasRight();
    btnAdd->setVisible(right);
    btnDelete->setVisible(right);
    edtName->setEnabled(right);
    EnableEditing(right);
    TLibraryDataModule* lib = Library();
    if (!lib || !lib->LibExists()) {
        VekDispError(NotOpenMessage().toStdString());
        // Also keeps NameExit from checking a name while the window waits to close. The closing is
        // queued because this code runs inside the show event; the visibility test covers a window
        // that was closed in the meantime.
        FFailed = true;
        // Closes itself once it is up.
        QMetaObject::invokeMethod(
            this, [this] { if (isVisible()) done(TfrmDialog::mrCancel); }, Qt::QueuedConnection);
        return;
    }
    Refill();
    UpdateDialog();
    FormResize();
    // Loads the edits directly, without relying on the grid to signal a record change.
    RefreshFromRecord();
}

void TLibraryEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Running FormShow then would cancel an add in progress.
    if (event->spontaneous())
        return;
    FormShow();
    // The first showing is at least as large as the contents (with their unit labels) ask; later
    // ones keep the size the editor was last given.
    if (!bShownOnce_) {
        bShownOnce_ = true;
        KvGrowToContents(this);
    }
    // Must follow the growing above, since the position depends on the final size. On an available
    // area of 1920 by 1080 at the origin, a 620 by 360 window moves to 959 - 309 = 650 and 539 -
    // 179 = 360.
    if (const QScreen* s = screen())  // opens at the centre of the screen
        move(s->availableGeometry().center() - rect().center());
}

void TLibraryEditor::Refill()
{
    // Needed after each add, rename or delete, because the grid's list is built by Fill. A closed
    // library gives the grid nullptr.
    TLibraryDataModule* lib = Library();
    dbgrdLibrary->Fill(lib && lib->LibIsOpen() ? &lib->ClientDataSet : nullptr);
}

void TLibraryEditor::FormResize()
{
    LayOutDialogButtons(pnlButtons, btnOK, btnCancel, btnHelp);
    // In a panel 300 wide and 36 high, Add starts at 215 and Delete at 130, both at height 6, and
    // the count gets 125. The lower bound of 0 keeps the count's width from going negative in a
    // narrow panel.
    const int top = pnlEditButtons->height() - 30;
    const int addLeft = pnlEditButtons->width() - 85;
    btnAdd->setGeometry(addLeft, top, 80, 24);
    btnDelete->setGeometry(addLeft - 85, top, 80, 24);
    lblCount->setGeometry(0, top, std::max(addLeft - 90, 0), 24);
}

void TLibraryEditor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TLibraryEditor::UpdateDialog()
{
    // Starts with everything enabled and then switches off what the library's state does not
    // allow, so no earlier state lingers.
    btnAdd->setEnabled(true);
    btnDelete->setEnabled(true);
    gbValues->setEnabled(true);
    TLibraryDataModule* lib = Library();
    if (lib && lib->LibIsOpen()) {
        lblCount->setText(QStringLiteral("Aantal = %1").arg(lib->GetCount()));
        if (lib->GetCount() == 0) {
            btnDelete->setEnabled(false);
            // Disabling the group also disables the name edit, so the focus goes to a button that
            // still works. That is Close when the user has no right to edit, since Add is hidden
            // then.
            gbValues->setEnabled(false);
            if (btnAdd->isVisibleTo(this) && btnAdd->isEnabled())
                btnAdd->setFocus(Qt::OtherFocusReason);
            else
                btnOK->setFocus(Qt::OtherFocusReason);
        }
    } else {
        btnAdd->setEnabled(false);
        btnDelete->setEnabled(false);
        gbValues->setEnabled(false);
    }
}

void TLibraryEditor::RefreshFromRecord()
{
    TLibraryDataModule* lib = Library();
    // Setting the text from code does not emit textEdited, so this does not count as typing a new
    // name.
    if (lib && lib->LibIsOpen())
        edtName->setText(ShownName(lib->ClientDataSet.asString(u"Name")));
    RefreshValues();
}

void TLibraryEditor::btnAddClick()
{
    if (FAdding)
        return;
    // Nothing is appended yet; AcceptName does that once the name is approved. Until then the
    // edits keep showing the current record's values, which the new record starts from.
    FAdding = true;
    // In an empty library the group was disabled, and the name edit could not take the focus
    // below.
    gbValues->setEnabled(true);
    btnAdd->setEnabled(false);
    edtName->setFocus(Qt::OtherFocusReason);
}

bool TLibraryEditor::AcceptName()
{
    TLibraryDataModule* lib = Library();
    // Without an open library there is nothing to check or write, so the name passes and the focus
    // can move on.
    if (!lib || !lib->LibIsOpen())
        return true;
    platform::DataSet& ds = lib->ClientDataSet;
    // The message box and the focus changes below send focus events to the name edit. This flag
    // stops NameExit from starting a second check during the first.
    FInAccept = true;
    const QString name = StoredName(edtName->text().trimmed());
    QString reason;
    if (name.trimmed().isEmpty()) {
        // An unchanged name is searched only while adding, where it would make a duplicate. During
        // a rename it would find its own record and be refused.
        reason = QString::fromLatin1(kNameRequired);
    } else if ((name != ds.asString(u"Name") || FAdding) && lib->GetCount() >= 1) {
        // The search writes a pending buffer into the current record first; the buffer's name
        // is then that record's name, which brings it back after a search that moved.
        const QString back = BufferName();
        if (ds.findKey(name)) {
            reason = QString::fromLatin1(kNameInUse);
            ds.findKey(back);
        }
    }
    bool accepted = true;
    if (reason.isEmpty() && FAdding) {
        // The order matters: the values are saved before the append, and the name and values are
        // written before the post that stores the record.
        KeepValues();
        ds.append();
        SetBufferName(name);
        ds.setValue(u"Name", name);
        WriteKeptValues();
        ds.post();
        Refill();
        UpdateDialog();
        FAdding = false;
        btnAdd->setEnabled(true);
        edtName->setText(ShownName(name));
    } else if (reason.isEmpty()) {
        // An accepted name that did not change takes this path too. The search is called for the
        // write it triggers, and its result is not needed.
        SetBufferName(name);
        SetBufferChanged();
        // Written at once, so that the name list stays in index order.
        ds.findKey(name);
        Refill();
        edtName->setText(ShownName(name));
    } else {
        const QString question = FAdding ? AddAbandonQuestion() : QString::fromLatin1(kRenameQuestion);
        const int answer = VekMessageDlg(this, (reason + question).toStdString(), 1,
                                         platform::kMbYesNo | platform::kMbIconError);
        // Yes returns false, and an add stays in progress for the next try. No returns true: an
        // add is dropped with no record appended, and a rename falls back to the buffer's name.
        if (answer == platform::kIdYes) {
            edtName->setText(name);
            edtName->setFocus(Qt::OtherFocusReason);
            accepted = false;
        } else if (FAdding) {
            FAdding = false;
            btnAdd->setEnabled(true);
            edtName->setText(ShownName(ds.asString(u"Name")));
        } else {
            edtName->setText(BufferName());
        }
    }
    // Set after a refusal as well; typing in the edit or giving it the focus clears it again.
    FNameAccepted = true;
    FInAccept = false;
    return accepted;
}

void TLibraryEditor::NameKeyEnter()
{
    // A name already accepted is not checked again. Moving the focus below then triggers NameExit,
    // which returns at once because the flag is set.
    const bool accepted = FNameAccepted || AcceptName();
    QWidget* next = accepted ? FocusAfterName() : edtName;
    if (next && next->isEnabled())
        next->setFocus(Qt::OtherFocusReason);
    UpdateDialog();
}

void TLibraryEditor::NameExit()
{
    // Leaving the edit needs no check when the name is already accepted, when AcceptName itself
    // caused the focus change, or when the window failed to open or is hidden.
    if (FNameAccepted || FInAccept || FFailed || !isVisible())
        return;
    // The focus change is still under way here, so the return to the name edit is queued until it
    // has finished.
    if (!AcceptName())
        QMetaObject::invokeMethod(
            this, [this] { edtName->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

bool TLibraryEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The layout sets the panels' widths, so the buttons are placed again when a panel itself
    // changes size.
    if ((watched == pnlEditButtons || watched == pnlButtons) && event->type() == QEvent::Resize)
        FormResize();
    if (watched == edtName) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (!FInAccept)
                FNameAccepted = false;
            break;
        case QEvent::FocusOut:
            NameExit();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                NameKeyEnter();
                // Consumes the key, so neither the edit nor the dialog handles Enter again.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TLibraryEditor::btnDeleteClick()
{
    TLibraryDataModule* lib = Library();
    if (!lib || !lib->LibIsOpen() || lib->GetCount() == 0)
        return;
    // Deletes the current record without asking. The grid, the count and the edits are then
    // refreshed in that order, as they all still show the old state.
    lib->ClientDataSet.deleteRecord();
    Refill();
    UpdateDialog();
    RefreshFromRecord();
}

void TLibraryEditor::btnOKClick()
{
    btnOK->setFocus(Qt::OtherFocusReason);  // the edit being left accepts its value first
    TLibraryDataModule* lib = Library();
    // Leaves the data set on its first record, whichever one was being edited. An empty library
    // has no record to move to and is skipped.
    if (lib && lib->LibIsOpen() && lib->GetCount() > 0) {
        lib->ClientDataSet.last();
        lib->ClientDataSet.first();
    }
    done(TfrmDialog::mrOk);
}

void TLibraryEditor::btnCancelClick()
{
    done(TfrmDialog::mrCancel);
}

void TLibraryEditor::reject()
{
    // QDialog calls this for Escape. Clicking Close instead of rejecting lets the edit in use
    // accept its value first; done does not come back here, so there is no loop.
    btnOK->click();
}

void TLibraryEditor::btnHelpClick()
{
    // Without a help file the button does nothing.
    if (KvHelpFile)
        KvHelpFile->HelpJump(FHelpContext, {});
}

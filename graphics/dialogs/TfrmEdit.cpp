// Base item property dialog: panels, buttons, their layout and the modal results.
#include "graphics/dialogs/TfrmEdit.h"

#include "library/base/KvWin1252.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/TVekNumEdit.h"
#include "library/gui/TfrmDialog.h"
#include "library/gui/VekLibGui.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace {
// Stacks three bands in a dialog: a title bar, a properties panel in the middle and a button bar
// at the bottom. A click on OK or Cancel goes through RunButton, which clears the modal result,
// runs the virtual handler and closes the dialog if the handler left a result. A derived OK
// handler calls the base one first and may set the result back to mrNone to stay open. Each new
// showing resets the result, puts the event filter on the number fields when numbers are required,
// and then lets FormShow fill the fields.
constexpr int kTitleHeight = 26;

// The caption of a number field: its buddy label, else the label left of it in its grid.
QString FieldCaption(const QWidget* field)
{
    const QWidget* parent = field->parentWidget();
    if (!parent)
        return QString();
    // A buddy label wins over the grid position. The '&' is removed because it marks the shortcut
    // letter and would show up in the message.
    for (const QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == field)
            return l->text().remove(QLatin1Char('&'));
    if (auto* grid = qobject_cast<QGridLayout*>(parent->layout())) {
        const int index = grid->indexOf(field);
        int row = 0, column = 0, rows = 0, columns = 0;
        if (index >= 0) {
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            // Walks left and skips empty cells, widgets that are no label and labels without text.
            // A field in column 5 with its label in column 4 gets that label, not the one in
            // column 1.
            for (int c = column - 1; c >= 0; --c)
                if (QLayoutItem* item = grid->itemAtPosition(row, c))
                    if (auto* l = qobject_cast<QLabel*>(item->widget()); l && !l->text().isEmpty())
                        return l->text().remove(QLatin1Char('&'));
        }
    }
    return QString();
}

}  // namespace

TfrmEdit::TfrmEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEdit"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("Eigenschappen"));

    pnlTitle = new QLabel(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setFrameShape(QFrame::Panel);
    pnlTitle->setFrameShadow(QFrame::Raised);
    pnlTitle->setAlignment(Qt::AlignCenter);
    QFont bold = pnlTitle->font();
    bold.setBold(true);
    pnlTitle->setFont(bold);

    pnlProperties = new QFrame(this);
    pnlProperties->setObjectName(QStringLiteral("pnlProperties"));

    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    btnOK = new QPushButton(QStringLiteral("OK"), pnlButtons);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Annuleren"), pnlButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Buttons in a QDialog start as auto-default, so one with the focus would take over the Enter
    // key from OK.
    btnCancel->setAutoDefault(false);
    btnHelp = new QPushButton(QStringLiteral("&Help"), pnlButtons);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { RunButton(&TfrmEdit::btnOKClick); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { RunButton(&TfrmEdit::btnCancelClick); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });

    resize(306, 145);
    // A hidden widget gets its resize event later, so the bands are placed here directly. In this
    // constructor the call reaches the base version, even if a derived class overrides FormResize.
    FormResize();
}

void TfrmEdit::SetTitle(const QString& text)
{
    pnlTitle->setText(text);
}

void TfrmEdit::SetTitle(const std::string& text)
{
    SetTitle(QString::fromStdString(text));
}

void TfrmEdit::SetTitle(const char* text)
{
    SetTitle(QString::fromUtf8(text));
}

QString TfrmEdit::Title() const
{
    return pnlTitle->text();
}

void TfrmEdit::FormResize()
{
    const int w = width();
    const int h = height();
    pnlTitle->setGeometry(0, 0, w, kTitleHeight);
    pnlButtons->setGeometry(0, h - kDialogButtonBarHeight, w, kDialogButtonBarHeight);
    pnlProperties->setGeometry(0, kTitleHeight, w, qMax(0, h - kTitleHeight - kDialogButtonBarHeight));
    LayOutDialogButtons(pnlButtons, btnOK, btnCancel, btnHelp);
}

void TfrmEdit::FitToProperties(int minWidth)
{
    QSize inner = pnlProperties->sizeHint();
    if (pnlProperties->layout()) {
        // Brings the layout up to date first, so that widgets added just before count in the size
        // hint.
        pnlProperties->layout()->activate();
        inner = pnlProperties->layout()->totalSizeHint();
    }
    setFixedSize(qMax(minWidth, inner.width()), kTitleHeight + inner.height() + kDialogButtonBarHeight);
    FormResize();
}

void TfrmEdit::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system is no new showing.
    if (event->spontaneous())
        return;
    mnModalResult = mrNone;
    // Done at showing, not in the constructor, because derived constructors add their fields
    // later. Installing the same filter again at a next showing does not make it run twice.
    if (mbNumbersRequired)
        for (TCustomVekNumEdit* e : findChildren<TCustomVekNumEdit*>())
            e->installEventFilter(this);
    FormShow();
}

void TfrmEdit::RunButton(void (TfrmEdit::*handler)())
{
    // The handler pointer still dispatches virtually: &TfrmEdit::btnOKClick runs the override of
    // the derived dialog. The result is cleared first so that one from an earlier click cannot
    // close the dialog.
    mnModalResult = mrNone;
    (this->*handler)();
    if (mnModalResult != mrNone)
        done(mnModalResult);
}

void TfrmEdit::btnOKClick()
{
    // The check comes before the focus moves and before mrOk is set, so a derived handler that
    // tests for mrOk stores nothing after a refusal.
    if (TCustomVekNumEdit* field = mbNumbersRequired ? UnreadableNumberField() : nullptr) {
        const QString caption = FieldCaption(field);
        QWidget* previous = VekMessageOwnerWindow;
        VekMessageOwnerWindow = this;
        VekDispWarning((caption.isEmpty() ? QStringLiteral("Een veld bevat geen getal.")
                                          : QStringLiteral("Het veld \"%1\" bevat geen getal.").arg(caption))
                           .toStdString());
        VekMessageOwnerWindow = previous;
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        mnModalResult = mrNone;
        return;
    }
    // The field that had the focus completes its exit handling first.
    btnOK->setFocus(Qt::OtherFocusReason);
    mnModalResult = mrOk;
}

bool TfrmEdit::AcceptStorableText(QLineEdit* field, const QString& fieldName)
{
    if (IsWin1252Storable(field->text().toStdString()))
        return true;
    VekDispError(Win1252RefusalMessage(fieldName.toStdString()));
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    // Takes back the mrOk that the base OK handler has set, so call this after that handler and
    // before the first write to the model.
    SetModalResult(mrNone);
    return false;
}

TCustomVekNumEdit* TfrmEdit::UnreadableNumberField() const
{
    // Hidden and disabled fields are passed over, such as the end fields of a point load or a
    // place row that is not in use.
    for (TCustomVekNumEdit* e : findChildren<TCustomVekNumEdit*>())
        if (e->isVisibleTo(this) && e->isEnabled() && !e->Core().TextIsNumber(e->text()))
            return e;
    return nullptr;
}

bool TfrmEdit::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<TCustomVekNumEdit*>(watched);
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (!focus || !field || field->Core().TextIsNumber(field->text()))
        return QDialog::eventFilter(watched, event);
    // The field's own entry and exit handling runs, but the text shows no value that nobody typed.
    const QString typed = field->text();
    // Calling through QObject reaches the public event(), which still dispatches to the field's
    // own override. It bypasses the filters, so this function is not entered again for the event.
    static_cast<QObject*>(field)->event(event);
    const QSignalBlocker block(field);
    field->setText(typed);
    // The field has already had the event; returning false would deliver it a second time.
    return true;
}

void TfrmEdit::btnCancelClick()
{
    mnModalResult = mrCancel;
}

void TfrmEdit::reject()
{
    // Escape and the close box thus run the same override as the Cancel button, and one that
    // leaves mrNone keeps the dialog open.
    RunButton(&TfrmEdit::btnCancelClick);
}

void TfrmEdit::btnHelpClick()
{
    if (KvHelpFile)
        KvHelpFile->HelpJump(mnHelpContext, {});
}

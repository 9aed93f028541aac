// Small forms of the graphical input.
#include "graphics/dialogs/OswGInputForms.h"

#include "graphics/OswGInput.h"
#include "model/OswFrameLegendText.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Closes a popup when its window is deactivated.
bool ClosesOnDeactivate(QWidget* w, QEvent* event)
{
    // The visibility test leaves a deactivation that arrives once the widget is hidden to the
    // ordinary handling, so close() is not called for it. True tells the calling event() that the
    // event is dealt with and must not go on to QWidget::event.
    if (event->type() == QEvent::WindowDeactivate && w->isVisible()) {
        w->close();
        return true;
    }
    return false;
}

// Drops every connection from the OK button to the dialog before making the new one; the other way
// round, the new one would be removed as well. The inherited OK handling then no longer runs by
// itself, which is why both OKClick methods call btnOKClick first.
void ReplaceOk(TfrmDialog* dialog, const std::function<void()>& ok)
{
    QObject::disconnect(dialog->btnOK, &QPushButton::clicked, dialog, nullptr);
    QObject::connect(dialog->btnOK, &QPushButton::clicked, dialog, ok);
}

// Cuts trailing spaces only: "ab  " has its last other character at index 1 and gives "ab".
// Leading spaces stay, and a text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& s)
{
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

// ---- Selection-mode strip -------------------------------------------------------------------------

TfrmMenuDrawTools::TfrmMenuDrawTools(TfrmGInput* input, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), input_(input)
{
    setObjectName(QStringLiteral("frmMenuDrawTools"));
    setWindowTitle(QStringLiteral("Kies selectie mode"));
    setToolTip(QStringLiteral("Kies de selectiemode"));
    setFixedSize(186, 30);
    auto* pnlButtons = new QFrame(this);
    pnlButtons->setFrameShape(QFrame::Panel);
    pnlButtons->setFrameShadow(QFrame::Raised);
    pnlButtons->setGeometry(rect());
    // The index in both tables is the selection mode, so hints, glyphs and sbSelect must keep the
    // same order.
    static const char* const kHints[7] = {"Alle selecties aan",
                                          "Selectie knopen",
                                          "Selectie staven",
                                          "Selectie opleggingen",
                                          "Selectie voorgeschreven verplaatsingen",
                                          "Selectie knoopbelastingen",
                                          "Selectie staafbelastingen"};
    static const char* const kGlyphs[7] = {"*", "\u25a1", "\u2571", "\u25b3", "\u21a7", "\u2193", "\u21ca"};
    for (int m = 0; m < 7; ++m) {
        auto* b = new QToolButton(pnlButtons);
        b->setAutoRaise(true);
        b->setCheckable(true);
        // The buttons exclude each other because they share pnlButtons as parent; a button with
        // another parent would fall outside the group.
        b->setAutoExclusive(true);
        // A pitch of 26 for buttons 25 wide: the last one starts at 2 + 26 * 6 = 158 and ends
        // within the fixed width of 186.
        b->setGeometry(2 + 26 * m, 2, 25, 25);
        b->setText(QString::fromUtf8(kGlyphs[m]));
        b->setToolTip(QString::fromUtf8(kHints[m]));
        // Connected to clicked and not to toggled: setting a button from code does not choose a
        // mode, while clicking the button that is already down still closes the strip.
        connect(b, &QToolButton::clicked, this, [this, m] { SelectClick(m); });
        sbSelect[static_cast<std::size_t>(m)] = b;
    }
    sbSelect[0]->setChecked(true);
    // The hook keeps a plain pointer to this strip, so the strip must exist as long as the input
    // may call it.
    if (input_) input_->ShowSelectionPopup = [this](const QPoint& at) { Popup(at); };
}

void TfrmMenuDrawTools::Popup(const QPoint& at)
{
    move(at);
    show();
}

void TfrmMenuDrawTools::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each opening starts without a choice; closing without a click then leaves the input's mode
    // as it was.
    nPointerSelection = -1;
}

// Only records the mode; closeEvent hands it to the input, so every way of choosing takes the same
// path.
void TfrmMenuDrawTools::SelectClick(int mode)
{
    nPointerSelection = mode;
    // For a call from code, where no click has pressed the button down yet.
    sbSelect[static_cast<std::size_t>(mode)]->setChecked(true);
    if (isVisible())
        close();
    else {
        // With the strip hidden, closeEvent is called directly with a local event, which applies
        // the mode and clears it as a visible close does.
        QCloseEvent e;
        closeEvent(&e);
    }
}

void TfrmMenuDrawTools::closeEvent(QCloseEvent* event)
{
    // -1 means nothing was chosen, as after Escape or a click elsewhere. Clearing the choice
    // afterwards keeps a second close from applying it again.
    if (nPointerSelection >= 0 && input_) input_->SetPointerSelection(nPointerSelection);
    nPointerSelection = -1;
    QWidget::closeEvent(event);
}

void TfrmMenuDrawTools::keyPressEvent(QKeyEvent* event)
{
    // No choice has been recorded at this point, so Escape closes the strip and changes nothing.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmMenuDrawTools::event(QEvent* event)
{
    return ClosesOnDeactivate(this, event) || QWidget::event(event);
}

// ---- Display settings -----------------------------------------------------------------------------

TfrmGraphSettings::TfrmGraphSettings(TfrmGInput* input, QWidget* parent) : TfrmDialog(parent), input_(input)
{
    setObjectName(QStringLiteral("frmGraphSettings"));
    setWindowTitle(QStringLiteral("Instellingen grafische invoer"));
    SetHelpContext(154);
    btnOK->setText(QStringLiteral("OK"));
    btnCancel->setText(QStringLiteral("Annuleren"));
    btnHelp->setText(QStringLiteral("&Help"));
    auto* layout = new QVBoxLayout(pnlMain);
    // Boxes appear on the form in the order of these calls, since each one is added at the end of
    // the layout.
    auto box = [&](const char* caption, const char* hint) {
        auto* cb = new QCheckBox(QString::fromUtf8(caption), pnlMain);
        cb->setToolTip(QString::fromUtf8(hint));
        layout->addWidget(cb);
        return cb;
    };
    cbGrid = box("Raster", "Raster tonen in invoer venster");
    cbSnap = box("Snap", "Knopen alleen plaatsen op rasterpunten");
    cbDeform = box("Vervormd", "Constructie kan vervormd getekend worden");
    cbLargeCursor = box("Draadcursor", "Gebruik cursor over hele tekening");
    cbYReversed = box("Teken Y-as omhoog", "Teken de constructie met de Y-as omhoog wijzend");
    ReplaceOk(this, [this] { OKClick(); });
}

void TfrmGraphSettings::showEvent(QShowEvent* event)
{
    // Refilled from the input at each showing, before the base class handles the event, so ticks
    // left from a cancelled session do not come back.
    FormShow();
    TfrmDialog::showEvent(event);
}

void TfrmGraphSettings::FormShow()
{
    // Without an input the boxes keep the state they had.
    if (!input_) return;
    cbGrid->setChecked(input_->IsGridOn());
    cbSnap->setChecked(input_->IsSnapOn());
    cbDeform->setChecked(input_->IsDeformOn());
    cbLargeCursor->setChecked(input_->IsLargeCursorOn());
    cbYReversed->setChecked(input_->IsYReversed());
}

void TfrmGraphSettings::OKClick()
{
    // The boxes are read after the inherited OK step, so that step must leave the dialog and its
    // controls in existence.
    btnOKClick();
    if (!input_) return;
    // All five settings go over in one call; the update and the repaint come after it so that they
    // work with the new values.
    input_->SetGraphSettings(cbGrid->isChecked(), cbSnap->isChecked(), cbDeform->isChecked(),
                             cbLargeCursor->isChecked(), cbYReversed->isChecked());
    input_->UpdateGraphSettings();
    input_->Repaint();
    // The hook is optional, and runs last so that the drawing windows refresh when the input
    // already has its new settings.
    if (RefreshGOutputs) RefreshGOutputs();
}

// ---- Title-block texts ----------------------------------------------------------------------------

namespace {
// The title-block fields of the form and their legend-text slots.
struct TLegendEdit {
    // A pointer to member rather than to a widget, so one constant table serves any instance of
    // the form.
    QLineEdit* TfrmFrameLegend::*edit;
    // slot is the number given to GetFrameLegendText and SetFrameLegendText; maxLength is the
    // limit set on the line edit.
    int slot, maxLength;
};
// FormShow and OKClick both walk this table, so a field added here is loaded and stored without
// further code. A slot should occur once over this table and kLegendLabels, or the last write on
// OK wins. Slot 18 is in neither, so this form does not touch it.
constexpr TLegendEdit kLegendEdits[] = {
    {&TfrmFrameLegend::edtText12b, 10, 10}, {&TfrmFrameLegend::edtText13b, 12, 4},
    {&TfrmFrameLegend::edtText21a, 13, 50}, {&TfrmFrameLegend::edtText21b, 14, 50},
    {&TfrmFrameLegend::edtText21c, 15, 50}, {&TfrmFrameLegend::edtText22a, 16, 10},
    {&TfrmFrameLegend::edtText32b, 19, 4},  {&TfrmFrameLegend::edtText33b, 21, 2},
};
struct TLegendLabel {
    QLabel* TfrmFrameLegend::*label;
    int slot;
};
// Texts shown as labels: the user cannot edit them here, but they are loaded and written back like
// the others.
constexpr TLegendLabel kLegendLabels[] = {{&TfrmFrameLegend::lblDate, 9},
                                          {&TfrmFrameLegend::lblDrw, 11},
                                          {&TfrmFrameLegend::lblCtr, 17},
                                          {&TfrmFrameLegend::lblForm, 20}};
}  // namespace

TfrmFrameLegend::TfrmFrameLegend(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("frmFrameLegend"));
    setWindowTitle(QStringLiteral("Instellen teksten bij afdrukkader"));
    SetHelpContext(115);
    btnOK->setText(QStringLiteral("OK"));
    btnCancel->setText(QStringLiteral("Annuleren"));
    btnHelp->setText(QStringLiteral("&Help"));
    auto* grid = new QGridLayout(pnlMain);
    auto edit = [&](int row, int col, int colSpan = 1) {
        auto* e = new QLineEdit(pnlMain);
        grid->addWidget(e, row, col, 1, colSpan);
        return e;
    };
    auto label = [&](const char* text, int row, int col) {
        auto* l = new QLabel(QString::fromUtf8(text), pnlMain);
        grid->addWidget(l, row, col);
        return l;
    };
    edtText21a = edit(0, 0);
    edtText21b = edit(1, 0);
    edtText21c = edit(2, 0);
    // The captions of the four labels last until FormShow, which replaces them with the texts of
    // slots 9, 11, 17 and 20.
    lblDate = label("Datum", 0, 1);
    edtText12b = edit(1, 1);
    edtText22a = edit(2, 1);
    edtText32b = edit(3, 1);
    lblDrw = label("tek.", 0, 2);
    edtText13b = edit(0, 3);
    lblCtr = label("ctr.", 1, 2);
    lblForm = label("form.", 2, 2);
    edtText33b = edit(2, 3);
    // Spare width is divided 3 to 1 between the first two columns; the others have no stretch.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    edtText21a->setMinimumWidth(260);
    ReplaceOk(this, [this] { OKClick(); });
}

void TfrmFrameLegend::showEvent(QShowEvent* event)
{
    FormShow();
    TfrmDialog::showEvent(event);
}

void TfrmFrameLegend::FormShow()
{
    // Locked for typing only: the field is still filled below, and OKClick writes its text back.
    edtText21a->setEnabled(false);
    std::string text;
    // The limit is set before the text, so a longer stored text is cut while loading: "ABCDE" in
    // slot 12, with limit 4, shows as "ABCD", and OK then stores the short form.
    for (const TLegendEdit& f : kLegendEdits) {
        (this->*f.edit)->setMaxLength(f.maxLength);
        GetFrameLegendText(f.slot, text);
        (this->*f.edit)->setText(QString::fromStdString(Trimmed(text)));
    }
    for (const TLegendLabel& f : kLegendLabels) {
        GetFrameLegendText(f.slot, text);
        (this->*f.label)->setText(QString::fromStdString(Trimmed(text)));
    }
}

// Nothing reaches the legend slots before OK, so Cancel needs no undo. The texts go back as
// FormShow trimmed them, without their trailing spaces.
void TfrmFrameLegend::OKClick()
{
    btnOKClick();
    for (const TLegendEdit& f : kLegendEdits) SetFrameLegendText(f.slot, (this->*f.edit)->text().toStdString());
    for (const TLegendLabel& f : kLegendLabels) SetFrameLegendText(f.slot, (this->*f.label)->text().toStdString());
}

// ---- Value popup ----------------------------------------------------------------------------------

TfrmPopupInfo::TfrmPopupInfo(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPopupInfo"));
    // The keyboard stays with the program's windows: their keys and commands work on and close
    // the box.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    gbPopupInfo = new QGroupBox(this);
    layout->addWidget(gbPopupInfo);
    auto* inner = new QVBoxLayout(gbPopupInfo);
    inner->setContentsMargins(2, 2, 2, 2);
    mmoPopupInfo = new QPlainTextEdit(gbPopupInfo);
    mmoPopupInfo->setReadOnly(true);
    mmoPopupInfo->setFrameShape(QFrame::NoFrame);
    // No scroll bars are needed, as AutoSize fits the box to the text; bars would take room that
    // it does not count.
    mmoPopupInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoPopupInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this the document adds its own margin, which AutoSize does not count either.
    mmoPopupInfo->document()->setDocumentMargin(0);
    inner->addWidget(mmoPopupInfo);
    // The size is AutoSize's: neither the memo nor the group box asks for more.
    mmoPopupInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    gbPopupInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

// Measures the widest line and adds the width of "WWW" as slack; the height has one row more than
// the text, which leaves room for the title. With a font height of 15, three lines give rows of 20
// (the minimum) and a height of (3 + 1) * 20 = 80. An empty text still counts as one line.
void TfrmPopupInfo::AutoSize()
{
    const QFontMetrics fm(font());
    int w = 20, h = 20;
    const QStringList lines = mmoPopupInfo->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        w = std::max(w, fm.horizontalAdvance(line));
        h = std::max(h, fm.height());
    }
    resize(w + fm.horizontalAdvance(QStringLiteral("WWW")), (static_cast<int>(lines.size()) + 1) * h);
}

// Uses the present width and height, so the box must have its size before this is called. A point
// on no screen is checked against the primary one, and with no screen at all it is used as given.
void TfrmPopupInfo::Position(int x, int y)
{
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect s = screen->geometry();
        // QRect::right() is the last pixel inside, hence the + 1. On a screen of 0..1919, a box
        // 100 wide asked for at 1900 would end at 2000, past 1920, and moves to 1820.
        if (x + width() > s.right() + 1) x = s.right() + 1 - width();
        if (y + height() > s.bottom() + 1) y = s.bottom() + 1 - height();
    }
    move(x, y);
}

void TfrmPopupInfo::Show(const QString& caption, const QStringList& lines, const QPoint& globalPos)
{
    gbPopupInfo->setTitle(caption);
    mmoPopupInfo->setPlainText(lines.join(QLatin1Char('\n')));
    // The order is fixed: the size follows from the text just set, and the position from that
    // size.
    AutoSize();
    Position(globalPos.x(), globalPos.y());
    show();
}

QString TfrmPopupInfo::Caption() const { return gbPopupInfo->title(); }
QString TfrmPopupInfo::Text() const { return mmoPopupInfo->toPlainText(); }

// Needed for when the box itself has the keyboard; with the focus elsewhere the key goes to
// another widget and eventFilter hides the box.
void TfrmPopupInfo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmPopupInfo::event(QEvent* event)
{
    return ClosesOnDeactivate(this, event) || QWidget::event(event);
}

void TfrmPopupInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Installed on the application to see the events of all its widgets, and only while the box is
    // shown; hideEvent takes it off again.
    qApp->installEventFilter(this);
    // The focus going elsewhere (another window, another program) closes the box, also where
    // the window system never gave it the focus.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving to the memo inside the box must not hide it. now is null when no widget has
        // the focus; leaving the program is caught by stateWatch_ instead.
        if (now && now != this && !isAncestorOf(now)) hide();
    });
    stateWatch_ = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) hide();
    });
}

// close() and hide() both end up here, so the filter and the two connections made in showEvent are
// undone whichever way the box goes.
void TfrmPopupInfo::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    disconnect(focusWatch_);
    disconnect(stateWatch_);
    QWidget::hideEvent(event);
}

bool TfrmPopupInfo::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse press or a key (a command's shortcut among them) anywhere else closes it.
    const QEvent::Type t = event->type();
    // Qt sends ShortcutOverride before it tries a shortcut, and a key taken by a shortcut may not
    // arrive as a KeyPress at all.
    if (t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::ShortcutOverride) {
        // The filter also sees events sent to objects that are not widgets, such as the native
        // window that gets a click before the widget does. The cast skips those, or a click inside
        // the box would hide it.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget != this && !isAncestorOf(widget))
            hide();
    }
    // The event is not consumed, so the click or key that hides the box still does its work where
    // it was aimed.
    return QWidget::eventFilter(watched, event);
}

// Messages window: lines, progress, filter, Cancel, printing and the frame callbacks.
#include "shell/TfrmVMessages.h"

#include "library/gui/KvWinUtils.h"
#include "library/gui/OswLib.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "reports/printing/OswPrinter.h"
#include "shell/OswQtStyle.h"
#include "shell/TfrmOswMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <ctime>
#include <memory>

TfrmVMessages* frmVMessages = nullptr;

namespace {

constexpr int kButtonPanelHeight = 36;
constexpr int kProgressPanelHeight = 44;
constexpr int kCounterWidth = 40;

const QString kErrorsOnlyText = QStringLiteral("Toon alleen foutmeldingen");

// The width a check box with this text asks for as a child of `parent`, worked out as the box
// does it, without making one; -1 where a box could measure otherwise: under a style sheet, with a
// font of its own for check boxes, or in a style other than Qt's own (whose check box measures
// depend on the font only).
int CheckBoxWidth(const QWidget* parent, const QString& text)
{
    QStyle* style = parent->style();
    if (!qApp->styleSheet().isEmpty() || style != QApplication::style() ||
        QApplication::font("QCheckBox") != QApplication::font())
        return -1;
    for (const QWidget* w = parent; w; w = w->parentWidget())
        if (!w->styleSheet().isEmpty())
            return -1;
    const QString styleName = style->name().toLower();
    if (styleName != QLatin1String("fusion") && styleName != QLatin1String("windows"))
        return -1;
    QStyleOptionButton option;
    option.initFrom(parent);
    option.state |= QStyle::State_Off;
    option.text = text;
    const QSize textSize = style->itemTextRect(parent->fontMetrics(), QRect(), Qt::TextShowMnemonic, false, text).size();
    return style->sizeFromContents(QStyle::CT_CheckBox, &option, textSize, nullptr).width();
}

QFrame* CounterPanel(QWidget* parent, QLabel*& label, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return panel;
}

// Puts `w` right after `after` in their window's focus order (which moves only widgets that take
// the focus).
void PlaceInFocusOrder(QWidget* after, QWidget* w)
{
    const Qt::FocusPolicy afterPolicy = after->focusPolicy();
    const Qt::FocusPolicy policy = w->focusPolicy();
    after->setFocusPolicy(Qt::StrongFocus);
    w->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(after, w);
    after->setFocusPolicy(afterPolicy);
    w->setFocusPolicy(policy);
}

TOswWindowState ToState(Qt::WindowStates s)
{
    if (s & Qt::WindowMinimized)
        return TOswWindowState::wsMinimized;
    if (s & Qt::WindowMaximized)
        return TOswWindowState::wsMaximized;
    return TOswWindowState::wsNormal;
}

void ApplyState(QWidget* w, TOswWindowState s)
{
    switch (s) {
    case TOswWindowState::wsMinimized: w->showMinimized(); break;
    case TOswWindowState::wsMaximized: w->showMaximized(); break;
    case TOswWindowState::wsNormal: w->showNormal(); break;
    }
}

}  // namespace

std::function<bool()> TfrmVMessages::PrinterAvailable = OswPrinterIsAvailable;
std::function<long long()> TfrmVMessages::MilliSeconds = [] {
#ifdef CLOCK_MONOTONIC_COARSE
    // Asked before every item of a calculation: the coarse clock (a few milliseconds, well
    // within the intervals) is read without a system call.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
#else
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
#endif
};
std::function<void(const QStringList&)> TfrmVMessages::PrintLines = [](const QStringList& lines) {
    OswPrintTextLines(lines, OswSettingsFont(1), frmVMessages);
};

TfrmVMessages::TfrmVMessages(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVMessages"));
    ShowStatus("");
    setWindowTitle(QStringLiteral("Meldingen: geen"));
    // Room for the buttons, the progress panel and a few lines.
    int errorsOnlyWidth = CheckBoxWidth(this, kErrorsOnlyText);
    if (errorsOnlyWidth < 0)
        errorsOnlyWidth = Panels().cbErrorsOnly->sizeHint().width();
    setMinimumSize(5 + 120 + 4 + errorsOnlyWidth + 255 + 5, kButtonPanelHeight + kProgressPanelHeight + 70);
    resize(600, 300);
    LayoutPanels();
    if (!frmVMessages)
        frmVMessages = this;
}

TfrmVMessages::~TfrmVMessages()
{
    if (bRunning_)
        qApp->removeEventFilter(this);
    if (frmVMessages == this)
        frmVMessages = nullptr;
}

// ---- Layout -------------------------------------------------------------------------------------

void TfrmVMessages::LayoutPanels()
{
    const int w = width();
    const int h = height();
    if (!panels_) {
        if (txtMessages)
            txtMessages->setGeometry(BoxRect());
        return;
    }
    const TPanels& p = *panels_;
    p.pnlButtons->setGeometry(0, h - kButtonPanelHeight, w, kButtonPanelHeight);
    p.pnlProgress->setGeometry(0, h - kButtonPanelHeight - kProgressPanelHeight, w, kProgressPanelHeight);
    if (txtMessages)
        txtMessages->setGeometry(BoxRect());

    const int pw = p.pnlButtons->width();
    const int top = kButtonPanelHeight - 30;
    p.btnHelp->setGeometry(pw - 85, top, 80, 24);
    p.btnCancel->setGeometry(pw - 170, top, 80, 24);
    p.btnClose->setGeometry(pw - 255, top, 80, 24);
    p.btnPrint->setGeometry(5, top, 120, 24);
    p.cbErrorsOnly->setGeometry(5 + 120 + 4, top, std::max(0, pw - 255 - 129 - 4), 24);

    // Section panel, counter and maximum stand 1 pixel apart, the last 1 pixel from the edge.
    const int cw = p.pnlProgress->width();
    QWidget* pnlMax = p.lblMax->parentWidget();
    QWidget* pnlCurrent = p.lblCurrent->parentWidget();
    QWidget* pnlSection = p.lblSection->parentWidget();
    const int rowHeight = 20;
    pnlMax->setGeometry(cw - kCounterWidth - 1, 2, kCounterWidth, rowHeight);
    pnlCurrent->setGeometry(cw - 2 * kCounterWidth - 2, 2, kCounterWidth, rowHeight);
    pnlSection->setGeometry(2, 2, std::max(0, cw - 2 * kCounterWidth - 5), rowHeight);
    for (QLabel* l : {p.lblMax, p.lblCurrent, p.lblSection})
        l->setGeometry(2, 1, std::max(0, l->parentWidget()->width() - 4), rowHeight - 2);
    p.pbProgress->setGeometry(2, rowHeight + 6, std::max(0, cw - 4), kProgressPanelHeight - rowHeight - 8);
}

QRect TfrmVMessages::BoxRect() const
{
    return {0, 0, width(), std::max(0, height() - kButtonPanelHeight - kProgressPanelHeight)};
}

void TfrmVMessages::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPanels();
}

const TfrmVMessages::TPanels& TfrmVMessages::Panels() const
{
    if (panels_)
        return *panels_;
    auto* self = const_cast<TfrmVMessages*>(this);
    TPanels p{};
    p.pnlProgress = new QFrame(self);
    p.pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    auto* sectionPanel = new QFrame(p.pnlProgress);
    sectionPanel->setObjectName(QStringLiteral("pnlSection"));
    sectionPanel->setFrameShape(QFrame::Panel);
    sectionPanel->setFrameShadow(QFrame::Sunken);
    p.lblSection = new QLabel(sectionPanel);
    p.lblSection->setObjectName(QStringLiteral("lblSection"));
    CounterPanel(p.pnlProgress, p.lblCurrent, "lblCurrent")->setObjectName(QStringLiteral("pnlCurrent"));
    CounterPanel(p.pnlProgress, p.lblMax, "lblMax")->setObjectName(QStringLiteral("pnlMax"));
    p.pbProgress = new QProgressBar(p.pnlProgress);
    p.pbProgress->setObjectName(QStringLiteral("pbProgress"));
    p.pbProgress->setTextVisible(false);
    p.pbProgress->setRange(0, 100);
    p.pbProgress->setValue(0);

    p.pnlButtons = new QWidget(self);
    p.pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    p.btnPrint = new QPushButton(QStringLiteral("&Afdrukken..."), p.pnlButtons);
    p.btnPrint->setObjectName(QStringLiteral("btnPrint"));
    p.cbErrorsOnly = new QCheckBox(kErrorsOnlyText, p.pnlButtons);
    p.cbErrorsOnly->setObjectName(QStringLiteral("cbErrorsOnly"));
    p.btnClose = new QPushButton(QStringLiteral("&Sluiten"), p.pnlButtons);
    p.btnClose->setObjectName(QStringLiteral("btnClose"));
    p.btnClose->setToolTip(QStringLiteral("Minimaliseer dit venster"));
    p.btnClose->setDefault(true);
    p.btnCancel = new QPushButton(QStringLiteral("Annuleren"), p.pnlButtons);
    p.btnCancel->setObjectName(QStringLiteral("btnCancel"));
    p.btnCancel->setEnabled(false);
    p.btnHelp = new QPushButton(QStringLiteral("&Help"), p.pnlButtons);
    p.btnHelp->setObjectName(QStringLiteral("btnHelp"));

    connect(p.btnPrint, &QPushButton::clicked, self, &TfrmVMessages::btnPrintClick);
    connect(p.cbErrorsOnly, &QCheckBox::toggled, self, &TfrmVMessages::cbErrorsOnlyClick);
    connect(p.btnClose, &QPushButton::clicked, self, &TfrmVMessages::btnCloseClick);
    connect(p.btnCancel, &QPushButton::clicked, self, &TfrmVMessages::btnCancelClick);
    connect(p.btnHelp, &QPushButton::clicked, self, &TfrmVMessages::btnHelpClick);

    // In the window's focus order right after the window and its box, as in a window made with them.
    QWidget* previous = txtMessages ? static_cast<QWidget*>(txtMessages) : self;
    for (QWidget* panel : {static_cast<QWidget*>(p.pnlProgress), p.pnlButtons}) {
        PlaceInFocusOrder(previous, panel);
        previous = panel;
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            PlaceInFocusOrder(previous, w);
            previous = w;
        }
    }
    panels_ = p;
    self->LayoutPanels();
    if (isVisible()) {
        p.pnlProgress->show();
        p.pnlButtons->show();
    }
    return *panels_;
}

QPlainTextEdit* TfrmVMessages::Box() const
{
    if (txtMessages)
        return txtMessages;
    auto* self = const_cast<TfrmVMessages*>(this);
    txtMessages = new QPlainTextEdit(self);
    txtMessages->setObjectName(QStringLiteral("txtMessages"));
    txtMessages->setReadOnly(true);
    txtMessages->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessages->installEventFilter(self);  // lines held back come in when it is shown
    txtMessages->viewport()->installEventFilter(self);  // the font is set when it is first drawn
    // First in the window's focus order, as the box the window was made with would be.
    PlaceInFocusOrder(self, txtMessages);
    txtMessages->setGeometry(BoxRect());
    if (isVisible())
        txtMessages->show();
    return txtMessages;
}

void TfrmVMessages::HoldContents(bool held)
{
    bContentsHeld_ = held;
    if (!held)
        ShowContentsIfSeen();
}

void TfrmVMessages::ShowContentsIfSeen()
{
    if (bContentsHeld_ || !isVisible() || Frame()->isMinimized())
        return;
    Panels();
    Box();
}

void TfrmVMessages::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ShowContentsIfSeen();
}

// ---- Lines --------------------------------------------------------------------------------------

void TfrmVMessages::ApplyFont() const
{
    bFontPending_ = false;
    Box()->setFont(OswSettingsFont(1));
}

void TfrmVMessages::SetText(const QStringList& lines)
{
    if (bFontPending_)
        ApplyFont();
    mPendingLines.clear();
    mHeldBackSize = QSize();
    Box()->setPlainText(lines.join(u'\n'));
    txtMessages->verticalScrollBar()->setValue(txtMessages->verticalScrollBar()->maximum());
}

void TfrmVMessages::FlushLines() const
{
    if (mPendingLines.isEmpty())
        return;
    if (bFontPending_)
        ApplyFont();
    Box()->appendPlainText(mPendingLines.join(u'\n'));
    mPendingLines.clear();
    mHeldBackSize = QSize();
}

bool TfrmVMessages::LinesCanBeSeen() const
{
    return txtMessages && txtMessages->isVisible() && !Frame()->isMinimized();
}

void TfrmVMessages::FlushLinesIfSeen() const
{
    if (mPendingLines.isEmpty() || !LinesCanBeSeen())
        return;
    // Held-back lines come in at the size the box had when the run ended, so that it scrolls
    // as it would have then: a box made smaller since keeps the same top line.
    const QRect now = txtMessages->geometry();
    const bool resized = mHeldBackSize.isValid() && mHeldBackSize != now.size();
    if (resized)
        txtMessages->resize(mHeldBackSize);
    FlushLines();
    if (resized)
        txtMessages->setGeometry(now);
}

QStringList TfrmVMessages::ShownLines() const
{
    // No box yet: an empty one.
    const QTextDocument* box = txtMessages ? txtMessages->document() : nullptr;
    std::unique_ptr<QTextDocument> withPending;
    if (!mPendingLines.isEmpty() && !LinesCanBeSeen()) {
        // Read the lines as the box will hold them, without laying a box out that nobody sees.
        withPending.reset(box ? box->clone() : new QTextDocument);
        QTextCursor end(withPending.get());
        end.movePosition(QTextCursor::End);
        if (!withPending->isEmpty())
            end.insertBlock();
        end.insertText(mPendingLines.join(u'\n'));
        box = withPending.get();
    } else {
        FlushLinesIfSeen();
    }
    if (!box || box->isEmpty())
        return {};
    return box->toPlainText().split(u'\n');
}

void TfrmVMessages::ClearMessages()
{
    if (panels_)  // without panels the filter is off
        panels_->cbErrorsOnly->setChecked(false);
    if (txtMessages && !txtMessages->document()->isEmpty())  // emptying an empty box makes a new document
        txtMessages->clear();
    mMessageLines.clear();
    mPendingLines.clear();
    mHeldBackSize = QSize();
}

void TfrmVMessages::AddMessage(const std::string& text)
{
    // During a run the lines reach the text box when events next run: a visible box lays out
    // and scrolls at every line.
    const QString line = QString::fromStdString(text);
    mMessageLines << line;
    mPendingLines << line;
    if (!bRunning_)
        FlushLines();
}

void TfrmVMessages::cbErrorsOnlyClick()
{
    if (Panels().cbErrorsOnly->isChecked()) {
        mMessageLines = ShownLines();
        QStringList kept;
        for (const QString& l : mMessageLines)
            if (l.contains(QStringLiteral("FOUT")) || l.contains(QStringLiteral("WAARSCHUWING")))
                kept << l;
        SetText(kept);
    } else {
        SetText(mMessageLines);
    }
}

void TfrmVMessages::SetErrorsOnly(bool on)
{
    if (on || panels_)
        Panels().cbErrorsOnly->setChecked(on);
}

// ---- Progress -----------------------------------------------------------------------------------

void TfrmVMessages::Init(int max, const std::string& title)
{
    bCanceled_ = false;
    bCounterDisplay_ = false;
    nPendingCounter_ = -1;
    bCounterShown_ = false;
    nLastEvents_ = MilliSeconds();  // the first round of events comes one interval into the run
    const TPanels& p = Panels();
    p.pbProgress->setRange(0, std::max(0, max));
    nPendingProgress_ = 0;
    ShowPendingProgress();
    const QString caption = QStringLiteral("Meldingen: ") +
                            (title.empty() ? QStringLiteral("geen") : QString::fromStdString(title));
    setWindowTitle(caption);
    p.lblSection->clear();
    p.lblCurrent->clear();
    p.lblMax->clear();
    update();  // painted when the run next lets events through
}

void TfrmVMessages::InitSection(int position, int max, const std::string& text)
{
    const TPanels& p = Panels();
    p.lblSection->setText(QString::fromStdString(text));
    p.lblMax->setText(max > 0 ? QString::number(max) : QString());
    // The bar paints itself at once when its value changes: during a run it moves with the events.
    nPendingProgress_ = std::clamp(position, p.pbProgress->minimum(), p.pbProgress->maximum());
    if (!bRunning_)
        ShowPendingProgress();
    p.lblCurrent->clear();
    nPendingCounter_ = -1;
    bCounterShown_ = false;
    update();
}

void TfrmVMessages::SectionUpdate(int n)
{
    // The solver counts thousands of rows: during a run the first count of a section shows at
    // once, later ones when events next run (nothing is painted before), with no clock read.
    if (!bCounterDisplay_)
        return;
    if (bRunning_ && bCounterShown_) {
        nPendingCounter_ = n;
        return;
    }
    bCounterShown_ = true;
    nPendingCounter_ = -1;
    Panels().lblCurrent->setText(QString::number(n));
}

void TfrmVMessages::ShowPendingProgress()
{
    if (nPendingProgress_ < 0)
        return;
    // A progress bar repaints itself (and everything waiting to be painted) at every new value;
    // here it is painted with the rest of the window when events next run.
    QProgressBar* bar = Panels().pbProgress;
    bar->setUpdatesEnabled(false);
    bar->setValue(nPendingProgress_);
    bar->setUpdatesEnabled(true);
    nPendingProgress_ = -1;
}

void TfrmVMessages::ShowPendingCounter()
{
    if (nPendingCounter_ < 0 || !bCounterDisplay_)
        return;
    Panels().lblCurrent->setText(QString::number(nPendingCounter_));
    nPendingCounter_ = -1;
}

void TfrmVMessages::SetCounterDisplay(bool on)
{
    bCounterDisplay_ = on;
}

void TfrmVMessages::StartMessages()
{
    const TPanels& p = Panels();
    p.btnClose->setEnabled(false);
    p.btnCancel->setEnabled(true);
    if (!bRunning_) {
        bRunning_ = true;
        qApp->installEventFilter(this);
    }
}

void TfrmVMessages::EndMessages()
{
    ShowPendingCounter();
    ShowPendingProgress();
    // The run's last lines reach a shown text box once it can be seen: a successful run
    // minimizes the window right after, and a minimized window's box need not lay them out.
    // Events, a state change or a show of the box bring them in; readers take them as they are.
    if (!txtMessages || !txtMessages->isVisible()) {
        FlushLines();  // a hidden box lays nothing out
    } else if (!mPendingLines.isEmpty()) {
        mHeldBackSize = txtMessages->size();
        if (!bLinesPosted_) {
            bLinesPosted_ = true;
            QTimer::singleShot(0, this, [this] {
                bLinesPosted_ = false;
                FlushLinesIfSeen();
            });
        }
    }
    nLastEvents_ = -1;
    const TPanels& p = Panels();
    p.btnClose->setEnabled(true);
    p.btnCancel->setEnabled(false);
    if (bRunning_) {
        bRunning_ = false;
        qApp->removeEventFilter(this);
    }
}

void TfrmVMessages::ProcessMessages()
{
    // Events run at most every kEventInterval: often enough for Cancel to answer at once, rare
    // enough not to slow the calculation down.
    const long long now = MilliSeconds();
    if (nLastEvents_ >= 0 && now - nLastEvents_ < kEventInterval)
        return;
    nLastEvents_ = now;
    ShowPendingCounter();
    ShowPendingProgress();
    FlushLines();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TfrmVMessages::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FlushLinesIfSeen();
}

bool TfrmVMessages::eventFilter(QObject* watched, QEvent* event)
{
    if (bFontPending_ && event->type() == QEvent::Paint && txtMessages && watched == txtMessages->viewport())
        ApplyFont();
    if (txtMessages && watched == txtMessages && event->type() == QEvent::Show)
        FlushLinesIfSeen();
    // During a run only the Cancel button takes user input.
    auto* w = qobject_cast<QWidget*>(watched);
    if (bRunning_ && w) {
        // Message boxes of the run itself take input as usual.
        if (QApplication::activeModalWidget() && w->window() == QApplication::activeModalWidget())
            return QWidget::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            return !panels_ || watched != panels_->btnCancel;
        case QEvent::Close:
            return w->isWindow();
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Window ------------------------------------------------------------------------------------

QWidget* TfrmVMessages::Frame() const
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return const_cast<TfrmVMessages*>(this);
}

void TfrmVMessages::Focus()
{
    QWidget* f = Frame();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    f->raise();
    setFocus();
}

TOswWindowState TfrmVMessages::GetWindowState()
{
    return ToState(Frame()->windowState());
}

void TfrmVMessages::SetWindowState(TOswWindowState state)
{
    ApplyState(Frame(), state);
    FlushLinesIfSeen();
}

bool TfrmVMessages::GetActiveChildState(TOswWindowState& state)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea() || !sub->mdiArea()->activeSubWindow())
        return false;
    state = ToState(sub->mdiArea()->activeSubWindow()->windowState());
    return true;
}

void TfrmVMessages::SetActiveChildState(TOswWindowState state)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    // A minimized MDI child stays the active one here, where the platform's frame would have
    // passed the activation on: the state then goes to the window that was active before it,
    // and this window stays minimized.
    if (active == sub && sub->isMinimized()) {
        active = nullptr;
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.rbegin(); it != history.rend() && !active; ++it)
            if (*it != sub && !(*it)->isHidden())
                active = *it;
    }
    if (active)
        ApplyState(active, state);
}

void TfrmVMessages::ErrorBox(const std::string& text)
{
    VekMessageDlg(window(), text, 1, 0x10, 0);
}

int TfrmVMessages::AskYesNo(const std::string& text)
{
    return VekMessageDlg(window(), text, 3, 0x24, 0);
}

void TfrmVMessages::ShowStatus(const std::string& text)
{
    msStatus = text;
    OswShowStatus(msStatus);
}

void TfrmVMessages::UpdateStatus()
{
    OswShowStatus(msStatus);
}

void TfrmVMessages::FormActivate()
{
    UpdateStatus();
    if (!bFontPending_)
        ApplyFont();
    if (mainWindow_) {
        mainWindow_->EnablePrintWindowButtons(true, false);
        mainWindow_->EnableExportButtons(false, false);
        mainWindow_->EnableEditButtons(false, false, false, false, false);
        mainWindow_->EnableZoomButtons(false, false, false, false, false);
    }
}

// ---- Buttons ------------------------------------------------------------------------------------

void TfrmVMessages::btnPrintClick()
{
    if (!PrinterAvailable || !PrinterAvailable()) {
        VekDispError("FOUT: Deze optie is alleen beschikbaar als er een printer is geïnstalleerd.");
        return;
    }
    const QStringList lines = ShownLines();
    if (lines.isEmpty()) {
        VekDispError("Geen meldingen om af te drukken");
        return;
    }
    if (PrintLines)
        PrintLines(lines);
}

void TfrmVMessages::btnCloseClick()
{
    const Qt::WindowStates previous = Frame()->windowState();
    Frame()->showMinimized();
    emit minimizeRequested(previous);
}

void TfrmVMessages::btnHelpClick()
{
    if (KvHelpFile)
        KvHelpFile->HelpJump(kHelpContext, {});
}

// The messages and progress window: report lines of the input check and the calculation, a
// progress bar with section texts, an errors-only filter, Cancel, and printing of the lines.
#pragma once

#include "model/OswMessages.h"

#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TfrmOswMain;

class TfrmVMessages : public QWidget, public TOswMessages {
    Q_OBJECT
public:
    explicit TfrmVMessages(QWidget* parent = nullptr);
    ~TfrmVMessages() override;

    // The frame whose buttons and status bar this window drives (may stay unset in tests).
    void SetMainWindow(TfrmOswMain* main) { mainWindow_ = main; }

    // Messages sink.
    void ClearMessages() override;
    void AddMessage(const std::string& text) override;
    void Init(int max, const std::string& title) override;
    void InitSection(int position, int max, const std::string& text) override;
    void SectionUpdate(int n) override;
    void SetCounterDisplay(bool on) override;
    bool IsCanceled() override { return bCanceled_; }
    void UnCancel() override { bCanceled_ = false; }
    void StartMessages() override;
    void EndMessages() override;
    void ProcessMessages() override;
    void Focus() override;
    TOswWindowState GetWindowState() override;
    void SetWindowState(TOswWindowState state) override;
    void SetErrorsOnly(bool on) override;
    void ErrorBox(const std::string& text) override;
    int AskYesNo(const std::string& text) override;
    bool GetActiveChildState(TOswWindowState& state) override;
    void SetActiveChildState(TOswWindowState state) override;

    void ShowStatus(const std::string& text);
    void UpdateStatus();
    // Runs when the window becomes the active child.
    void FormActivate();

    // The progress panel and the button panel below the text box.
    struct TPanels {
        QFrame* pnlProgress;
        QLabel* lblSection;
        QLabel* lblCurrent;
        QLabel* lblMax;
        QProgressBar* pbProgress;
        QWidget* pnlButtons;
        QPushButton* btnPrint;
        QCheckBox* cbErrorsOnly;
        QPushButton* btnClose;
        QPushButton* btnCancel;
        QPushButton* btnHelp;
    };
    // The panels and the text box are made when first needed: both when the window is first seen,
    // the panels also for a run or the filter, the box for lines given. A start whose window stays
    // minimized makes neither. The window's least size needs neither.
    const TPanels& Panels() const;
    QPlainTextEdit* Box() const;
    // While held (the program's first show places the window), showing the window makes neither
    // the panels nor the box; released, a window seen by then gets them at once.
    void HoldContents(bool held);

    // The lines shown now (the filtered view when the filter is on) and every line since the clear.
    QStringList ShownLines() const;
    const QStringList& MessageLines() const { return mMessageLines; }

    void btnPrintClick();
    void btnCloseClick();
    void btnCancelClick() { bCanceled_ = true; }
    void btnHelpClick();
    void cbErrorsOnlyClick();

    // Printing of the lines: whether a printer is installed and the print itself (the program
    // prints on the default printer; tests replace both).
    static std::function<bool()> PrinterAvailable;
    // Milliseconds of a steady clock; the event processing of a run is throttled by it (tests
    // stop it).
    static std::function<long long()> MilliSeconds;
    // Least time between two rounds of event processing.
    static constexpr long long kEventInterval = 40;
    static std::function<void(const QStringList& lines)> PrintLines;

    static constexpr int kHelpContext = 174;

signals:
    // Closing only minimizes; the frame gives the graphical input window the state this one had.
    void minimizeRequested(Qt::WindowStates previous);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutPanels();
    QRect BoxRect() const;
    mutable std::optional<TPanels> panels_;  // see Panels()
    mutable QPlainTextEdit* txtMessages = nullptr;  // see Box()
    bool bContentsHeld_ = false;
    void ShowContentsIfSeen();
    void SetText(const QStringList& lines);
    QWidget* Frame() const;  // the child window around this widget, or this widget

    QStringList mMessageLines;
    std::string msStatus;
    bool bCanceled_ = false;
    bool bCounterDisplay_ = false;
    bool bRunning_ = false;
    // Throttle state: when events last ran (-1: not yet), whether the section's counter shows a
    // count, and a count not shown yet (-1: none).
    long long nLastEvents_ = -1;
    bool bCounterShown_ = false;
    int nPendingCounter_ = -1;
    void ShowPendingCounter();
    int nPendingProgress_ = -1;  // a bar position not shown yet
    void ShowPendingProgress();
    // Lines added during a run and not yet in the text box, and whether a round of events will
    // bring them in.
    mutable QStringList mPendingLines;
    mutable QSize mHeldBackSize;  // the box's size when the run ended with lines held back
    bool bLinesPosted_ = false;
    void FlushLines() const;
    bool LinesCanBeSeen() const;  // the box is shown in a window that is not minimized
    void FlushLinesIfSeen() const;
    // The box takes the settings' font when it is first drawn or first given text: resolving
    // that font is a fallback search when the family is not installed.
    mutable bool bFontPending_ = true;
    void ApplyFont() const;
    TfrmOswMain* mainWindow_ = nullptr;
};

// The program's messages window; nullptr while there is none.
extern TfrmVMessages* frmVMessages;

// The messages window (lines, filter, progress, Cancel, printing) and the small dialogs.
#include "ShellFixture.h"

#include "shell/OswQtStyle.h"
#include "shell/TTOswEulaDialog.h"
#include "library/gui/TfrmDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

QStringList Lines(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

}  // namespace

TEST(MessagesWindow, ErrorsOnlyFilter)
{
    TfrmVMessages m;
    m.AddMessage("Invoer controleren");
    m.AddMessage("FOUT: Staaf 3 heeft geen lengte");
    m.AddMessage("WAARSCHUWING: Knoop 4 is los");
    m.AddMessage("Project AFOUTB");  // inside a word still passes
    m.AddMessage("fout in kleine letters");

    QTest::mouseClick(m.Panels().cbErrorsOnly, Qt::LeftButton);
    ASSERT_TRUE(m.Panels().cbErrorsOnly->isChecked());
    EXPECT_EQ(m.ShownLines(), Lines({"FOUT: Staaf 3 heeft geen lengte", "WAARSCHUWING: Knoop 4 is los", "Project AFOUTB"}));

    // Lines added while filtered show up, plain ones too, and come back with the full text.
    m.AddMessage("WAARSCHUWING: nog een");
    m.AddMessage("gewone regel");
    EXPECT_EQ(m.ShownLines().size(), 5);
    QTest::mouseClick(m.Panels().cbErrorsOnly, Qt::LeftButton);
    EXPECT_EQ(m.ShownLines(),
              Lines({"Invoer controleren", "FOUT: Staaf 3 heeft geen lengte", "WAARSCHUWING: Knoop 4 is los",
                     "Project AFOUTB", "fout in kleine letters", "WAARSCHUWING: nog een", "gewone regel"}));

    // Without errors the filtered view is empty; clearing unticks the filter.
    m.ClearMessages();
    m.AddMessage("alles goed");
    m.SetErrorsOnly(true);
    EXPECT_TRUE(m.ShownLines().isEmpty());
    m.SetErrorsOnly(false);
    EXPECT_EQ(m.ShownLines(), Lines({"alles goed"}));
    m.SetErrorsOnly(true);
    m.ClearMessages();
    EXPECT_FALSE(m.Panels().cbErrorsOnly->isChecked());
    EXPECT_TRUE(m.MessageLines().isEmpty());
}

TEST(MessagesWindow, ProgressLabels)
{
    TfrmVMessages m;
    m.Init(10, "");
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Meldingen: geen"));
    m.Init(10, "Berekening");
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Meldingen: Berekening"));
    m.InitSection(3, 0, "Stijfheidsmatrix");
    EXPECT_EQ(m.Panels().lblSection->text(), QStringLiteral("Stijfheidsmatrix"));
    EXPECT_TRUE(m.Panels().lblMax->text().isEmpty());
    EXPECT_EQ(m.Panels().pbProgress->value(), 3);
    m.SectionUpdate(7);
    EXPECT_TRUE(m.Panels().lblCurrent->text().isEmpty());  // counter display off
    m.InitSection(4, 25, "Staven");
    EXPECT_EQ(m.Panels().lblMax->text(), QStringLiteral("25"));
    m.SetCounterDisplay(true);
    m.SectionUpdate(7);
    EXPECT_EQ(m.Panels().lblCurrent->text(), QStringLiteral("7"));
    m.Init(5, "x");
    m.SectionUpdate(8);
    EXPECT_TRUE(m.Panels().lblCurrent->text().isEmpty());  // Init switched it off again
}

TEST(MessagesWindow, CounterAndEventsAreThrottled)
{
    long long now = 1000;
    const auto savedClock = TfrmVMessages::MilliSeconds;
    TfrmVMessages::MilliSeconds = [&now] { return now; };
    TfrmVMessages m;
    m.Init(10, "Berekening");
    m.SetCounterDisplay(true);
    m.StartMessages();
    m.InitSection(1, 9700, "Oplossen");
    int delivered = 0;
    auto post = [&] { QTimer::singleShot(0, &m, [&delivered] { ++delivered; }); };

    // The first count of a section shows at once; later rows within the interval change nothing
    // and let no events through.
    post();
    for (int row = 1; row <= 500; ++row) {
        m.SectionUpdate(row);
        m.ProcessMessages();
    }
    EXPECT_EQ(m.Panels().lblCurrent->text(), QStringLiteral("1"));
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(m.Panels().pbProgress->value(), 0);  // the bar moves with the events too

    // Once the interval is over, the next row runs the events and shows the latest count.
    now += TfrmVMessages::kEventInterval;
    m.ProcessMessages();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(m.Panels().lblCurrent->text(), QStringLiteral("500"));
    EXPECT_EQ(m.Panels().pbProgress->value(), 1);
    // A new section's first count shows at once again, the next ones with the events.
    m.InitSection(2, 300, "Verplaatsingen");
    EXPECT_TRUE(m.Panels().lblCurrent->text().isEmpty());
    m.SectionUpdate(1);
    m.SectionUpdate(2);
    EXPECT_EQ(m.Panels().lblCurrent->text(), QStringLiteral("1"));
    now += TfrmVMessages::kEventInterval;
    m.ProcessMessages();
    EXPECT_EQ(m.Panels().lblCurrent->text(), QStringLiteral("2"));
    // The end of the run shows the last count whatever the clock says.
    m.SectionUpdate(9700);
    m.EndMessages();
    EXPECT_EQ(m.Panels().lblCurrent->text(), QStringLiteral("9700"));
    TfrmVMessages::MilliSeconds = savedClock;
}

namespace {

void RunEvents()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The text box's lines, top line and scroll range.
struct TBoxView {
    QString text;
    int top;
    int maximum;
    bool operator==(const TBoxView&) const = default;
    friend void PrintTo(const TBoxView& v, std::ostream* os)
    {
        *os << "top line " << v.top << " of " << v.maximum << ", " << v.text.count(u'\n') + 1 << " lines";
    }
};

TBoxView ViewOf(const TfrmVMessages& m)
{
    const QScrollBar* bar = m.Box()->verticalScrollBar();
    return {m.Box()->toPlainText(), bar->value(), bar->maximum()};
}

}  // namespace

// A run that ends in a window put away at once leaves its lines out of the text box until the
// window is seen again; readers get them all the same, and the box then shows them as a box that
// took them at the end of the run, at the size it had then, whatever the size now.
TEST(MessagesWindow, LinesOfARunEndedMinimizedComeInWhenTheWindowIsSeen)
{
    const struct {
        const char* name;
        int heightAfter;  // the window's height when seen again (the run: 300)
    } cases[] = {{"same size", 300}, {"smaller", 180}, {"larger", 500}};
    const QStringList lines = Lines({"", "Start van de berekening", "twee\nregels", "WAARSCHUWING: Knoop 4 is los"}) +
                              QString::fromUtf8("regel\n").repeated(30).split(u'\n', Qt::SkipEmptyParts);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reference: a text box that took the lines at the end of the run, while it was seen.
        TfrmVMessages shown;
        shown.resize(600, 300);
        shown.show();
        RunEvents();
        shown.Box()->appendPlainText(lines.join(u'\n'));
        shown.showMinimized();
        RunEvents();

        TfrmVMessages m;
        m.resize(600, 300);
        m.show();
        RunEvents();
        m.ClearMessages();
        m.Init(2, "Berekening");
        m.StartMessages();
        for (const QString& l : lines)
            m.AddMessage(l.toStdString());
        m.EndMessages();
        m.SetWindowState(TOswWindowState::wsMinimized);
        RunEvents();
        EXPECT_TRUE(m.Box()->document()->isEmpty());  // nothing laid out for a minimized window
        EXPECT_EQ(m.ShownLines().join(u'|').toStdString(), shown.ShownLines().join(u'|').toStdString());
        EXPECT_EQ(m.MessageLines(), lines);

        for (TfrmVMessages* w : {&shown, &m}) {
            w->resize(600, c.heightAfter);
            w->showNormal();
            RunEvents();
        }
        EXPECT_EQ(ViewOf(m), ViewOf(shown));
        EXPECT_EQ(m.ShownLines().join(u'|').toStdString(), shown.ShownLines().join(u'|').toStdString());
    }
}

// The text box takes the settings' font when it is first drawn or given lines, and then looks as
// a box that had the font from the start.
TEST(MessagesWindow, TheBoxHasTheSettingsFontWhenFirstSeen)
{
    const QStringList lines = Lines({"Start van de berekening", "WAARSCHUWING: Knoop 4 is los"}) +
                              QString::fromUtf8("regel\n").repeated(30).split(u'\n', Qt::SkipEmptyParts);
    const QFont font = OswSettingsFont(1);
    TfrmVMessages early;
    early.Box()->setFont(font);
    early.resize(600, 300);
    early.show();
    RunEvents();
    early.Box()->appendPlainText(lines.join(u'\n'));
    RunEvents();
    const QImage reference = early.Box()->grab().toImage();

    const struct {
        const char* name;
        void (*firstSeen)(TfrmVMessages&, const QStringList&);
    } cases[] = {
        {"drawn, then given lines",
         [](TfrmVMessages& m, const QStringList& l) {
             m.show();
             RunEvents();
             m.Box()->appendPlainText(l.join(u'\n'));
         }},
        {"given the lines of a run while drawn",
         [](TfrmVMessages& m, const QStringList& l) {
             m.show();
             RunEvents();
             m.StartMessages();
             for (const QString& line : l)
                 m.AddMessage(line.toStdString());
             m.EndMessages();
         }},
        {"given the lines of a run while minimized, then restored",
         [](TfrmVMessages& m, const QStringList& l) {
             m.showMinimized();
             RunEvents();
             m.StartMessages();
             for (const QString& line : l)
                 m.AddMessage(line.toStdString());
             m.EndMessages();
             m.showNormal();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmVMessages m;
        m.resize(600, 300);
        c.firstSeen(m, lines);
        RunEvents();
        EXPECT_EQ(m.Box()->font().family(), font.family());
        EXPECT_EQ(m.Box()->font().pointSize(), font.pointSize());
        EXPECT_EQ(m.Box()->grab().toImage(), reference);
    }
}

// Panels and a box made when the window is first shown or used look, and take the keyboard, as
// those of a window made with them.
TEST(MessagesWindow, PanelsMadeWhenFirstNeededAreAsMadeWithTheWindow)
{
    struct TSeen {
        QImage picture;
        QStringList keyboardOrder;
    };
    auto seen = [](void (*beforeShow)(TfrmVMessages&)) {
        TfrmVMessages m;
        beforeShow(m);
        m.resize(600, 300);
        m.show();
        RunEvents();
        TSeen s{m.grab().toImage(), {}};
        for (QWidget* w = m.nextInFocusChain(); w != &m; w = w->nextInFocusChain())
            if (m.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
                s.keyboardOrder << w->objectName();
        return s;
    };
    const TSeen whole = seen([](TfrmVMessages& m) {
        m.Panels();
        m.Box();
    });
    EXPECT_EQ(whole.keyboardOrder, QStringList({QStringLiteral("txtMessages"), QStringLiteral("btnPrint"),
                                                QStringLiteral("cbErrorsOnly"), QStringLiteral("btnClose"),
                                                QStringLiteral("btnCancel"), QStringLiteral("btnHelp")}));
    const struct {
        const char* name;
        void (*beforeShow)(TfrmVMessages&);
    } cases[] = {
        {"both made by the show", [](TfrmVMessages&) {}},
        {"box made first", [](TfrmVMessages& m) { m.Box(); }},
        {"panels made first", [](TfrmVMessages& m) { m.Panels(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TSeen s = seen(c.beforeShow);
        EXPECT_EQ(s.picture, whole.picture);
        EXPECT_EQ(s.keyboardOrder, whole.keyboardOrder);
    }
}

// The window's least width leaves room for the buttons and the whole filter text: worked out
// without making the check box, it is the width the check box asks for, whatever its font or style.
TEST(MessagesWindow, LeastWidthFitsTheFilterText)
{
    const QFont applicationFont = QApplication::font();
    const struct {
        const char* name;
        void (*setUp)(QWidget& parent);
        bool madeAtOnce;  // the window makes its panels to measure the check box
    } cases[] = {
        {"the application's font", [](QWidget&) {}, false},
        {"a larger font from the parent",
         [](QWidget& parent) {
             QFont large = parent.font();
             large.setPointSize(large.pointSize() + 7);
             parent.setFont(large);
         },
         false},
        {"a style sheet", [](QWidget& parent) { parent.setStyleSheet(QStringLiteral("QCheckBox { spacing: 25px; }")); },
         true},
        {"a font of check boxes' own",
         [](QWidget&) { QApplication::setFont(QFont(QStringLiteral("Liberation Serif"), 15), "QCheckBox"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QWidget parent;
            c.setUp(parent);
            TfrmVMessages m(&parent);
            EXPECT_EQ(m.findChild<QCheckBox*>() != nullptr, c.madeAtOnce);
            EXPECT_EQ(m.minimumWidth(), 5 + 120 + 4 + m.Panels().cbErrorsOnly->sizeHint().width() + 255 + 5);
        }
        QApplication::setFont(applicationFont);  // also drops a font set for check boxes
    }
}

TEST(MessagesWindow, Printing)
{
    platform::TScriptedMessageBoxes boxes;
    TfrmVMessages m;
    QStringList printed;
    auto savedAvailable = TfrmVMessages::PrinterAvailable;
    auto savedPrint = TfrmVMessages::PrintLines;
    TfrmVMessages::PrintLines = [&](const QStringList& lines) { printed = lines; };

    TfrmVMessages::PrinterAvailable = [] { return false; };
    m.AddMessage("regel");
    QTest::mouseClick(m.Panels().btnPrint, Qt::LeftButton);
    EXPECT_EQ(boxes.Last().text, "FOUT: Deze optie is alleen beschikbaar als er een printer is geïnstalleerd.");

    TfrmVMessages::PrinterAvailable = [] { return true; };
    m.ClearMessages();
    QTest::mouseClick(m.Panels().btnPrint, Qt::LeftButton);
    EXPECT_EQ(boxes.Last().text, "Geen meldingen om af te drukken");
    EXPECT_TRUE(printed.isEmpty());

    m.AddMessage("eerste");
    m.AddMessage("FOUT: tweede");
    m.SetErrorsOnly(true);
    QTest::mouseClick(m.Panels().btnPrint, Qt::LeftButton);
    EXPECT_EQ(printed, Lines({"FOUT: tweede"}));
    EXPECT_EQ(boxes.Shown().size(), 2u);

    TfrmVMessages::PrinterAvailable = savedAvailable;
    TfrmVMessages::PrintLines = savedPrint;
}

TEST_F(ShellTest, CalculationOnDemandReportsInMessagesWindow)
{
    int runs = 0;
    TfrmOswMain::Calculator = [&](TConstruction& c, TOswMessages& m) {
        ++runs;
        m.ClearMessages();
        m.Init(2, "Berekening");
        m.StartMessages();
        m.AddMessage("Invoer controleren");
        m.AddMessage("Berekening gereed");
        m.EndMessages();
        c.CSetProjectCalculated(true);
    };
    TfrmOswMain& w = Start();
    BuildFrame(*gpConstruction);
    w.RecalculateIfNeeded();
    w.RecalculateIfNeeded();  // already calculated: not again
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w.Messages()->ShownLines(), Lines({"Invoer controleren", "Berekening gereed"}));
    EXPECT_EQ(w.MessagesWindow()->windowTitle(), QStringLiteral("Meldingen: Berekening"));
    gpConstruction->CProjectChanged();
    w.RecalculateIfNeeded();
    EXPECT_EQ(runs, 2);
}

TEST_F(ShellTest, CancelDuringLongCalculation)
{
    int steps = 0;
    bool closeEnabledDuringRun = true;
    TfrmOswMain::Calculator = [&](TConstruction& c, TOswMessages& m) {
        m.Init(1000000, "Berekening");
        m.StartMessages();
        auto* window = static_cast<TfrmVMessages*>(&m);
        closeEnabledDuringRun = window->Panels().btnClose->isEnabled();
        // Presses Cancel once the run lets events through.
        QTimer::singleShot(0, window, [window] { QTest::mouseClick(window->Panels().btnCancel, Qt::LeftButton); });
        // Runs until cancelled, ten seconds at most.
        QElapsedTimer clock;
        clock.start();
        for (steps = 0; clock.elapsed() < 10000; ++steps) {
            m.ProcessMessages();
            if (m.IsCanceled())
                break;
        }
        m.AddMessage(m.IsCanceled() ? "FOUT: Berekening afgebroken" : "gereed");
        m.EndMessages();
        c.CSetProjectCalculated(!m.IsCanceled());
    };
    TfrmOswMain& w = Start();
    BuildFrame(*gpConstruction);
    w.RecalculateIfNeeded();
    EXPECT_TRUE(gpConstruction && !gpConstruction->CGetProjectCalculated());
    EXPECT_FALSE(closeEnabledDuringRun);
    EXPECT_FALSE(gpConstruction->CGetProjectCalculated());
    EXPECT_TRUE(w.Messages()->Panels().btnClose->isEnabled());
    EXPECT_FALSE(w.Messages()->Panels().btnCancel->isEnabled());
    EXPECT_EQ(w.Messages()->ShownLines().last(), QStringLiteral("FOUT: Berekening afgebroken"));
}

TEST_F(ShellTest, ClosingMessagesWindowOnlyMinimizes)
{
    TfrmOswMain& w = Start();
    w.MessagesWindow()->showNormal();
    w.MessagesWindow()->close();
    EXPECT_TRUE(w.MessagesWindow()->isMinimized());
    EXPECT_NE(w.Messages(), nullptr);
    EXPECT_FALSE(w.GInputWindow()->isMinimized());
}

// The messages window of a start, minimized, shows the settings' font when it is restored.
TEST_F(ShellTest, MessagesWindowOfTheStartHasTheSettingsFontWhenRestored)
{
    TfrmOswMain& w = Start();
    w.MessagesWindow()->showNormal();
    RunEvents();
    EXPECT_EQ(w.Messages()->Box()->font().family(), OswSettingsFont(1).family());
    EXPECT_EQ(w.Messages()->Box()->font().pointSize(), OswSettingsFont(1).pointSize());
}

// The messages window of a start stays minimized without its panels and text box; restored, it
// has them at once: the box above the progress panel, the buttons below, the box first in the
// window's keyboard order, and a frame with room for the buttons and the whole filter text.
TEST_F(ShellTest, MessagesWindowOfTheStartGetsItsPanelsAndTextBoxWhenRestored)
{
    TfrmOswMain& w = Start();
    TfrmVMessages* m = w.Messages();
    QMdiSubWindow* sub = w.MessagesWindow();
    ASSERT_TRUE(sub->isMinimized());
    EXPECT_TRUE(m->findChildren<QWidget*>().isEmpty());

    sub->showNormal();
    w.MdiArea()->setActiveSubWindow(sub);
    RunEvents();
    for (const char* name : {"txtMessages", "pnlProgress", "pbProgress", "lblSection", "pnlButtons", "btnPrint",
                             "cbErrorsOnly", "btnClose", "btnCancel", "btnHelp"}) {
        const QWidget* made = m->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(made->isVisible()) << name;
    }
    auto* box = m->findChild<QPlainTextEdit*>(QStringLiteral("txtMessages"));
    EXPECT_EQ(box, m->Box());
    const TfrmVMessages::TPanels& panels = m->Panels();
    EXPECT_EQ(m->findChild<QWidget*>(QStringLiteral("pnlButtons")), panels.pnlButtons);
    EXPECT_EQ(box->geometry(), QRect(0, 0, m->width(), panels.pnlProgress->y()));
    EXPECT_EQ(panels.pnlButtons->geometry(), QRect(0, m->height() - 36, m->width(), 36));
    EXPECT_FALSE(panels.btnCancel->isEnabled());
    EXPECT_EQ(m->minimumWidth(), 5 + 120 + 4 + panels.cbErrorsOnly->sizeHint().width() + 255 + 5);
    EXPECT_GE(sub->minimumSizeHint().width(), m->minimumWidth());
    EXPECT_GE(sub->width(), sub->minimumSizeHint().width());
    EXPECT_GE(sub->height(), sub->minimumSizeHint().height());

    // Shift+Tab from the last button walks the enabled buttons back to the box; Tab leaves the
    // box for the first button.
    QApplication::setActiveWindow(&w);
    panels.btnHelp->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QTest::keyPress(from, Qt::Key_Shift);
        QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({QStringLiteral("btnClose"), QStringLiteral("cbErrorsOnly"),
                                  QStringLiteral("btnPrint"), QStringLiteral("txtMessages")}));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), panels.btnPrint);
    // The window gives the focus to the first of its widgets that takes it: the box, as in a
    // window made with its box.
    QWidget* first = w.MessagesWindow()->nextInFocusChain();
    while (first && !(first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    EXPECT_EQ(first, box);
}

// Back in the restored messages window, the focus goes to its text box, as in a window made
// with its box (not to the print button).
TEST_F(ShellTest, MessagesWindowActivatedAgainGivesTheFocusToItsTextBox)
{
    TfrmOswMain& w = Start();
    w.MessagesWindow()->showNormal();
    w.MdiArea()->setActiveSubWindow(w.MessagesWindow());
    RunEvents();
    QApplication::setActiveWindow(&w);
    RunEvents();
    w.MdiArea()->setActiveSubWindow(w.GInputWindow());
    RunEvents();
    w.MdiArea()->setActiveSubWindow(w.MessagesWindow());
    RunEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.Messages()->Box());
}

TEST(BaseDialog, ButtonsAndResults)
{
    TfrmDialog d;
    d.resize(500, 300);
    d.show();
    QApplication::processEvents();
    // Right-aligned OK, Cancel, Help, 85 pixels apart, 5 from the right edge.
    EXPECT_EQ(d.btnHelp->geometry(), QRect(500 - 85, 6, 80, 24));
    EXPECT_EQ(d.btnCancel->x(), 500 - 170);
    EXPECT_EQ(d.btnOK->x(), 500 - 255);
    d.resize(700, 300);
    EXPECT_EQ(d.btnHelp->x(), 700 - 85);

    // Escape is Cancel (2); OK gives 1 after the focused field finished its editing.
    QTimer::singleShot(0, &d, [&] { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(d.exec(), TfrmDialog::mrCancel);

    auto* edit = new QLineEdit(d.pnlMain);
    bool edited = false;
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { edited = true; });
    QTimer::singleShot(0, &d, [&] {
        edit->setFocus();
        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(d.exec(), TfrmDialog::mrOk);
    EXPECT_TRUE(edited);
}

// A base dialog made for its first use has no widgets until then; shown, it is the same
// dialog as one made whole, and Enter and Escape close it with OK and Cancel at once.
TEST(BaseDialog, MadeForFirstUseIsWholeWhenShown)
{
    TfrmDialog whole;
    TfrmDialog later(nullptr, TfrmDialog::ContentOnFirstUse);
    EXPECT_TRUE(later.findChildren<QObject*>().isEmpty());
    for (TfrmDialog* d : {&whole, &later}) {
        d->show();
        QApplication::processEvents();
    }
    ASSERT_NE(later.pnlMain, nullptr);
    EXPECT_EQ(later.size(), whole.size());
    const QList<QWidget*> made = later.findChildren<QWidget*>();
    ASSERT_EQ(made.size(), whole.findChildren<QWidget*>().size());
    for (QWidget* w : made) {
        const std::string name = w->objectName().toStdString();
        const QWidget* same = whole.findChild<QWidget*>(w->objectName());
        ASSERT_NE(same, nullptr) << name;
        EXPECT_EQ(w->geometry(), same->geometry()) << name;
        EXPECT_EQ(w->isVisible(), same->isVisible()) << name;
    }
    EXPECT_TRUE(later.btnOK->isDefault());
    EXPECT_EQ(later.grab().toImage(), whole.grab().toImage());

    const struct {
        const char* name;
        Qt::Key key;
        int result;
    } keys[] = {{"Enter", Qt::Key_Return, TfrmDialog::mrOk}, {"Escape", Qt::Key_Escape, TfrmDialog::mrCancel}};
    for (const auto& k : keys) {
        TfrmDialog d(nullptr, TfrmDialog::ContentOnFirstUse);
        QTimer::singleShot(0, &d, [&] { QTest::keyClick(&d, k.key); });
        EXPECT_EQ(d.exec(), k.result) << k.name;
    }
}

TEST(AgreementDialog, OkOnlyWithTickedBox)
{
    TTOswEulaDialog d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Gebruiksovereenkomst Quendal Versie  8.20"));
    d.show();
    EXPECT_FALSE(d.btnOK->isEnabled());
    EXPECT_EQ(d.EulaPageControl->currentWidget(), d.DutchTabSheet);
    QTest::mouseClick(d.AcceptEulaCheckBox, Qt::LeftButton);
    EXPECT_TRUE(d.btnOK->isEnabled());
    QTest::mouseClick(d.AcceptEulaCheckBox, Qt::LeftButton);
    EXPECT_FALSE(d.btnOK->isEnabled());
    EXPECT_EQ(TTOswEulaDialog::PageForLanguage(QStringLiteral("deutsch")), 2);
    EXPECT_EQ(TTOswEulaDialog::PageForLanguage(QStringLiteral("Klingon")), 1);
}

namespace {

// A cantilever of 4 m with a point load at its tip, in the open model.
void BuildCantilever(TConstruction& c)
{
    auto add = [&](TItemKind kind) { return c.CSetNum(kind, c.CGetNum(kind) + 1); };
    const int s = add(ikSection);
    c.CSetSectionE(s, 2.1e8);
    c.CSetSectionA(s, 5.38e-3);
    c.CSetSectionI(s, 8.356e-5);
    c.CSetSectionW(s, 5.57e-4);
    c.CSetSectionName(s, "IPE 300");
    for (int i = 0; i < 2; ++i) {
        const int n = add(ikNode);
        c.CSetNodeX(n, 4.0 * i);
        c.CSetNodeY(n, 0.0);
    }
    const int m = add(ikMember);
    c.CSetMemberStartNode(m, 1);
    c.CSetMemberEndNode(m, 2);
    c.CSetMemberType(m, 1);
    c.CSetMemberProfileNr(m, s);
    const int sup = add(ikSupport);
    c.CSetSupportNode(sup, 1);
    c.CSetSupportType(sup, 4);
    c.CSetNum(ikLoadCase, 1);
    const int l = add(ikNodeLoad);
    c.CSetNodeLoadLCase(l, 1);
    c.CSetNodeLoadNode(l, 2);
    c.CSetNodeLoadType(l, 2);
    c.CSetNodeLoadValue(l, -10.0);
    c.CProjectChanged();
}

}  // namespace

TEST_F(ShellTest, RealCalculationReportsAndFilters)
{
    TfrmOswMain& w = Start();
    BuildCantilever(*gpConstruction);
    w.OpenGCOutput(4);
    QMdiSubWindow* drawing = w.MdiArea()->activeSubWindow();
    ASSERT_NE(drawing, w.MessagesWindow());
    const Qt::WindowStates drawingState = drawing->windowState() & ~Qt::WindowActive;
    w.RefreshChilds(false);  // the drawing window needs results: calculated once
    EXPECT_TRUE(gpConstruction->CGetProjectCalculated());
    EXPECT_NE(w.GCOutputForm(1), nullptr);
    // A successful run puts the messages window away and gives the window the user worked in
    // its state back.
    EXPECT_TRUE(w.MessagesWindow()->isMinimized());
    EXPECT_EQ(drawing->windowState() & ~Qt::WindowActive, drawingState);
    const QStringList lines = w.Messages()->ShownLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Start van de berekening")));
    EXPECT_TRUE(boxes->Shown().empty());
    // Opened again, the window shows every line, scrolled to the last.
    w.MessagesWindow()->showNormal();
    RunEvents();
    EXPECT_EQ(w.Messages()->Box()->toPlainText().split(u'\n'), lines);
    EXPECT_EQ(w.Messages()->Box()->verticalScrollBar()->value(),
              w.Messages()->Box()->verticalScrollBar()->maximum());
    EXPECT_GT(w.Messages()->Box()->verticalScrollBar()->maximum(), 0);
    w.MessagesWindow()->showMinimized();

    // A member without length: the input check reports, the drawing window closes.
    gpConstruction->CSetNodeX(2, 0.0);
    gpConstruction->CProjectChanged();
    w.RefreshChilds(false);
    EXPECT_FALSE(gpConstruction->CGetProjectCalculated());
    EXPECT_EQ(w.GCOutputForm(1), nullptr);
    EXPECT_EQ(boxes->Last().text, "Fout bij berekenen constructie. Controleer de invoer.");
    w.Messages()->SetErrorsOnly(true);
    const QStringList errors = w.Messages()->ShownLines();
    ASSERT_FALSE(errors.isEmpty());
    for (const QString& l : errors)
        EXPECT_TRUE(l.contains(QStringLiteral("FOUT")) || l.contains(QStringLiteral("WAARSCHUWING"))) << l.toStdString();
    EXPECT_LT(errors.size(), w.Messages()->MessageLines().size());
}

TEST_F(ShellTest, WindowsAskingForResultsDuringAFailedCalculationGetNoRunOrBoxOfTheirOwn)
{
    // Boxes that, like a real one, run the event loop while they are open.
    struct TModalBoxes : platform::TScriptedMessageBoxes {
        int Show(const platform::TMessageBoxRequest& request) override
        {
            const int answer = TScriptedMessageBoxes::Show(request);
            QApplication::processEvents();
            return answer;
        }
    };
    boxes.reset();
    boxes = std::make_unique<TModalBoxes>();
    int runs = 0;
    TfrmOswMain::Calculator = [&](TConstruction& c, TOswMessages& messages) {
        ++runs;
        QApplication::processEvents();  // as the calculation does before each item
        c.CSetProjectCalculated(false);
        messages.ErrorBox("Fout bij berekenen constructie. Controleer de invoer.");
    };
    TfrmOswMain& w = Start();
    BuildFrame(*gpConstruction);
    // Every open window that needs results asks while the run or its box is under way.
    for (int window = 0; window < 13; ++window)
        QTimer::singleShot(0, &w, [&w] { w.RecalculateIfNeeded(); });
    w.RecalculateIfNeeded();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Fout bij berekenen constructie. Controleer de invoer."});
    // A later request is a calculation of its own, with its own box.
    w.RecalculateIfNeeded();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(BoxTexts().size(), 2u);
}

TEST_F(ShellTest, NewDrawingWindowAfterTheCalculationIsTheActiveOne)
{
    TfrmOswMain& w = Start();
    BuildCantilever(*gpConstruction);
    w.sbPlotClick();  // calculates first, then opens the window
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(gpConstruction->CGetProjectCalculated());
    ASSERT_NE(w.GCOutputForm(1), nullptr);
    EXPECT_TRUE(w.MessagesWindow()->isMinimized());
    QMdiSubWindow* active = w.MdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active, w.GCOutputForm(1));
    // Nothing else lies over it.
    EXPECT_EQ(w.MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), active);
    // The main window keeps the focus in it: switching to another window and back keeps it active.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    EXPECT_EQ(w.MdiArea()->activeSubWindow(), active);
}

TEST_F(ShellTest, CancelStopsRealCalculation)
{
    TfrmOswMain& w = Start();
    BuildCantilever(*gpConstruction);
    // A clock that makes every poll of this short run let events through.
    const auto savedClock = TfrmVMessages::MilliSeconds;
    TfrmVMessages::MilliSeconds = [t = 0LL]() mutable { return t += TfrmVMessages::kEventInterval; };
    // Cancel is pressed as soon as the calculation lets events through; the question is answered Yes.
    QTimer::singleShot(0, w.Messages(), [&] { QTest::mouseClick(w.Messages()->Panels().btnCancel, Qt::LeftButton); });
    boxes->Answer(platform::kIdYes);
    w.RecalculateIfNeeded();
    EXPECT_FALSE(gpConstruction->CGetProjectCalculated());
    ASSERT_FALSE(boxes->Shown().empty());
    EXPECT_EQ(boxes->Shown().front().text, "Wilt u de berekening afbreken ?");
    EXPECT_TRUE(w.Messages()->Panels().btnClose->isEnabled());
    EXPECT_FALSE(w.Messages()->Panels().btnCancel->isEnabled());

    // Answering No goes on to a calculated project.
    boxes->Clear();
    QTimer::singleShot(0, w.Messages(), [&] { QTest::mouseClick(w.Messages()->Panels().btnCancel, Qt::LeftButton); });
    boxes->Answer(platform::kIdNo);
    w.RecalculateIfNeeded();
    EXPECT_TRUE(gpConstruction->CGetProjectCalculated());
    TfrmVMessages::MilliSeconds = savedClock;
}

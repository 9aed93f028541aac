// The two number edit controls driven by key presses: character checks, clamping on enter, exit and
// Enter, focus rules and the order of their change and exit events.
#include "library/base/KvNumFormat.h"
#include "library/gui/TNumEdit.h"
#include "library/gui/TVekNumEdit.h"
#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A shown, active window with two edits of one kind and a plain line edit after them.
template <class Edit>
struct Form {
    // The window is the Qt parent of the three edits and deletes them, so the raw pointers below
    // are valid as long as the form lives.
    QWidget window;
    Edit* first;
    Edit* second;
    QLineEdit* last;
    // setup sets the edits' properties before the window is shown, as a form resource does.
    explicit Form(const std::function<void(Edit*, Edit*)>& setup = {})
    {
        auto* layout = new QVBoxLayout(&window);
        first = new Edit(&window);
        second = new Edit(&window);
        last = new QLineEdit(&window);
        if (setup)
            setup(first, second);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(last);
        window.show();
        // Focus changes reach the edits only in an active window, so the form waits for that.
        // EXPECT is used because a gtest ASSERT returns from the function, which a constructor
        // does not allow.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus starts on the plain edit, so the first move to a number edit is a real enter.
        last->setFocus();
    }
    // Focuses an edit and replaces its text by typing.
    void type(QLineEdit* edit, const QString& keys)
    {
        // The old text is selected and erased with a key, then the new one is typed key by key, so
        // the control's checks run on each character as they would for a user. The edit keeps the
        // focus afterwards; leaving it is up to the test.
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
    }
};

}  // namespace

TEST(NumEdit, CharacterChecksPerType)
{
    Form<TNumEdit> f([](TNumEdit* a, TNumEdit* b) {
        a->SetValueType(AsInt);
        a->SetMaxValue(1e9);
        a->SetMinValue(-1e6);
        b->SetValueType(AsFixed);
    });
    // Beeps are compared with a count taken beforehand, so earlier ones do not matter.
    const int beeps = f.first->BeepCount();
    f.type(f.first, "-1a2");
    EXPECT_EQ(f.first->text(), "-12");
    EXPECT_EQ(f.first->Value(), -12);
    EXPECT_GT(f.first->BeepCount(), beeps);
    // The first nine digits give 214748364. The final 8 would make 2147483648, one more than a
    // 32-bit int can hold, so that digit goes while typing. MaxValue plays no part yet, as range
    // limits are applied on leaving or on Enter.
    f.type(f.first, "2147483648");
    EXPECT_EQ(f.first->text(), "214748364") << "the digit above 2147483647 is removed at once";

    const QString sep = QString(QChar(DecimalSeparator()));
    f.type(f.second, "1" + sep + "2" + sep + "3");
    EXPECT_EQ(f.second->text(), "1" + sep + "23") << "a second separator goes";
}

TEST(NumEdit, LeavingOutOfRangeClampsAndKeepsFocus)
{
    Form<TNumEdit> f([](TNumEdit* a, TNumEdit*) {
        a->SetValueType(AsInt);
        a->SetMaxLength(4);
        a->SetMinValue(1);
        a->SetMaxValue(9999);
    });
    QStringList exits;
    // The handler notes the text at the moment of leaving, which shows whether the clamp came
    // before or after the event.
    QObject::connect(f.first, &TNumEdit::OnExit, [&] { exits.append(f.first->text()); });
    // 0 is below the minimum of 1, so Tab changes the text to 1 and the focus stays for the user
    // to see it. 25 is within range, and the same key then moves on.
    f.type(f.first, "0");
    QTest::keyClick(f.first, Qt::Key_Tab);
    EXPECT_EQ(f.first->text(), "1");
    EXPECT_TRUE(f.first->hasFocus());
    ASSERT_FALSE(exits.isEmpty());
    EXPECT_EQ(exits.first(), "1") << "the field is clamped before OnExit";

    f.type(f.first, "25");
    QTest::keyClick(f.first, Qt::Key_Tab);
    EXPECT_TRUE(f.second->hasFocus());
    EXPECT_EQ(f.first->Value(), 25);
}

TEST(NumEdit, FixedLimitsAreNormalisedOnce)
{
    // No window is needed here, since the text is set and TestLimits called directly. The first
    // call makes the length 13 and cuts the limits to what fits with two decimals: 9999999999.99
    // has 13 characters, and -999999999.99 also has 13 because the sign takes one. The eleven
    // digits of the text exceed the new maximum, so the value becomes that maximum and the result
    // is false.
    TNumEdit e;
    e.SetValueType(AsFixed);
    e.SetMaxLength(12);
    e.SetMaxDigit(2);
    e.SetMaxValue(1e15);
    e.SetMinValue(-1e15);
    e.setText("99999999999");
    EXPECT_FALSE(e.TestLimits());
    EXPECT_EQ(e.MaxLength(), 13);
    EXPECT_DOUBLE_EQ(e.MaxValue(), 1e10 - 0.01);
    EXPECT_DOUBLE_EQ(e.MinValue(), -(1e9 - 0.01));
    EXPECT_DOUBLE_EQ(e.Value(), 1e10 - 0.01);
    e.SetMaxLength(12);
    e.TestLimits();
    EXPECT_EQ(e.MaxLength(), 12) << "normalised only at the first test";
}

TEST(NumEdit, EnterTestsLimitsAndKeepsFocus)
{
    Form<TNumEdit> f([](TNumEdit* a, TNumEdit*) {
        a->SetValueType(AsInt);
        a->SetMinValue(5);
        a->SetMaxValue(10);
    });
    f.type(f.first, "50");
    // Read after typing, so that the one extra beep can come only from Enter. 50 is then cut to 10
    // and selected, ready to be typed over.
    const int beeps = f.first->BeepCount();
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(f.first->text(), "10");
    EXPECT_TRUE(f.first->hasFocus());
    EXPECT_EQ(f.first->selectedText(), "10");
    EXPECT_EQ(f.first->BeepCount(), beeps + 1);
}

TEST(NumEdit, HiddenValueOnExitAndEnter)
{
    Form<TNumEdit> f([](TNumEdit* a, TNumEdit*) {
        a->SetValueType(AsInt);
        a->SetMaxValue(100);
        a->SetAllowHideValueOnExit(true);
    });
    // The field is emptied and left. With hiding allowed this is no range error: the focus moves
    // on and the echo mode hides the content. Coming back makes it visible again with 0 filled in.
    f.first->setFocus(Qt::TabFocusReason);
    f.first->selectAll();
    QTest::keyClick(f.first, Qt::Key_Backspace);
    QTest::keyClick(f.first, Qt::Key_Tab);
    EXPECT_TRUE(f.second->hasFocus()) << "an empty field is not refused";
    EXPECT_EQ(f.first->echoMode(), QLineEdit::NoEcho);
    f.first->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(f.first->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(f.first->text(), "0");

    // Hiding while disabled is a separate property; it follows setEnabled both ways without a
    // focus change.
    f.second->SetHideValueWhenDisabled(true);
    f.second->setEnabled(false);
    EXPECT_EQ(f.second->echoMode(), QLineEdit::NoEcho);
    f.second->setEnabled(true);
    EXPECT_EQ(f.second->echoMode(), QLineEdit::Normal);
}

TEST(NumEdit, KeypadDecimalTypesTheProgramSeparator)
{
    // The separator is set before the form is built, so the edits work with the comma from the
    // start.
    TDecimalSeparatorGuard comma(',');
    Form<TNumEdit> f([](TNumEdit* a, TNumEdit*) {
        a->SetValueType(AsFixed);
        a->SetMaxValue(100);
    });
    f.type(f.first, "1");
    // The keypad modifier is what sets this key apart from an ordinary period: it enters the
    // program's separator, so 1, keypad point, 5 becomes 1,5 and reads as 1.5.
    QTest::keyClick(f.first, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(f.first, "5");
    EXPECT_EQ(f.first->text(), "1,5");
    EXPECT_DOUBLE_EQ(f.first->Value(), 1.5);
}

TEST(NumEdit, ArrowsJumpToNeighbours)
{
    // No setup is passed, and the empty function is skipped. Each link works one way, so down and
    // up are set on different edits.
    Form<TNumEdit> f;
    f.first->SetFocusOnDown(f.second);
    f.second->SetFocusOnUp(f.first);
    f.first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.first, Qt::Key_Down);
    EXPECT_TRUE(f.second->hasFocus());
    QTest::keyClick(f.second, Qt::Key_Up);
    EXPECT_TRUE(f.first->hasFocus());
}

TEST(NumEditEvents, ChangeOrderOfTheTwoControls)
{
    Form<TNumEdit> lib([](TNumEdit* a, TNumEdit*) {
        a->SetValueType(AsInt);
        a->SetMaxValue(100);
    });
    Form<TVekNumEdit> vek([](TVekNumEdit* a, TVekNumEdit*) {
        a->SetValueType(AsInt);
        a->SetMaxValue(100);
    });
    // The text 12 is typed before the handlers are connected, so the lists hold just the events
    // caused by the letter a.
    lib.type(lib.first, "12");
    vek.type(vek.first, "12");
    QStringList libSeen, vekSeen;
    QObject::connect(lib.first, &TNumEdit::OnChange, [&] { libSeen.append(lib.first->text()); });
    QObject::connect(vek.first, &TVekNumEdit::OnChange, [&] { vekSeen.append(vek.first->text()); });
    QTest::keyClicks(lib.first, "a");
    QTest::keyClicks(vek.first, "a");
    EXPECT_EQ(libSeen, QStringList({"12", "12"})) << "the library edit reports the tested text";
    EXPECT_EQ(vekSeen, QStringList({"12a", "12"})) << "the program's edit reports the raw text first";

    vekSeen.clear();
    // Text set from code takes the same route as typed text: first the raw text with its space,
    // then the corrected one.
    vek.first->setText(" 7");
    EXPECT_EQ(vekSeen, QStringList({" 7", "7"}));
}

TEST(VekNumEdit, CharacterChecksAndReading)
{
    Form<TVekNumEdit> f([](TVekNumEdit* a, TVekNumEdit*) { a->SetValueType(AsInt); });
    // A minus is kept only in front, so the second one goes, as does the x.
    f.type(f.first, "-4-2x");
    EXPECT_EQ(f.first->text(), "-42");
    // The second edit still has its initial value type here. An unfinished exponent such as 1E
    // stays in the field, since the user may be about to go on typing, but reads as 0; in 1E2x
    // just the x is removed, leaving 100.
    const struct {
        const char* typed;
        const char* text;
        double value;
    } rows[] = {{"1E-3", "1E-3", 1e-3}, {"1E", "1E", 0}, {"E5", "E5", 0}, {"1E2x", "1E2", 100}};
    for (const auto& r : rows) {
        f.type(f.second, r.typed);
        EXPECT_EQ(f.second->text(), r.text) << r.typed;
        EXPECT_DOUBLE_EQ(f.second->Value(), r.value) << r.typed;
    }
    f.second->SetValueType(AsGeneral);
    f.type(f.second, "12" + QString(QChar(DecimalSeparator())) + "5");
    EXPECT_DOUBLE_EQ(f.second->Value(), 12.5) << "general format reads the typed text";
}

TEST(VekNumEdit, ClampingOnExitAndEnter)
{
    Form<TVekNumEdit> f([](TVekNumEdit* a, TVekNumEdit* b) {
        a->SetValueType(AsInt);
        // The length is not enforced while typing, as 123456 shows. On leaving it narrows the
        // limits: four characters allow at most 9999 and, with the sign taking one, at least -999,
        // although the limits set below are a million either way.
        a->SetMaxLength(4);
        a->SetMinValue(-1e6);
        a->SetMaxValue(1e6);
        b->SetValueType(AsInt);
    });
    QStringList exits;
    QObject::connect(f.first, &TVekNumEdit::OnExit, [&] { exits.append(f.first->text()); });
    f.type(f.first, "123456");
    QTest::keyClick(f.first, Qt::Key_Tab);
    EXPECT_EQ(exits, QStringList({"123456"})) << "OnExit runs before the clamp";
    EXPECT_EQ(f.first->text(), "9999");
    EXPECT_TRUE(f.second->hasFocus()) << "the focus is not kept";
    f.type(f.first, "-5000");
    QTest::keyClick(f.first, Qt::Key_Tab);
    EXPECT_EQ(f.first->text(), "-999");

    // Default limits (both 0) show 0 after any entry.
    f.type(f.second, "17");
    QTest::keyClick(f.second, Qt::Key_Tab);
    EXPECT_EQ(f.second->text(), "0");

    // Enter clamps and moves the focus on.
    f.type(f.first, "77777");
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(f.first->text(), "9999");
    // Pending events are processed before the focus is checked, so a move that was queued by Enter
    // has taken place.
    QApplication::processEvents();
    EXPECT_TRUE(f.second->hasFocus());
}

// A number beyond the range of a double typed into an exponent field is no silent 0: the field
// shows its limit of that sign and a warning names both.
TEST(VekNumEdit, NumberBeyondTheRangeOfADoubleGetsTheLimitAndAMessage)
{
    for (const char separator : {'.', ','}) {
        const TDecimalSeparatorGuard guard(separator);
        // Scripted boxes stand in for real ones, which would wait for a user.
        platform::TScriptedMessageBoxes boxes;
        Form<TVekNumEdit> f([](TVekNumEdit* a, TVekNumEdit*) {
            a->SetValueType(AsExpo);
            a->SetMaxDigit(3);
            a->SetMinValue(-1e300);
            a->SetMaxValue(1e300);
        });
        // 1e400 and -1E400 lie outside the range of a double, which ends near 1.8e308, and get the
        // limit of their sign. 1e-400 is too small to represent and counts as an ordinary 0, so it
        // gives no message.
        const struct {
            const char* typed;
            double value;
        } rows[] = {{"1e400", 1e300}, {"-1E400", -1e300}, {"1e-400", 0.0}};
        for (const auto& r : rows) {
            // Cleared for each row, so the size check below counts the messages of this row alone.
            boxes.Clear();
            f.type(f.first, QString::fromLatin1(r.typed));
            QTest::keyClick(f.first, Qt::Key_Tab);
            EXPECT_DOUBLE_EQ(f.first->Value(), r.value) << r.typed << " " << separator;
            // The displayed text is read back as well, because it must give the same number with
            // either separator.
            EXPECT_DOUBLE_EQ(f.first->Core().TextToValue(f.first->text()), r.value) << r.typed << " " << separator;
            if (r.value == 0.0) {
                EXPECT_TRUE(boxes.Shown().empty()) << "an underflow is 0, as typed";
                continue;
            }
            // ASSERT stops the test here if there is no message, since Last() below needs one.
            ASSERT_EQ(boxes.Shown().size(), 1u) << r.typed << " " << separator;
            const QString text = QString::fromStdString(boxes.Last().text);
            EXPECT_TRUE(text.contains(QString::fromLatin1(r.typed)) && text.contains(f.first->text()))
                << text.toStdString();
        }
    }
}

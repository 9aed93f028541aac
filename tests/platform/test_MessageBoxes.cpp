// Tests of the message-box seam: the QMessageBox handler maps buttons to Windows numbers.
#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Presses a button of the next message box once it is shown, and records what it showed.
struct BoxPresser {
    QString caption, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;

    // Call this before Show, which blocks until the box closes: the zero timer fires once the
    // box's own event loop runs. The presser must still exist then, as the timer writes through
    // this. With escape set, the button argument is not used; otherwise the box must contain that
    // button.
    void pressSoon(QMessageBox::StandardButton which, bool escape = false)
    {
        QTimer::singleShot(0, [this, which, escape] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Everything is recorded before the press, because the press closes the box.
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Texts are appended and never cleared, so each box needs a fresh presser.
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            if (box->defaultButton())
                defaultButton = box->defaultButton()->text();
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(which)->click();
        });
    }
};

}  // namespace

TEST(QtMessageBoxes, ButtonsMapToWindowsNumbers)
{
    auto boxes = CreateQtMessageBoxes();
    // The count is the number of buttons shown; the icon bits added to kMbYesNo must not change
    // it.
    const struct { unsigned flags; QMessageBox::StandardButton press; int expected; int count; } rows[] = {
        {kMbOk, QMessageBox::Ok, kIdOk, 1},
        {kMbOkCancel, QMessageBox::Cancel, kIdCancel, 2},
        {kMbAbortRetryIgnore, QMessageBox::Ignore, kIdIgnore, 3},
        {kMbYesNoCancel, QMessageBox::No, kIdNo, 3},
        {kMbYesNo | kMbIconQuestion, QMessageBox::Yes, kIdYes, 2},
        {kMbRetryCancel, QMessageBox::Retry, kIdRetry, 2},
    };
    for (const auto& row : rows) {
        BoxPresser presser;
        presser.pressSoon(row.press);
        EXPECT_EQ(boxes->Show({nullptr, "Vraag", "Titel", row.flags}), row.expected) << row.flags;
        EXPECT_EQ(presser.buttons.size(), row.count);
        EXPECT_EQ(presser.caption, "Titel");
        EXPECT_EQ(presser.text, "Vraag");
    }
}

TEST(QtMessageBoxes, IconDefaultButtonAndEscape)
{
    auto boxes = CreateQtMessageBoxes();
    BoxPresser presser;
    presser.pressSoon(QMessageBox::Ok, true);
    // The second of Yes, No and Cancel is the default, yet Escape answers Cancel: the default
    // button does not decide the result.
    EXPECT_EQ(boxes->Show({nullptr, "Fout é", "FOUT", kMbYesNoCancel | kMbIconError | kMbDefButton2}), kIdCancel);
    EXPECT_EQ(presser.icon, QMessageBox::Critical);
    EXPECT_EQ(presser.text, QString::fromUtf8("Fout é"));
    // Searches within the text because Qt can put a mnemonic mark in it, as in "&No".
    EXPECT_TRUE(presser.defaultButton.contains("No")) << presser.defaultButton.toStdString();

    BoxPresser ok;
    ok.pressSoon(QMessageBox::Ok, true);
    // QMessageBox treats a lone button as its escape button, so Escape gives kIdOk here.
    EXPECT_EQ(boxes->Show({nullptr, "Info", "Informatie", kMbOk | kMbIconInformation}), kIdOk);
    EXPECT_EQ(ok.icon, QMessageBox::Information);
}

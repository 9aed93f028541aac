// The table engine's services on Qt: the private clipboard format through the system
// clipboard, and message boxes through the program's message-box seam.
#include "tablectl/NesvikQtServices.h"
#include "tablectl/engine/CNesvikEngine.h"

#include "platform/gui/MessageBoxes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace nesvik;

TEST(QtServices, CopyAndPasteThroughTheSystemClipboard)
{
    TQtNesvikClipboard clipboard;
    TQtNesvikMessages messages;
    CNesvikEngine a, b;
    for (CNesvikEngine* e : {&a, &b}) {
        e->SetClipboard(&clipboard);
        e->SetMessages(&messages);
        e->AddStrCol(0, 1, "s", 5, kJustifyLeft, 20, "");
        e->SetRowCount(2);
    }
    a.SetCellString(0, 0, "één");
    a.SetCellString(1, 0, "two");
    ASSERT_TRUE(a.TCopyRegion(0, 1, 0, 0));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(kClipboardFormat));
    EXPECT_FALSE(data->hasText());
    EXPECT_TRUE(b.TIsButtonAllowed(9));

    ASSERT_TRUE(b.TPaste());
    std::string t;
    b.GetCellString(0, 0, t);
    EXPECT_EQ(t, "één");
    b.GetCellString(1, 0, t);
    EXPECT_EQ(t, "two");

    QGuiApplication::clipboard()->setText("plain");
    EXPECT_FALSE(b.TIsButtonAllowed(9));
    EXPECT_FALSE(b.TPaste());
}

TEST(QtServices, MessagesGoThroughTheMessageBoxSeam)
{
    platform::TScriptedMessageBoxes boxes;
    TQtNesvikMessages messages;
    CNesvikEngine e;
    e.SetMessages(&messages);
    e.ShowMessageFor("Cannot empty the Clipboard", kMessageWarning);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Warning: Cannot empty the Clipboard");
    EXPECT_EQ(boxes.Last().caption, "Nesvik Dialog");
    EXPECT_EQ(boxes.Last().flags, platform::kMbOk);
}

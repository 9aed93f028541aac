// The drawing windows' use of the frame control: set-up at creation, title-block texts by
// dispatch id, the legend control.
#include "graphics/OswFrameCtrl.h"
#include "graphics/OswFrameLegend.h"
#include "model/OswVar.h"
#include "platform/core/Dispatch.h"
#include "platform/gui/TArdenoCtrl.h"

#include <QWidget>
#include <gtest/gtest.h>

// Checks how title-block texts, font and orientation reach the frame control, and where its page
// layout puts the legend. Both tests overwrite global settings, so each copies the old value first
// and puts it back after its checks. The globals are filled before SetFrameLegend or
// OswFrameCtrlInit runs, because those calls carry them over to the control.
TEST(FrameServices, LegendTextIGoesToDispatchIdEightPlusI)
{
    const auto saved = gasFrameLegendText;
    for (int i = 1; i <= 21; ++i) gasFrameLegendText[static_cast<std::size_t>(i)] = "tekst " + std::to_string(i);
    // An empty text must arrive as a single space; text 15 holds a letter that takes two bytes in
    // UTF-8 and must come out as one character.
    gasFrameLegendText[7] = "";
    gasFrameLegendText[15] = "Brug ë";
    TArdenoCtrl frame;
    EXPECT_EQ(SetFrameLegend(&frame), 21);
    for (int i = 1; i <= 21; ++i) {
        const QString expected = i == 7    ? QStringLiteral(" ")
                                 : i == 15 ? QStringLiteral("Brug ë")
                                           : QStringLiteral("tekst %1").arg(i);
        EXPECT_EQ(frame.Text(8 + i), expected) << ardeno::TextName(8 + i);
    }
    EXPECT_STREQ(ardeno::TextName(9), "Text11a");
    EXPECT_STREQ(ardeno::TextName(29), "Text33b");
    // The other members by dispatch id and by name.
    platform::HRESULT hr = platform::S_OK;
    platform::dispatchCall<void>(&frame, ardeno::dispid::RimLeft, platform::InvokeKind::PropertyPut, &hr,
                                 std::int32_t(120));
    EXPECT_EQ(hr, platform::S_OK);
    EXPECT_EQ(frame.RimLeft(), 120);
    platform::dispatchCall<void>(&frame, ardeno::dispid::Orientation, platform::InvokeKind::PropertyPut, &hr,
                                 std::int16_t(1));
    EXPECT_EQ(frame.Orientation(), 1);
    platform::DispId id = 0;
    // Id 22 is 8 + 14, so the name belongs to text 14; the lower-case spelling must be found too.
    EXPECT_EQ(frame.GetIdOfName("text21b", &id), platform::S_OK);
    EXPECT_EQ(id, 22);
    // The texts end at id 29 (8 + 21), so 30 is one past them.
    EXPECT_EQ(frame.Invoke(30, platform::InvokeKind::PropertyGet, nullptr, 0, nullptr), platform::DISP_E_MEMBERNOTFOUND);
    gasFrameLegendText = saved;
}

TEST(FrameServices, CreationAndLegend)
{
    const TOswFont saved = gaFont[3];
    gaFont[3].Name = "Liberation Sans";
    gaFont[3].Size = 7;
    gaFont[3].Bold = true;
    TArdenoCtrl frame;
    OswFrameCtrlInit(frame, 1);
    EXPECT_TRUE(frame.PrintClientFixEnabled());
    EXPECT_EQ(frame.Orientation(), 1);
    EXPECT_EQ(frame.TextFont().family(), "Liberation Sans");
    EXPECT_EQ(frame.TextFont().pointSize(), 7);
    EXPECT_TRUE(frame.TextFont().bold());
    gaFont[3] = saved;

    // The legend is drawn right-aligned beside the title block, at the bottom.
    QWidget legend;
    legend.resize(177, 41);
    OswFrameSetLegend(frame, &legend);
    // 3508 x 2480 dots at 300 dpi is A4 landscape, 297 x 210 mm.
    const TArdenoCtrl::PageLayout L = frame.LayoutPage({0, 0, 3508, 2480}, 300, 300);
    EXPECT_FALSE(L.legend.isEmpty());
    EXPECT_LT(L.legend.right, L.titleBlock.left);
    // Right-aligned means starting past the middle of the free space: with the border at 100 and
    // the title block at 2100, left must exceed 1100.
    EXPECT_GT(L.legend.left, L.border.left + (L.titleBlock.left - L.border.left) / 2);
    EXPECT_LE(L.legend.bottom, L.border.bottom);
    EXPECT_GE(L.legend.top, L.titleBlock.top);
}

// Properties loaded into a control whose window exists (a host creates the window first, then
// loads): every one is drawn and acts as if the host had set it.
#include "NesvikControlFixture.h"
#include "platform/core/FontObject.h"

#include <QImage>
#include <gtest/gtest.h>

using platform::OleColor;

namespace {

platform::FontDesc Font(const char* name, int points, int weight = 400)
{
    platform::FontDesc f;
    f.name = QString::fromLatin1(name);
    f.sizeCy = std::int64_t(points) * 10000;
    f.weight = weight;
    return f;
}

// One host with its control.
struct Host : nesvik_test::NesvikControlBase {
    Host() { CreateControl(); }
    ~Host() { DestroyControl(); }
    using NesvikControlBase::ctrl;
    std::vector<std::uint8_t> SaveStream()
    {
        std::uint32_t size = 0;
        ctrl->Save(nullptr, 0, &size);
        std::vector<std::uint8_t> bytes(size);
        EXPECT_EQ(ctrl->Save(bytes.data(), size, &size), platform::S_OK);
        return bytes;
    }
    platform::HRESULT LoadStream(const std::vector<std::uint8_t>& bytes)
    {
        return ctrl->Load(bytes.data(), std::uint32_t(bytes.size()));
    }
    // The host as it is shown, without the keyboard (which inverts the cursor cell). The index
    // column's pending mode is applied at the first drawing.
    QImage Render()
    {
        window->clearFocus();
        QApplication::processEvents();
        host.grab();
        QApplication::processEvents();
        return host.grab().toImage();
    }
    void SetFont(void (CNesvikCtrl::*setter)(platform::IUnknown*), const platform::FontDesc& desc)
    {
        platform::FontObject* font = platform::FontObject::create(desc);
        (ctrl->*setter)(font);
        font->Release();
    }
    // Every persistent property away from its default, as a host sets them; two sets of values.
    void SetEveryProperty(int set)
    {
        const bool first = set == 0;
        SetFont(&CNesvikCtrl::SetFontCell, Font(first ? "Liberation Serif" : "Liberation Mono", first ? 12 : 9, 700));
        SetFont(&CNesvikCtrl::SetFontRowHeader, Font(first ? "Liberation Mono" : "Liberation Serif", 9));
        SetFont(&CNesvikCtrl::SetFont1ColumnHeader, Font("Liberation Sans", first ? 12 : 8, 700));
        SetFont(&CNesvikCtrl::SetFont2ColumnHeader, Font("Liberation Serif", first ? 14 : 11));
        const std::uint32_t flip = first ? 0 : 0x303030;
        ctrl->SetColorCellBackground(OleColor{0xE0FFFF ^ flip});
        ctrl->SetColorCellForeground(OleColor{0x0000C0 ^ flip});
        ctrl->SetColorCellBorder(OleColor{0x00A000 ^ flip});
        ctrl->SetColorCellDisabledForeground(OleColor{0xA000A0 ^ flip});
        ctrl->SetColorCellReadOnlyForeground(OleColor{0xC06000 ^ flip});
        ctrl->SetColorColumnHeaderForeground(OleColor{0x6000C0 ^ flip});
        ctrl->SetColorColumnHeaderBackground(OleColor{0xA0E0A0 ^ flip});
        ctrl->SetColorColumnDisabledFore(OleColor{0x0080FF ^ flip});
        ctrl->SetColorRowHeaderForeground(OleColor{0x804000 ^ flip});
        ctrl->SetColorRowHeaderBackground(OleColor{0xF0C0C0 ^ flip});
        ctrl->SetColorRowDisabledFore(OleColor{0x4040FF ^ flip});
        ctrl->SetActionOnBlanks(first ? 0 : 1);
        ctrl->SetMinRows(first ? 2 : 3);
        ctrl->SetMaxRows(first ? 40 : 30);
        ctrl->SetIndexColumnJustification(first ? 0 : 1);
        ctrl->SetIndexColumnMode(2);
    }
    void Fill()
    {
        FillEveryType(6);
        ctrl->TSetTextHeader(1, "Naam@N@F2a");
        ctrl->TSetColumnReadOnly(3, true);
        ctrl->TSetTextIndexColumn(2, "Twee");
        for (std::int16_t r = 1; r <= 3; ++r) {
            ctrl->SetCell(r, 1, platform::Variant(u"Ligger"));
            ctrl->SetCell(r, 2, platform::Variant(std::int32_t(r * 7)));
            ctrl->SetCell(r, 3, platform::Variant(r * 1.25));  // read-only
            ctrl->SetCell(r, 4, platform::Variant(std::int16_t(r % 3)));
            ctrl->SetCell(r, 5, platform::Variant(r % 2 == 0));
        }
    }
};

// Two hosts with the same history: one sets the properties, the other loads what the first saved.
TEST(NesvikLoadedLook, EveryLoadedPropertyIsDrawnAsASetOne)
{
    Host set, loaded;
    const QImage defaultLook = set.Render();
    set.SetEveryProperty(0);
    ASSERT_EQ(loaded.LoadStream(set.SaveStream()), platform::S_OK);
    EXPECT_NE(set.Render(), defaultLook);
    EXPECT_EQ(loaded.Render(), set.Render()) << "loaded into an empty table";
    set.Fill();
    loaded.Fill();
    EXPECT_EQ(loaded.Render(), set.Render()) << "columns added after the load";

    // Loaded again into a table with columns and rows, enabled and disabled.
    set.SetEveryProperty(1);
    ASSERT_EQ(loaded.LoadStream(set.SaveStream()), platform::S_OK);
    EXPECT_EQ(loaded.Render(), set.Render()) << "loaded into a filled table";
    set.ctrl->SetEnabled(false);
    loaded.ctrl->SetEnabled(false);
    set.SetEveryProperty(0);
    ASSERT_EQ(loaded.LoadStream(set.SaveStream()), platform::S_OK);
    EXPECT_EQ(loaded.Render(), set.Render()) << "loaded into a disabled table";
    loaded.ctrl->SetEnabled(true);

    // The limits and the blank action act on the table.
    EXPECT_EQ(loaded.ctrl->TSetNumRows(100), 40);
    EXPECT_EQ(loaded.ctrl->TSetNumRows(0), 2);
    EXPECT_EQ(loaded.ctrl->Engine().GetActionOnBlanks(), 0);
    EXPECT_EQ(loaded.ctrl->GetColor(1), QColor(0xC0, 0, 0));
    EXPECT_EQ(loaded.ctrl->ColumnHeaderStyle().GetStyleColor(0), QColor(0xA0, 0xE0, 0xA0));
}

TEST(NesvikLoadedLook, NewDefaultsInAnOpenWindowAreDrawn)
{
    Host fresh, reset;
    reset.SetEveryProperty(0);
    ASSERT_EQ(reset.ctrl->InitNew(), platform::S_OK);
    fresh.Fill();
    reset.Fill();
    EXPECT_EQ(reset.Render(), fresh.Render());
}

}  // namespace

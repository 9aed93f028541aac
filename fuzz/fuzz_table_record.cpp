// Fuzz target of the table control's record reader: any bytes as clipboard data behind the
// private header (paste) and as a record replayed at a cell (undo and redo records), followed
// by a delete, undo and redo over the table the bytes left behind.
#include "tablectl/engine/CNesvikEngine.h"

#include <cstdint>
#include <string>

namespace {

struct TFuzzClipboard : nesvik::INesvikClipboard {
    std::string block;
    bool Open() override { return true; }
    bool Empty() override { return true; }
    void SetData(const std::string&, const std::string& bytes) override { block = bytes; }
    bool GetData(const std::string&, std::string& bytes) override
    {
        bytes = block;
        return true;
    }
    bool HasFormat(const std::string&) override { return true; }
};

void MakeTable(nesvik::CNesvikEngine& e)
{
    using namespace nesvik;
    e.SetMaxRows(300);
    e.SetMinRows(2);
    e.AddStrCol(0, 1, "s", 5, kJustifyLeft, 12, "d");
    e.AddIntCol(1, 2, "i", 5, kJustifyRight, 1, -5, 5, kOrderIncreasing);
    e.AddDblCol(2, 3, "x", 5, kJustifyRight, 0.5, -1, 1, true, 3, kOrderNone);
    e.AddOptCol(3, 4, "o", 5, kJustifyLeft, 0, {"a", "b", "a"});
    e.AddBlnCol(4, 5, "b", 5, kJustifyLeft, true, "ja", "nee");
    e.GetColumn(2)->SetReadOnly(true);
    e.SetRowCount(4);
    for (int r = 0; r < 4; ++r) {
        e.SetCellString(r, 0, "t" + std::to_string(r));
        e.SetCellInt(r, 1, r);
        e.SetCellDouble(r, 2, r * 0.25);
        e.SetCellOption(r, 3, r % 3);
        e.SetCellBool(r, 4, r % 2 == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int row = data[0] & 7;
    const int column = (data[0] >> 3) & 7;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    TFuzzClipboard clipboard;
    nesvik::CNesvikEngine e;
    e.SetClipboard(&clipboard);
    MakeTable(e);
    clipboard.block = std::string(nesvik::kClipboardFormat) + "\r\n" + bytes;
    e.GotoCell(row % 4, column % 5);
    e.TPaste();

    nesvik::CNesvikEngine r;
    r.SetClipboard(&clipboard);
    MakeTable(r);
    r.ReplayRecord(row, column, bytes.data(), static_cast<std::int32_t>(bytes.size()));

    for (nesvik::CNesvikEngine* t : {&e, &r}) {
        t->TDeleteRegion(0, t->GetNumRows() - 1, 0, t->GetNumColumns() - 1);
        t->TUndo();
        t->TRedo();
        t->TUndo();
        t->TCopyRegion(0, 3, 0, 4);
        t->TPaste();
        t->ValidateTable();
    }
    return 0;
}

// Clipboard transfer of the table engine: a region dump behind the header line of the
// private format, copied to and pasted from the system clipboard.
#include "tablectl/engine/CNesvikEngine.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace nesvik {

namespace {

// Carries table regions over the system clipboard as one string: the format name, CR LF, then the
// record that DumpRegion writes and ReplayRecord reads back. TCopyRegion builds this block, and
// PasteAt checks its first line before replaying the rest at the target cell. While PasteAt runs,
// TPastingScope holds this flag, and ReplayRecord asks IsPasting to refuse place and row lines and
// to leave read-only columns alone. Both directions empty the histories, so neither can be undone.
bool g_pasting = false;  // one flag for every table of the process

// Clears the flag in the destructor, so an early return or an exception in PasteAt cannot leave
// later undo replays refused as pastes. Scopes do not nest: the end of an inner one clears the
// flag for the outer one.
class TPastingScope {
public:
    TPastingScope() { g_pasting = true; }
    ~TPastingScope() { g_pasting = false; }
};

}  // namespace

bool CNesvikEngine::IsPasting()
{
    return g_pasting;
}

bool CNesvikEngine::TCopyRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                                std::int32_t lastColumn)
{
    if (columns_.empty() || numRows_ <= 0)
        return false;
    NormalizeRegion(firstRow, lastRow, firstColumn, lastColumn);

    std::vector<char> block(kRecordBufferSize, '\0');
    const std::string header = std::string(kClipboardFormat) + "\r\n";
    std::memcpy(block.data(), header.data(), header.size());
    const std::int32_t headerSize = static_cast<std::int32_t>(header.size());
    std::int32_t written = 0;
    // The header takes its share of the room, so header and dump together stay within the block;
    // written counts the dump's bytes alone.
    DumpRegion(firstRow, lastRow, firstColumn, lastColumn, block.data() + headerSize,
               kRecordBufferSize - headerSize, written);

    bool ok = false;
    if (!clipboard_->Open()) {
        ShowMessageFor("Cannot open the Clipboard", kMessageWarning);
    } else if (!clipboard_->Empty()) {
        ShowMessageFor("Cannot empty the Clipboard", kMessageWarning);
        clipboard_->Close();
    } else {
        clipboard_->SetData(kClipboardFormat, std::string(block.data(), std::size_t(headerSize + written)));
        ok = clipboard_->Close();
    }
    EmptyHistories();
    CloseRegionCommand();
    if (ok)
        FireChange(TChange::Copied);
    return ok;
}

bool CNesvikEngine::TPaste()
{
    if (regionSelected_)
        return false;
    return PasteAt(curRow_, curColumn_);
}

bool CNesvikEngine::PasteAt(std::int32_t row, std::int32_t column)
{
    const TPastingScope pasting;
    events_->BeforePaste(row, column);
    EndEdit(false);

    bool ok = false;
    std::string data;
    if (!clipboard_->Open()) {
        ShowMessageFor("Cannot open the Clipboard", kMessageWarning);
    } else if (clipboard_->GetData(kClipboardFormat, data)) {
        // At most one byte less than a block, as a block always ends in a zero byte.
        data.resize(std::min<std::size_t>(data.size(), kRecordBufferSize - 1));
        ok = clipboard_->Close();
    } else {
        clipboard_->Close();
    }
    if (ok) {
        const std::string_view text(data);
        const std::size_t lineEnd = text.find("\r\n");
        ok = lineEnd != std::string_view::npos && text.substr(0, lineEnd) == kClipboardFormat;
        if (ok) {
            const std::string_view dump = text.substr(lineEnd + 2);
            ok = ReplayRecord(row, column, dump.data(), static_cast<std::int32_t>(dump.size()));
        }
    }

    EmptyHistories();
    events_->AfterPaste(row, column);
    FireButtonStates();
    // A replay can fail after it has stored some cells, so PasteFailed does not mean an unchanged
    // table.
    FireChange(ok ? TChange::Pasted : TChange::PasteFailed);
    return ok;
}

}  // namespace nesvik

// Codes and fixed sizes of the table control's engine: column types, orders, justification,
// change codes, check errors, message kinds, action codes and the record and clipboard sizes.
#pragma once

#include <cstdint>

namespace nesvik {

// Column type codes (also the type digit of a record's cell line).
enum class TColumnType : std::int32_t { Text = 0, Int = 1, Double = 2, Option = 3, Bool = 4 };

// Order codes of integer and real columns.
constexpr std::int32_t kOrderNone = 0;
constexpr std::int32_t kOrderIncreasing = 1;
constexpr std::int32_t kOrderStrictlyIncreasing = 2;
constexpr std::int32_t kOrderDecreasing = 3;
constexpr std::int32_t kOrderStrictlyDecreasing = 4;

// Justification codes.
constexpr std::int32_t kJustifyLeft = 0;
constexpr std::int32_t kJustifyCentre = 1;
constexpr std::int32_t kJustifyRight = 2;

// Codes of the Change event.
enum class TChange : std::int32_t {
    CellEdited = 0,      // an editor's value was stored, or an option was chosen
    RowsDeleted = 1,
    RowsAppended = 2,    // inserted at or beyond the last row
    RowsInserted = 3,    // inserted before an existing row
    ColumnDeleted = 4,
    ColumnAppended = 5,
    ColumnInserted = 6,
    Undone = 7,
    Redone = 8,
    Cut = 9,
    Copied = 10,
    Pasted = 11,
    PasteFailed = 12,    // the paste failed or was only partly applied
    CellDeleted = 13,    // TDelete without a selection
    RegionDeleted = 14,  // TDelete of the selected region
};

// Check errors of blank processing and validation.
constexpr std::int32_t kErrorNone = 0;
constexpr std::int32_t kErrorBlank = 5;
constexpr std::int32_t kErrorRange = 6;  // 1 .. 4 are the order codes that failed

// Actions on blanks (property ActionOnBlanks).
constexpr std::int32_t kBlanksFillDefault = 0;
constexpr std::int32_t kBlanksDeleteRow = 1;
constexpr std::int32_t kBlanksReport = 2;

// Message kinds: the prefix put in front of a message.
constexpr std::int32_t kMessagePlain = 0;
constexpr std::int32_t kMessageWarning = 1;
constexpr std::int32_t kMessageError = 2;
constexpr std::int32_t kMessageAssertion = 3;

// Engine defaults.
constexpr std::int32_t kDefaultMaxRows = 10000;
constexpr std::int32_t kDefaultActionOnBlanks = kBlanksReport;
constexpr const char* kDefaultDialogCaption = "Nesvik Dialog";

// Record buffers and the clipboard block, in bytes.
constexpr std::int32_t kRecordBufferSize = 30000;
constexpr const char* kClipboardFormat = "NESVIK CLIPBOARD TABLE DATA";

// Texts of cells: the longest cell text a record carries, and its shortened form.
constexpr std::int32_t kCellTextLimit = 255;  // texts of this many bytes or more are shortened
constexpr std::int32_t kCellTextKeep = 250;   // ... to at most this many bytes and "****"
constexpr std::int32_t kMaxTextDataSize = 256;

// Host-button entries: two sets of 13, the commands of indexes 0 .. 9.
constexpr std::int32_t kHostButtonCount = 13;
enum class THostCommand : std::int32_t {
    Accept = 0, Cancel = 1, Fill = 2, InsertCurrentRow = 3, Delete = 4,
    Undo = 5, Redo = 6, Cut = 7, Copy = 8, Paste = 9,
};

// Action codes of the dispatcher (DoAction).
constexpr std::int32_t ACT_TOGGLE_BOOLEAN = 603;
constexpr std::int32_t ACT_INPUT_CLICK = 604;
constexpr std::int32_t ACT_INPUT_OPEN = 605;
constexpr std::int32_t ACT_INPUT_CHAR = 606;
constexpr std::int32_t ACT_INPUT_END = 607;
constexpr std::int32_t ACT_INPUT_CANCEL = 608;
constexpr std::int32_t ACT_MOVE_LEFT = 609;
constexpr std::int32_t ACT_MOVE_RIGHT = 610;
constexpr std::int32_t ACT_MOVE_UP = 611;
constexpr std::int32_t ACT_MOVE_DOWN = 612;
constexpr std::int32_t ACT_PAGE_UP = 613;
constexpr std::int32_t ACT_PAGE_DOWN = 614;
constexpr std::int32_t ACT_FIRST_ROW = 615;
constexpr std::int32_t ACT_LAST_ROW = 616;
constexpr std::int32_t ACT_FIRST_CELL = 617;
constexpr std::int32_t ACT_LAST_CELL = 618;
constexpr std::int32_t ACT_GOTO_VISIBLE_CELL = 619;
constexpr std::int32_t ACT_QUERY_INPUT_VALID = 620;
constexpr std::int32_t ACT_STORE_INPUT = 621;
constexpr std::int32_t ACT_STORE_OPTION = 622;
constexpr std::int32_t ACT_INPUT_DELETE = 623;
constexpr std::int32_t ACT_SCROLL_ROWS = 624;
constexpr std::int32_t ACT_SCROLL_COLUMNS = 625;
constexpr std::int32_t ACT_ROWSEL_START = 626;
constexpr std::int32_t ACT_ROWSEL_EXTEND = 627;
constexpr std::int32_t ACT_REGION_START = 628;
constexpr std::int32_t ACT_REGION_EXTEND = 629;
constexpr std::int32_t ACT_GET_REGION_START = 630;
constexpr std::int32_t ACT_GET_REGION_END = 631;
constexpr std::int32_t ACT_SET_REGION_SELECTED = 632;
constexpr std::int32_t ACT_GET_REGION_SELECTED = 633;
constexpr std::int32_t ACT_SHOW_CURSOR = 634;
constexpr std::int32_t ACT_HIDE_CURSOR = 635;
constexpr std::int32_t ACT_PAINT_REGION = 636;
constexpr std::int32_t ACT_DELETE = 637;
constexpr std::int32_t ACT_CUT = 638;
constexpr std::int32_t ACT_COPY = 639;
constexpr std::int32_t ACT_PASTE = 640;
constexpr std::int32_t ACT_QUERY_READ_ONLY = 641;
constexpr std::int32_t ACT_QUERY_LAST_COLUMN = 642;
constexpr std::int32_t ACT_NEXT_WRITABLE_CELL = 643;
constexpr std::int32_t ACT_FIRST_COLUMN = 644;
constexpr std::int32_t ACT_LAST_COLUMN = 645;
constexpr std::int32_t ACT_TOP = 646;
constexpr std::int32_t ACT_BOTTOM = 647;
constexpr std::int32_t kFirstAction = ACT_TOGGLE_BOOLEAN;
constexpr std::int32_t kLastAction = ACT_BOTTOM;

// Visible coordinates passed with the selection and goto actions: offsets from the top row and
// the left column of the visible window.
struct TVisibleCell {
    std::int32_t column = 0;
    std::int32_t row = 0;
};

}  // namespace nesvik

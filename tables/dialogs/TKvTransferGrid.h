// Copies a rectangular region of cell texts to the clipboard as TAB-separated lines ending with
// CR LF (optionally after a line of headings), and reads clipboard text back into a region. The
// owner supplies headings and cell texts and receives parsed cells through four events.
#pragma once

#include "library/KvError.h"

#include <QString>

#include <functional>

class EKvTransferGridError : public EKvError {
    using EKvError::EKvError;
};

enum class TColumnProperty : unsigned { cpReadOnly = 1u << 0, cpSelected = 1u << 1 };
using TColumnProperties = unsigned;  // a set of TColumnProperty bits

class TKvTransferGrid {
public:
    // Characters a paste reads at most; a longer text is refused.
    static constexpr int kMaxPasteLength = 127999;

    using THeaderRequestEvent = std::function<void(TKvTransferGrid& sender, int col, QString& heading)>;
    using TCellValueRequestEvent = std::function<void(TKvTransferGrid& sender, int row, int col, QString& value)>;
    using TCellValueUpdateEvent = std::function<void(TKvTransferGrid& sender, int row, int col, const QString& value)>;
    using TColumnPropertiesRequestEvent =
        std::function<void(TKvTransferGrid& sender, int col, TColumnProperties& properties)>;

    THeaderRequestEvent OnHeaderRequest;
    TCellValueRequestEvent OnCellValueRequest;
    TCellValueUpdateEvent OnCellValueUpdate;
    TColumnPropertiesRequestEvent OnColumnPropertiesRequest;

    int RowCount = 0;
    int ColumnCount = 0;
    int RowStart = 0;
    int RowEnd = 0;
    int ColumnStart = 0;
    int ColumnEnd = 0;
    bool UseRegion = false;
    bool IncludeHeaders = true;

    // Writes the region (the whole table without one) to the clipboard.
    void CopyToClipboard();
    // Reads the clipboard text into the region that starts at (RowStart, ColumnStart); with
    // indexColumnInPaste each line loses its first field. Raises EKvTransferGridError for a text
    // longer than kMaxPasteLength; the owner's update handler may raise as well.
    void CopyFromClipboard(bool indexColumnInPaste);

    // The text CopyToClipboard writes.
    QString CopyText();
    // Distributes a text as CopyFromClipboard does.
    void PasteText(const QString& text, bool indexColumnInPaste);

    void DetermineRegion(int& firstRow, int& lastRow, int& firstCol, int& lastCol) const;
    void DetermineLocation(int& row, int& col) const;

    QString DoHeaderRequest(int col);
    QString DoCellValueRequest(int row, int col);
    void DoCellValueUpdate(int row, int col, const QString& value);
    TColumnProperties DoColumnPropertiesRequest(int col);
};

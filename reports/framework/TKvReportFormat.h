// Table formats of a report: columns in millimetres with justification, shading and box
// lines, overrides of single header cells and merges of header cells; the format list finds
// them by identifier.
#pragma once

#include "library/TKvList.h"
#include "reports/engine/ReportTabTypes.h"

#include <vector>

class QFont;

using report::TPrintJustify;
using report::pjBlock;
using report::pjCenter;
using report::pjLeft;
using report::pjRight;

enum TReportTableGridLineStyle { rgNone = 0, rgAll = 1, rgVertical = 2, rgHorizontal = 3 };

// Position value meaning "directly after the previous column".
inline constexpr double kTabPositionAfterPrevious = report::kTabAfterPrevious;

// One column, in millimetres.
struct TTabFormat {
    double Position = 0.0;  // left edge from the left margin, or kTabPositionAfterPrevious
    double Width = 10.0;
    double Margin = 1.0;  // inner margin on each side
    TPrintJustify JustifyHeader = pjLeft;
    TPrintJustify JustifyRow = pjLeft;
    unsigned char HeaderShade = 0;
    unsigned char ColumnShade = 0;
    int BoxLines = 0;  // edges of the column's header cells
};

// Override of one header cell; Column counts the header line's cells after merging.
struct TTabSpecialFormat {
    int Row = 0;
    int Column = 0;
    unsigned char BoxLines = report::blAll;
    TPrintJustify Justify = pjLeft;
};

// One header cell spanning columns and header lines (inclusive, from 0).
struct THeaderColumnMerge {
    int FirstColumn = 0;
    int LastColumn = 0;
    int FirstRow = 0;
    int LastRow = 0;
    TPrintJustify JustifyHeader = pjLeft;
};

// One header cell of one header line, computed by DetermineMergedColumns.
struct TMergedColumn {
    int FirstColumn = 0;
    int LastColumn = 0;
    int FirstRow = 0;
    int LastRow = 0;
    TTabFormat TabFormat;
};

class TKvReportFormat : public TKvObject {
public:
    QString Id;
    bool HeaderBoxed = true;
    bool RowBoxed = true;
    TReportTableGridLineStyle GridLineStyle = rgAll;
    // Carried and copied only: the renderer takes its fonts from its own settings.
    const QFont* TitleFont = nullptr;
    const QFont* HeaderFont = nullptr;
    const QFont* BodyFont = nullptr;

    int TabCount() const { return int(FTabFormats.size()); }
    // New columns: position 0, width 10, margin 1, left, no shade, no box lines.
    void SetTabCount(int count);
    void AddTabFormat(double position, double width, double margin, TPrintJustify justifyHeader,
                      TPrintJustify justifyRow, unsigned char headerShade, unsigned char columnShade);
    const TTabFormat& TabFormats(int index) const { return FTabFormats.at(size_t(index)); }
    void SetTabFormats(int index, const TTabFormat& column) { FTabFormats.at(size_t(index)) = column; }

    int TabSpecialCount() const { return int(FTabSpecialFormats.size()); }
    // New entries: row 0, column 0, all box lines, left.
    void SetTabSpecialCount(int count) { FTabSpecialFormats.resize(size_t(std::max(0, count))); }
    TTabSpecialFormat& TabSpecialFormats(int index) { return FTabSpecialFormats.at(size_t(index)); }
    const TTabSpecialFormat& TabSpecialFormats(int index) const { return FTabSpecialFormats.at(size_t(index)); }

    int HeaderColumnMergeCount() const { return int(FHeaderColumnMerges.size()); }
    void SetHeaderColumnMergeCount(int count) { FHeaderColumnMerges.resize(size_t(std::max(0, count))); }
    THeaderColumnMerge& HeaderColumnMerges(int index) { return FHeaderColumnMerges.at(size_t(index)); }
    const THeaderColumnMerge& HeaderColumnMerges(int index) const { return FHeaderColumnMerges.at(size_t(index)); }

    int MergedColumnCount() const { return int(FMergedColumns.size()); }
    const TMergedColumn& MergedColumn(int index) const { return FMergedColumns.at(size_t(index)); }

    // Copies everything but the computed merged columns when source is a format.
    void Assign(const TKvObject& source) override;
    // The header cells of one header line: the merges covering the row, then every column
    // they do not cover, sorted by first column. Overlapping cells raise EReportFormatError.
    void DetermineMergedColumns(int headerRow);
    void SortMergedColumns();

private:
    std::vector<TTabFormat> FTabFormats;
    std::vector<TTabSpecialFormat> FTabSpecialFormats;
    std::vector<THeaderColumnMerge> FHeaderColumnMerges;
    std::vector<TMergedColumn> FMergedColumns;
};

class TKvReportFormatList : public TKvList {
public:
    void AddCopy(int sourceIndex) override;
    void InsertCopy(int index) override;
    TKvReportFormat* ReportFormat(int index) const { return static_cast<TKvReportFormat*>(GetDObject(index)); }
    // The first format whose Id equals id in any letter case.
    bool FindReportFormat(const QString& id, TKvReportFormat*& format) const;
};

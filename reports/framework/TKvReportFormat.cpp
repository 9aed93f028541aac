// Table formats of a report and their header-cell merging.
#include "reports/framework/TKvReportFormat.h"

#include "reports/framework/ReportErrors.h"
#include "reports/framework/ReportListCopy.h"

#include <utility>

// Holds the column layout of a report table and works out which header cells one header line
// shows. Columns and merges are set first; DetermineMergedColumns then combines them for a single
// row into FMergedColumns. That result covers one header line at a time and does not follow later
// changes, so it has to be computed again for each line and after an edit of columns or merges.
// The list class below copies formats through Assign and finds them by Id.
void TKvReportFormat::SetTabCount(int count)
{
    // Shrinking drops columns from the right; growing keeps the existing ones. A negative count
    // empties the table.
    FTabFormats.resize(size_t(std::max(0, count)));
}

void TKvReportFormat::AddTabFormat(double position, double width, double margin, TPrintJustify justifyHeader,
                                   TPrintJustify justifyRow, unsigned char headerShade, unsigned char columnShade)
{
    // The last value is BoxLines: a column added here has none until SetTabFormats sets them.
    FTabFormats.push_back(TTabFormat{position, width, margin, justifyHeader, justifyRow, headerShade, columnShade, 0});
}

void TKvReportFormat::Assign(const TKvObject& source)
{
    // The cast gives null for another kind of object, and the format then stays as it was.
    const auto* format = dynamic_cast<const TKvReportFormat*>(&source);
    if (!format)
        return;
    Id = format->Id;
    FTabFormats = format->FTabFormats;
    FTabSpecialFormats = format->FTabSpecialFormats;
    FHeaderColumnMerges = format->FHeaderColumnMerges;
    HeaderBoxed = format->HeaderBoxed;
    RowBoxed = format->RowBoxed;
    GridLineStyle = format->GridLineStyle;
    // Only the font pointers are copied, so both formats refer to the same QFont objects.
    TitleFont = format->TitleFont;
    HeaderFont = format->HeaderFont;
    BodyFont = format->BodyFont;
}

// With four columns and one merge of columns 1 to 2 on row 0, row 0 gives the cells 0, 1-2 and 3,
// while row 1 gives four single cells.
void TKvReportFormat::DetermineMergedColumns(int headerRow)
{
    FMergedColumns.clear();
    for (const THeaderColumnMerge& merge : FHeaderColumnMerges) {
        if (merge.FirstRow > headerRow || headerRow > merge.LastRow)
            continue;
        TMergedColumn cell{merge.FirstColumn, merge.LastColumn, merge.FirstRow, merge.LastRow, {}};
        // A merge takes width, margin and shade from its first column; if that column does not
        // exist, the TTabFormat defaults stay.
        if (merge.FirstColumn >= 0 && merge.FirstColumn < TabCount())
            cell.TabFormat = FTabFormats[size_t(merge.FirstColumn)];
        cell.TabFormat.JustifyHeader = merge.JustifyHeader;
        FMergedColumns.push_back(cell);
    }
    SortMergedColumns();
    std::vector<bool> covered(FTabFormats.size(), false);
    // Both ends are limited to the existing columns, so a merge may reach past the table without
    // indexing outside covered.
    for (const TMergedColumn& cell : FMergedColumns)
        for (int c = std::max(0, cell.FirstColumn); c <= cell.LastColumn && c < TabCount(); ++c)
            covered[size_t(c)] = true;
    for (int c = 0; c < TabCount(); ++c)
        if (!covered[size_t(c)])
            FMergedColumns.push_back(TMergedColumn{c, c, 0, 0, FTabFormats[size_t(c)]});
    // The single cells were appended behind the merges; sorting again puts them in their places
    // between them.
    SortMergedColumns();
}

void TKvReportFormat::SortMergedColumns()
{
    // Equal first columns end up as neighbours, so the check below sees them too. Cells 0-1 and
    // 2-3 pass, 0-2 and 2-3 throw.
    for (size_t i = 0; i < FMergedColumns.size(); ++i)
        for (size_t j = i + 1; j < FMergedColumns.size(); ++j)
            if (FMergedColumns[j].FirstColumn < FMergedColumns[i].FirstColumn)
                std::swap(FMergedColumns[i], FMergedColumns[j]);
    // Sorted by first column, two cells overlap whenever one ends at or after the next's start.
    for (size_t i = 0; i + 1 < FMergedColumns.size(); ++i)
        if (FMergedColumns[i].LastColumn >= FMergedColumns[i + 1].FirstColumn)
            throw EReportFormatError(QStringLiteral("Overlapping merged columns in ReportFormat"));
}

void TKvReportFormatList::AddCopy(int sourceIndex)
{
    ReportListAddCopy<TKvReportFormat>(*this, sourceIndex,
                                       [](TKvReportFormat& to, const TKvReportFormat& from) { to.Assign(from); });
}

void TKvReportFormatList::InsertCopy(int index)
{
    ReportListInsertCopy<TKvReportFormat>(*this, index,
                                          [](TKvReportFormat& to, const TKvReportFormat& from) { to.Assign(from); });
}

bool TKvReportFormatList::FindReportFormat(const QString& id, TKvReportFormat*& format) const
{
    for (int i = 0; i < Count(); ++i)
        if (ReportFormat(i)->Id.compare(id, Qt::CaseInsensitive) == 0) {
            format = ReportFormat(i);
            return true;
        }
    // A failed search also clears the caller's pointer, so no earlier result lingers in it.
    format = nullptr;
    return false;
}

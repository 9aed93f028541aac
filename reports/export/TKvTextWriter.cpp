// Plain-text writer of report pages.
#include "reports/export/TKvTextWriter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

TKvTextWriter::TKvTextWriter(const QString& fileName) : FFile(fileName) {}

void TKvTextWriter::BeginPage(double, double)
{
    if (FInPage)
        EndPage();
    FInPage = true;
    FPages.emplace_back();
}

void TKvTextWriter::Text(double x, double top, const QString& text, const TKvExportFont& font, TKvTextAnchor anchor)
{
    if (!FInPage)
        throw std::logic_error("text output outside a page");
    if (!std::isfinite(x) || !std::isfinite(top) || std::abs(x) > 1000 || std::abs(top) > 1000)
        return;  // off any page
    QString line = text;
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (line.trimmed().isEmpty())
        return;
    // The anchor keeps its column: right-aligned numbers stay aligned on the character grid.
    const int n = static_cast<int>(line.size());
    const int at = static_cast<int>(std::lround(x * kCharsPerInch));
    int column = anchor == TKvTextAnchor::Left ? at : anchor == TKvTextAnchor::Right ? at - n : at - n / 2;
    // Blanks that pad a formatted field are no text: they neither push nor wipe a neighbour.
    qsizetype lead = 0;
    while (line[lead].isSpace())
        ++lead;
    column += static_cast<int>(lead);
    FPages.back().runs.push_back({top, column, line.trimmed()});
}

void TKvTextWriter::EndPage()
{
    if (!FInPage)
        throw std::logic_error("text output outside a page");
    FInPage = false;
}

int TKvTextWriter::FreeColumn(const QString& line, int column, int length)
{
    // A text that would cover or touch what its row already holds goes after it, one blank apart:
    // a label and its value can lie closer than the character grid, and neither may lose letters.
    for (;;) {
        int last = -1;
        for (int i = std::max(0, column - 1); i < std::min(int(line.size()), column + length); ++i)
            if (line[i] != QLatin1Char(' '))
                last = i;
        if (last < 0)
            return column;
        column = last + 2;
    }
}

double TKvTextWriter::LinePitch() const
{
    // The most frequent distance between two successive tops is the height of a text line (a
    // table row); a tie goes to the smaller distance. Distances are counted in thousandths of an
    // inch.
    std::vector<long> gaps;
    for (const TPage& page : FPages)
        for (size_t i = 1; i < page.runs.size(); ++i) {
            const double gap = page.runs[i].top - page.runs[i - 1].top;
            if (gap > kSameTop)
                gaps.push_back(std::lround(gap * 1000));
        }
    std::sort(gaps.begin(), gaps.end());
    long best = 0;
    size_t bestCount = 0;
    for (size_t i = 0; i < gaps.size();) {
        size_t j = i;
        while (j < gaps.size() && gaps[j] == gaps[i])
            ++j;
        if (gaps[i] > 0 && j - i > bestCount)
            best = gaps[i], bestCount = j - i;
        i = j;
    }
    return best > 0 ? best / 1000.0 : 1.0 / kDefaultLinesPerInch;
}

void TKvTextWriter::Finish()
{
    if (FFinished)
        return;
    if (FInPage)
        EndPage();
    int margin = INT_MAX;
    for (const TPage& page : FPages)
        for (const TRun& run : page.runs)
            margin = std::min(margin, run.column);
    for (TPage& page : FPages)
        std::stable_sort(page.runs.begin(), page.runs.end(), [](const TRun& a, const TRun& b) { return a.top < b.top; });
    const double pitch = LinePitch();

    for (size_t p = 0; p < FPages.size(); ++p) {
        const std::vector<TRun>& runs = FPages[p].runs;
        // Rows from the text tops: the next top goes as many rows down as it lies line pitches
        // below the previous one, and never shares its row.
        std::vector<QString> rows;
        int lastRow = -1;
        double lastTop = 0;
        for (const TRun& run : runs) {
            if (lastRow < 0)
                lastRow = 0;
            else if (std::abs(run.top - lastTop) > kSameTop)
                lastRow += std::max(1, static_cast<int>(std::lround((run.top - lastTop) / pitch)));
            lastTop = run.top;
            const size_t index = static_cast<size_t>(lastRow);
            if (rows.size() <= index)
                rows.resize(index + 1);
            QString& line = rows[index];
            const int column = FreeColumn(line, run.column - margin, int(run.text.size()));
            if (line.size() < column + run.text.size())
                line = line.leftJustified(column + static_cast<int>(run.text.size()), QLatin1Char(' '));
            line.replace(column, run.text.size(), run.text);
        }
        std::string out;
        for (const QString& row : rows) {
            out += row.trimmed().isEmpty() ? std::string() : row.toUtf8().toStdString();
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += '\n';
        }
        if (p + 1 < FPages.size())
            out += '\f';
        FFile.Write(out);
    }
    FFile.Commit();
    FFinished = true;
}

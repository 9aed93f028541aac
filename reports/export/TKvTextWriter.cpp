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

    for (size_t p = 0; p < FPages.size(); ++p) {
        std::vector<TRun>& runs = FPages[p].runs;
        std::stable_sort(runs.begin(), runs.end(), [](const TRun& a, const TRun& b) { return a.top < b.top; });
        // Rows from the text tops; two different tops never share a row.
        std::vector<QString> rows;
        int firstRow = 0, lastRow = -1;
        double lastTop = 0;
        for (const TRun& run : runs) {
            int row = static_cast<int>(std::lround(run.top * kLinesPerInch));
            if (lastRow < 0)
                firstRow = lastRow = row;
            else if (std::abs(run.top - lastTop) > 1e-6)
                lastRow = std::max(row, lastRow + 1);
            lastTop = run.top;
            const size_t index = static_cast<size_t>(lastRow - firstRow);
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

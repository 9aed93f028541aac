// Table columns sized to their content: numbers stay whole, the table stays within the body.
#include "reports/framework/TKvReportDataModule.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A number as the tables write them: [-+]digits[(.|,)digits][(E|e)[-+]digits], blanks around.
bool IsNumber(QStringView cell)
{
    cell = cell.trimmed();
    const qsizetype n = cell.size();
    qsizetype i = 0;
    const auto sign = [&] {
        if (i < n && (cell[i] == u'-' || cell[i] == u'+'))
            ++i;
    };
    // Skips digits; false when there is none.
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < n && cell[i] >= u'0' && cell[i] <= u'9')
            ++i;
        return i > from;
    };
    sign();
    if (!digits())
        return false;
    if (i < n && (cell[i] == u'.' || cell[i] == u',')) {
        ++i;
        digits();
    }
    if (i < n && (cell[i] == u'E' || cell[i] == u'e')) {
        ++i;
        sign();
        if (!digits())
            return false;
    }
    return i == n;
}

// Millimetres rounded up to the next half millimetre.
double HalfMMUp(double mm)
{
    return std::ceil(mm * 2 - 1e-9) / 2;
}

// The narrowest a text column becomes: room for a few characters and the ellipsis.
constexpr double kMinTextColumnMM = 12;

}  // namespace

void TKvReportDataModule::FitTableColumns(const QString& formatId, const QStringList& lines)
{
    TKvReportFormat* format = nullptr;
    if (!ReportFormatList || !ReportFormatList->FindReportFormat(formatId, format) || format->TabCount() == 0)
        return;
    const int n = format->TabCount();
    std::vector<double>& own = FFormatWidths[formatId];
    if (int(own.size()) != n) {
        own.clear();
        for (int j = 0; j < n; ++j)
            own.push_back(format->TabFormats(j).Width);
    }
    std::vector<double> numberNeed(size_t(n), 0), textNeed(size_t(n), 0);
    for (const QString& line : lines) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        for (int j = 1; j < cells.size() && j - 1 < n; ++j) {
            const QString cell = cells[j].trimmed();
            if (cell.isEmpty())
                continue;
            const double need = Inch2MM(FCachedMeasurer->TextWidth(cell, FontContent)) + 2 * format->TabFormats(j - 1).Margin;
            double& slot = (IsNumber(cell) ? numberNeed : textNeed)[size_t(j - 1)];
            slot = std::max(slot, need);
        }
    }
    std::vector<double> width = own;
    for (int j = 0; j < n; ++j)
        if (numberNeed[size_t(j)] > width[size_t(j)])
            width[size_t(j)] = HalfMMUp(numberNeed[size_t(j)]);
    const double first = format->TabFormats(0).Position;
    const double start = first == kTabPositionAfterPrevious ? 0.0 : first;
    auto excess = [&] { return start + std::accumulate(width.begin(), width.end(), 0.0) - Inch2MM(FPageBodyWidthInch); };
    // Text columns give up room from the right, first down to their own texts, then further.
    for (int pass = 0; pass < 2; ++pass)
        for (int j = n - 1; j >= 0 && excess() > 1e-9; --j) {
            if (numberNeed[size_t(j)] > 0)
                continue;
            const double floor = pass == 0 ? std::max(kMinTextColumnMM, HalfMMUp(textNeed[size_t(j)])) : kMinTextColumnMM;
            const double give = std::min(excess(), width[size_t(j)] - floor);
            if (give > 0)
                width[size_t(j)] -= give;
        }
    // Numbers that still reach past the body: the page must be wider, with room for the texts too.
    if (excess() > 1e-9) {
        double whole = start;
        for (int j = 0; j < n; ++j)
            whole += numberNeed[size_t(j)] > 0 ? width[size_t(j)]
                                               : std::max(kMinTextColumnMM, std::min(own[size_t(j)], HalfMMUp(textNeed[size_t(j)])));
        FNeedBodyWidthMM = std::max(FNeedBodyWidthMM, whole);
    }
    for (int j = 0; j < n; ++j) {
        TTabFormat column = format->TabFormats(j);
        column.Width = width[size_t(j)];
        format->SetTabFormats(j, column);
    }
}

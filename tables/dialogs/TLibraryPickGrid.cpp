// Name grid of the library pick dialogs.
#include "tables/dialogs/TLibraryPickGrid.h"

#include "platform/core/DataSet.h"

#include <QHeaderView>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

// Lists the names of a data set's records in one column and keeps the current row and the current
// record in step. Row r stands for record r + 1, because record numbers start at 1. Fill builds
// the rows and ends with ShowCurrentRecord, while a row change by the user goes through
// CurrentRowChanged, which moves the record and then signals it. FFilling blocks that second path
// while the code itself changes rows. The free functions at the end turn field values into text
// and text into bounded numbers.
TLibraryPickGrid::TLibraryPickGrid(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { CurrentRowChanged(row); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit RecordDoubleClicked(); });
}

void TLibraryPickGrid::SetColumnTitle(const QString& title)
{
    setHorizontalHeaderLabels({title});
}

void TLibraryPickGrid::Fill(platform::DataSet* dataSet)
{
    // Clearing and resizing the table can change the current cell; without the flag that would
    // move the data set's record during the fill.
    FFilling = true;
    FDataSet = dataSet != nullptr && dataSet->active() ? dataSet : nullptr;
    const int rows = FDataSet != nullptr ? FDataSet->recordCount() : 0;
    clearContents();
    setRowCount(rows);
    int widest = 0;
    for (int r = 0; r < rows; ++r) {
        QString name = FDataSet->valueAt(r + 1, u"Name").toString();
        if (DisplayText)
            name = DisplayText(name);
        // The width is measured after DisplayText, since the shown text has to fit and not the
        // stored one.
        widest = std::max(widest, fontMetrics().horizontalAdvance(name));
        setItem(r, 0, new QTableWidgetItem(name));
    }
    FitNames(widest);
    FFilling = false;
    ShowCurrentRecord();
}

void TLibraryPickGrid::FitNames(int widest)
{
    // The column is never narrower than the longest name; the grid asks for room to show it whole
    // (up to most of the screen; beyond that it scrolls sideways).
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    const int column = widest + margin;
    horizontalHeader()->setMinimumSectionSize(column);
    int room = column + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // On a screen with 1920 usable pixels the grid asks for at most 1440.
    if (const QScreen* s = screen())
        room = std::min(room, s->availableGeometry().width() * 3 / 4);
    setMinimumWidth(room);
}

void TLibraryPickGrid::ShowCurrentRecord()
{
    FFilling = true;
    // Record 1 is row 0. Without a data set the row is -1, which clears the current cell below.
    const int row = FDataSet != nullptr ? FDataSet->recNo() - 1 : -1;
    if (row >= 0 && row < rowCount()) {
        setCurrentCell(row, 0);
        scrollToItem(item(row, 0));
    } else {
        setCurrentCell(-1, -1);
    }
    FFilling = false;
}

void TLibraryPickGrid::CurrentRowChanged(int row)
{
    if (FFilling || FDataSet == nullptr || !FDataSet->active() || row < 0 || row >= FDataSet->recordCount())
        return;
    // A record that is already current is not moved to again, but RecordChanged is still emitted.
    if (row + 1 != FDataSet->recNo())
        FDataSet->moveTo(row + 1);
    emit RecordChanged();
}

QString LibraryFieldText(const platform::DataSet* dataSet, QStringView field)
{
    if (dataSet == nullptr || !dataSet->active())
        return {};
    const QVariant v = dataSet->value(field);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        // Seventeen significant digits are enough to read the same double back, at the price of
        // texts such as 0.10000000000000001 for 0.1.
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

double LibraryFieldNumber(const QString& text, double min, double max)
{
    bool ok = false;
    double v = text.trimmed().toDouble(&ok);
    // NaN has to be caught here because the clamp would let it through. The 0 is clamped as well,
    // so unreadable text with a minimum of 1 gives 1.
    if (!ok || std::isnan(v))
        v = 0.0;
    // The clamp requires that min is not greater than max.
    return std::clamp(v, min, max);
}

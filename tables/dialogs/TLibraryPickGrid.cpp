// Name grid of the library pick dialogs.
#include "tables/dialogs/TLibraryPickGrid.h"

#include "platform/core/DataSet.h"

#include <QHeaderView>

#include <algorithm>
#include <cmath>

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
    FFilling = true;
    FDataSet = dataSet != nullptr && dataSet->active() ? dataSet : nullptr;
    const int rows = FDataSet != nullptr ? FDataSet->recordCount() : 0;
    clearContents();
    setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        QString name = FDataSet->valueAt(r + 1, u"Name").toString();
        if (DisplayText)
            name = DisplayText(name);
        setItem(r, 0, new QTableWidgetItem(name));
    }
    FFilling = false;
    ShowCurrentRecord();
}

void TLibraryPickGrid::ShowCurrentRecord()
{
    FFilling = true;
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
    if (!ok || std::isnan(v))
        v = 0.0;
    return std::clamp(v, min, max);
}

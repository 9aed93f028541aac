// The name grid of the library pick dialogs (one read-only column over a library data set in its
// index order) and the conversions between record fields and the dialogs' hidden field edits.
#pragma once

#include <QTableWidget>

#include <functional>

namespace platform {
class DataSet;
}

class TLibraryPickGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TLibraryPickGrid(QWidget* parent = nullptr);

    void SetColumnTitle(const QString& title);
    // How a stored name is shown; as stored when empty.
    std::function<QString(const QString&)> DisplayText;

    // One row per record of the data set (none when it is nullptr or closed), the current row on
    // its current record. The grid keeps the data set until the next Fill.
    void Fill(platform::DataSet* dataSet);
    // Puts the current row on the data set's current record without moving the record.
    void ShowCurrentRecord();
    platform::DataSet* DataSet() const { return FDataSet; }

protected:
    // Typed text does not move the current record.
    void keyboardSearch(const QString&) override {}

signals:
    // The user moved to another row and the data set's current record followed.
    void RecordChanged();
    void RecordDoubleClicked();

private:
    void CurrentRowChanged(int row);
    void FitNames(int widest);

    platform::DataSet* FDataSet = nullptr;
    bool FFilling = false;
};

// The text a data-bound edit shows for a field of the current record: blank for an empty field or
// no record; numbers with all their digits and '.'.
QString LibraryFieldText(const platform::DataSet* dataSet, QStringView field);
// A number from such a text: 0 when it does not read, then clamped to min .. max.
double LibraryFieldNumber(const QString& text, double min, double max);

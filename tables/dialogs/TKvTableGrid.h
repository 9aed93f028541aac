// The Qt view of a TKvTableModel: an item model that follows the table through its observer, a
// delegate that edits cells as text, choice list or check box, and the grid widget that reports
// committed edits, texts typed into the insertion row, moves of the current cell, selection,
// mouse releases, column resizes and leaving the grid.
#pragma once

#include "tables/dialogs/TKvTableModel.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

class TKvTableItemModel : public QAbstractTableModel, public IKvTableObserver {
    Q_OBJECT
public:
    explicit TKvTableItemModel(TKvTableModel& table, QObject* parent = nullptr);
    ~TKvTableItemModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    TKvTableModel& Table() { return FTable; }
    // The insertion row becomes the table's last row (blank); a new insertion row follows it.
    void ConvertInsertionRow();

    void BeforeRowsInserted(int first, int count) override;
    void AfterRowsInserted() override;
    void BeforeRowRemoved(int row) override;
    void AfterRowRemoved() override;
    void BeforeReset() override;
    void AfterReset() override;
    void CellChanged(int col, int row) override;
    void SelectionChanged() override;
    void CurrentChanged() override;

signals:
    void ModelCurrentChanged();
    // A committed edit; `before` is the cell's text before it.
    void EndCellEdit(int col, int row, const QString& before);
    // A text committed in the insertion row (row is the insertion row's number).
    void InsertionRowTyped(int col, int row, const QString& text);
    void RowCountChanged();
    void ModelSelectionChanged();
    void Rebuilt();

private:
    TKvTableModel& FTable;
    bool FConvertingInsertionRow = false;
};

class TKvTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TKvTableDelegate(TKvTableModel& table, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TKvTableModel& FTable;
};

class TKvTableGrid : public QTableView {
    Q_OBJECT
public:
    explicit TKvTableGrid(TKvTableModel& table, QWidget* parent = nullptr);
    ~TKvTableGrid() override;
    using QTableView::edit;

    TKvTableModel& Table() { return FTable; }
    TKvTableItemModel* ItemModel() const { return FItemModel; }

    // Hidden columns and widths from the table.
    void SyncColumns();
    // The table's selection and current cell shown in the view, and the view's read back.
    void PushSelection();
    void PullSelection();
    void PushCurrent();

    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    int HeadingHeight() const;
    void SetHeadingHeight(int height);
    bool RowBarVisible() const;
    int RowBarWidth() const;
    bool VertScrollBarShown() const;
    int VertScrollBarWidth() const;
    void SetCellFocus();
    // Ends the cell edit in progress, if any, as a commit; the focus stays where it is.
    void CommitCellEdit();
    // With the focus, the grid shows where typing goes: without a current cell the first cell that
    // can be edited (in a table without one the first cell) becomes current; a current cell that
    // cannot be edited, with nothing selected, gives way to the first editable cell of its row; the
    // current cell is selected as an arrow key selects it.
    void ShowCurrentCell();
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

signals:
    // A committed edit; `before` is the cell's text before it.
    void EndCellEdit(int col, int row, const QString& before);
    void InsertionRowTyped(int col, int row, const QString& text);
    void RowCountChanged();
    void CellChanged();
    void SelectionMoved();
    void MouseReleased();
    void GridExit();
    void ColResized(int col);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Typed text edits the current cell; it never searches for a row.
    void keyboardSearch(const QString&) override {}

private:
    TKvTableModel& FTable;
    TKvTableItemModel* FItemModel;
    bool FSyncing = false;
    int FHeadingHeight = 0;
};

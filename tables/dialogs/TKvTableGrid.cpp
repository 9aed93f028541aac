// Qt view, item model and delegate of the generic table dialog.
#include "tables/dialogs/TKvTableGrid.h"

#include "library/base/KvNumFormat.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace {

// Shows a TKvTableModel in a QTableView and brings edits, widths, selection and current cell back
// to it. Qt counts rows and columns from 0 and the table from 1, so crossing over adds or takes
// off one. The item model observes the table and wraps its row changes in Qt's begin and end
// calls; an edit goes from the delegate through setData and leaves as a signal. FSyncing marks
// changes the grid makes itself, so that they are not sent back. The insertion row, a line past
// the last real row, exists only in Qt's row count until it is converted.
Qt::Alignment AlignmentOf(TKvAlignment a)
{
    switch (a) {
    case TKvAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TKvAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

bool IsChecked(const QString& text)
{
    // A whole number other than 0 counts as checked: 2 does, while an empty text, x and 0 do not.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v != 0;
}

}  // namespace

// ---- Item model ---------------------------------------------------------------------------------

TKvTableItemModel::TKvTableItemModel(TKvTableModel& table, QObject* parent) : QAbstractTableModel(parent), FTable(table)
{
    FTable.SetObserver(this);
}

TKvTableItemModel::~TKvTableItemModel()
{
    // Without this the table would go on calling a deleted observer. The table itself must outlive
    // the model, which holds a reference to it.
    FTable.SetObserver(nullptr);
}

int TKvTableItemModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children, so a valid parent gives 0. With 3 rows and one insertion row the
    // view gets 4.
    return parent.isValid() ? 0 : FTable.RowCount() + FTable.InsertionRowCount();
}

int TKvTableItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FTable.ColCount();
}

QVariant TKvTableItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const bool check = FTable.EffectiveControlType(col, row) == TKvControlType::Check;
    switch (role) {
    case Qt::DisplayRole:
        return check ? QVariant() : QVariant(FTable.CellText(col, row));
    case Qt::EditRole:
        return FTable.CellText(col, row);
    case Qt::CheckStateRole:
        // The insertion row is no real row and so shows no box.
        if (check && FTable.HasRow(row))
            return IsChecked(FTable.CellText(col, row)) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return int(AlignmentOf(FTable.Col(col).Alignment));
    case Qt::BackgroundRole:
        if (FTable.Col(col).Raised || FTable.Col(col).ButtonFace)
            return QApplication::palette().button();
        return {};
    default:
        return {};
    }
}

bool TKvTableItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole))
        return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const QString text = role == Qt::CheckStateRole ? (value.toInt() == Qt::Checked ? QStringLiteral("1")
                                                                                     : QStringLiteral("0"))
                                                    : value.toString();
    if (row > FTable.RowCount()) {
        // Typing into the insertion row: the dialog decides whether the text makes a row.
        if (text.isEmpty() || FTable.InsertionRowCount() == 0)
            return false;
        // The table is not written here; that is up to the receiver, who gets the cell, counted
        // from 1, and the text.
        emit InsertionRowTyped(col, row, text);
        return true;
    }
    // The old text goes along with the signal, since the table already holds the new one when the
    // receiver runs.
    const QString before = FTable.CellText(col, row);
    FTable.SetCellText(col, row, text);
    emit EndCellEdit(col, row, before);
    return true;
}

QVariant TKvTableItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // An empty text, as Qt would otherwise number the rows in the row bar.
    if (orientation == Qt::Vertical)
        return QString();
    if (!FTable.HasCol(section + 1))
        return {};
    QString heading = FTable.Col(section + 1).Heading;
    // The pair goes first: if the single return were replaced before it, one line end of two
    // characters would become two line breaks.
    heading.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return heading;
}

Qt::ItemFlags TKvTableItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The insertion row has no cell of its own to ask, so its column and the grid mode decide.
    const bool readOnly = row > FTable.RowCount() ? FTable.Col(col).ReadOnly || FTable.Mode() != TKvGridMode::EditInsert
                                                  : FTable.CellReadOnly(col, row);
    if (readOnly)
        return f;
    // Without ItemIsEditable a check cell opens no editor, and moveCursor passes it by.
    if (FTable.EffectiveControlType(col, row) == TKvControlType::Check)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

void TKvTableItemModel::ConvertInsertionRow()
{
    // Tells BeforeRowsInserted to report the new row one place lower, so it is set around this
    // call alone.
    FConvertingInsertionRow = true;
    FTable.InsertRows(FTable.RowCount() + 1, 1);
    FConvertingInsertionRow = false;
}

void TKvTableItemModel::BeforeRowsInserted(int first, int count)
{
    // With 3 real rows the insertion row is Qt row 3. A plain append, with first 4, is reported at
    // 3 and pushes the insertion row to 4. A conversion is reported at 4: the line typed in stays
    // Qt row 3 and becomes real, and a fresh insertion row appears below it, so the current cell
    // does not move.
    const int at = FConvertingInsertionRow ? first : first - 1;
    beginInsertRows({}, at, at + count - 1);
}

void TKvTableItemModel::AfterRowsInserted()
{
    // Qt's row count must be settled before receivers of the signal look at the grid.
    endInsertRows();
    emit RowCountChanged();
}

void TKvTableItemModel::BeforeRowRemoved(int row)
{
    // Must run before the table drops the row, since Qt prepares its stored indexes here; table
    // row 3 is Qt row 2.
    beginRemoveRows({}, row - 1, row - 1);
}

void TKvTableItemModel::AfterRowRemoved()
{
    endRemoveRows();
    emit RowCountChanged();
}

void TKvTableItemModel::BeforeReset()
{
    beginResetModel();
}

void TKvTableItemModel::AfterReset()
{
    // The view loses its selection and current cell in a reset, so Rebuilt comes after it and lets
    // the grid restore them from the table.
    endResetModel();
    emit Rebuilt();
    emit RowCountChanged();
}

void TKvTableItemModel::CellChanged(int col, int row)
{
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i);
}

void TKvTableItemModel::SelectionChanged()
{
    emit ModelSelectionChanged();
}

void TKvTableItemModel::CurrentChanged()
{
    emit ModelCurrentChanged();
}

// ---- Delegate -----------------------------------------------------------------------------------

TKvTableDelegate::TKvTableDelegate(TKvTableModel& table, QObject* parent) : QStyledItemDelegate(parent), FTable(table)
{
}

QWidget* TKvTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    // No editor is needed: the box is switched through setData with CheckStateRole.
    if (FTable.EffectiveControlType(col, row) == TKvControlType::Check)
        return nullptr;
    if (FTable.EffectiveButtonType(col, row) == TKvButtonType::Combo) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("CellCombo"));
        if (const QStringList* choices = FTable.ChoicesOf(col, row))
            combo->addItems(*choices);
        return combo;
    }
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("CellEdit"));
    edit->setFrame(false);
    if (FTable.Col(col).MaxLength > 0)
        edit->setMaxLength(FTable.Col(col).MaxLength);
    // Sends the keys of the edit through eventFilter. The cast is needed because createEditor is
    // const and installEventFilter takes a non-const object.
    edit->installEventFilter(const_cast<TKvTableDelegate*>(this));
    return edit;
}

void TKvTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    // findText gives -1 for a text outside the list, which leaves the combo without a choice.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

void TKvTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

bool TKvTableDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The keypad's decimal key types the program's decimal separator.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && key->modifiers().testFlag(Qt::KeypadModifier)
            && (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma)) {
            // insert() replaces a selected part, as typing does, and returning true keeps the key
            // itself from being typed as well. Keys without KeypadModifier go through unchanged.
            edit->insert(QString(QChar::fromLatin1(DecimalSeparator())));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// ---- Grid ---------------------------------------------------------------------------------------

TKvTableGrid::TKvTableGrid(TKvTableModel& table, QWidget* parent)
    : QTableView(parent), FTable(table), FItemModel(new TKvTableItemModel(table, this))
{
    setObjectName(QStringLiteral("TableTopGrid"));
    // Comes before the connections below, because setModel creates the selection model they use.
    setModel(FItemModel);
    setItemDelegate(new TKvTableDelegate(table, this));
    setTabKeyNavigation(true);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setDefaultSectionSize(128);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(12);

    connect(FItemModel, &TKvTableItemModel::EndCellEdit, this, &TKvTableGrid::EndCellEdit);
    connect(FItemModel, &TKvTableItemModel::InsertionRowTyped, this, &TKvTableGrid::InsertionRowTyped);
    connect(FItemModel, &TKvTableItemModel::RowCountChanged, this, &TKvTableGrid::RowCountChanged);
    connect(FItemModel, &TKvTableItemModel::Rebuilt, this, [this] {
        SyncColumns();
        PushSelection();
    });
    connect(FItemModel, &TKvTableItemModel::ModelSelectionChanged, this, &TKvTableGrid::PushSelection);
    connect(FItemModel, &TKvTableItemModel::ModelCurrentChanged, this, &TKvTableGrid::PushCurrent);
    // Meant for changes by the user: those made by PushSelection carry FSyncing and stop at the
    // check.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (FSyncing)
            return;
        PullSelection();
        emit SelectionMoved();
    });
    // A dragged width goes into the table before the signal is sent, so that a receiver who adds
    // up the table's widths finds the new one.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (FSyncing)
            return;
        FTable.SetColumnWidth(section + 1, size);
        emit ColResized(section + 1);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A null widget is not inside, but the test below also asks for a non-null new one: the
        // program losing the focus is no exit.
        const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
        // Only a move to another control of the same window leaves the grid (not a popup or a box).
        if (inside(old) && now && !inside(now) && now->window() == window())
            emit GridExit();
    });
}

TKvTableGrid::~TKvTableGrid()
{
    // Focus moves while the widget goes away are not the user leaving the grid.
    disconnect(qApp, nullptr, this, nullptr);
}

void TKvTableGrid::SyncColumns()
{
    // Saved and put back, since this may be called while another sync is running and must not end
    // it.
    const bool syncing = FSyncing;
    // Setting or hiding a section raises sectionResized; without the flag the widths would be
    // written back and reported as dragged by the user.
    FSyncing = true;
    for (int c = 1; c <= FTable.ColCount(); ++c) {
        setColumnHidden(c - 1, !FTable.Col(c).Visible);
        if (FTable.Col(c).Visible)
            setColumnWidth(c - 1, FTable.Col(c).Width);
    }
    FSyncing = syncing;
}

void TKvTableGrid::PushSelection()
{
    if (FSyncing)
        return;
    FSyncing = true;
    const TKvTableSelection& s = FTable.Selection();
    // Includes the insertion row: selectedColumns() in PullSelection recognises a column only when
    // each of its rows is selected.
    const int rows = FItemModel->rowCount();
    QItemSelection sel;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    switch (s.kind) {
    case TKvTableSelection::Kind::Columns:
        for (int c : s.Columns)
            if (rows > 0)
                sel.select(FItemModel->index(0, c - 1), FItemModel->index(rows - 1, c - 1));
        how |= QItemSelectionModel::Columns;
        break;
    case TKvTableSelection::Kind::Rows:
        for (int r : s.Rows)
            sel.select(FItemModel->index(r - 1, 0), FItemModel->index(r - 1, FTable.ColCount() - 1));
        how |= QItemSelectionModel::Rows;
        break;
    case TKvTableSelection::Kind::Cells:
        sel.select(FItemModel->index(s.Top - 1, s.Left - 1), FItemModel->index(s.Bottom - 1, s.Right - 1));
        break;
    case TKvTableSelection::Kind::None:
        break;
    }
    selectionModel()->select(sel, how);
    // Cleared before PushCurrent, which does nothing while the flag is set.
    FSyncing = false;
    PushCurrent();
}

void TKvTableGrid::PushCurrent()
{
    if (FSyncing)
        return;
    FSyncing = true;
    // A current row or column of 0 becomes -1 and gives an invalid index, so the view has no
    // current cell either.
    const QModelIndex current = FItemModel->index(FTable.CurrentRow() - 1, FTable.CurrentCol() - 1);
    if (current != currentIndex())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    FSyncing = false;
}

void TKvTableGrid::PullSelection()
{
    FSyncing = true;
    TKvTableSelection s;
    const QModelIndexList columns = selectionModel()->selectedColumns();
    const QModelIndexList rows = selectionModel()->selectedRows();
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    // Whole columns are tried first, then whole rows, then loose cells, so a fully selected table
    // counts as columns.
    if (!columns.isEmpty()) {
        s.kind = TKvTableSelection::Kind::Columns;
        for (const QModelIndex& i : columns)
            s.Columns.push_back(i.column() + 1);
        // Qt promises no order, and DetermineSelection reads the first and last entry as the ends.
        std::sort(s.Columns.begin(), s.Columns.end());
    } else if (!rows.isEmpty()) {
        for (const QModelIndex& i : rows)
            if (i.row() + 1 <= FTable.RowCount())
                s.Rows.push_back(i.row() + 1);
        std::sort(s.Rows.begin(), s.Rows.end());
        // Empty when only the insertion row was selected; the kind is then not set to Rows.
        if (!s.Rows.empty())
            s.kind = TKvTableSelection::Kind::Rows;
    } else if (!cells.isEmpty()) {
        // Finds the smallest rectangle around the cells: column 2, row 1 and column 4, row 3 give
        // columns 2 to 4 and rows 1 to 3.
        int left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
        for (const QModelIndex& i : cells) {
            left = std::min(left, i.column() + 1);
            right = std::max(right, i.column() + 1);
            top = std::min(top, i.row() + 1);
            bottom = std::max(bottom, i.row() + 1);
        }
        // Cuts off the insertion row: with 3 rows, 3 to 4 becomes 3 to 3, while 4 alone leaves top
        // 4 past bottom 3 and no cells are stored.
        bottom = std::min(bottom, FTable.RowCount());
        if (top <= bottom) {
            s.kind = TKvTableSelection::Kind::Cells;
            s.Left = left;
            s.Right = right;
            s.Top = top;
            s.Bottom = bottom;
        }
    }
    // Still under FSyncing, so that SelectionChanged from the table does not push the same
    // selection back.
    FTable.SetSelection(s);
    FSyncing = false;
}

void TKvTableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (FSyncing)
        return;
    FSyncing = true;
    if (current.isValid())
        FTable.SetCurrent(current.column() + 1, current.row() + 1);
    else
        FTable.SetCurrent(0, 0);
    FSyncing = false;
    // Sent with the flag cleared, so that the view follows when a receiver moves the current cell
    // in the table.
    emit CellChanged();
}

QModelIndex TKvTableGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Tab and Shift+Tab go to the next or previous cell that can be edited, row by row, and past
    // the first or last one out of the grid.
    if (action != MoveNext && action != MovePrevious)
        return QTableView::moveCursor(action, modifiers);
    const QModelIndex current = currentIndex();
    // Counts the insertion row, so Tab reaches it when its cells can be edited.
    const int rows = model()->rowCount();
    const int cols = model()->columnCount();
    // Also keeps the division by cols below from dividing by zero.
    if (cols == 0)
        return {};
    const int step = action == MoveNext ? 1 : -1;
    // Without a current cell the first (last) editable cell is next.
    const int from = current.isValid() ? current.row() * cols + current.column() + step : (step > 0 ? 0 : rows * cols - 1);
    // Cells are numbered row by row: with 4 columns, row 1, column 3 is 7, and the next, 8, is row
    // 2, column 0. Hidden, read-only and check cells are skipped.
    for (int p = from; p >= 0 && p < rows * cols; p += step) {
        const QModelIndex i = model()->index(p / cols, p % cols);
        if (!isColumnHidden(i.column()) && (i.flags() & Qt::ItemIsEditable))
            return i;
    }
    return {};
}

bool TKvTableGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A click on the current cell opens its editor at once: the view would wait for a possible
    // double click, and a key typed in that time would not reach the cell.
    if (trigger == SelectedClicked && editTriggers().testFlag(SelectedClicked))
        trigger = EditKeyPressed;
    return QTableView::edit(index, trigger, event);
}

void TKvTableGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // A mouse click picks its own cell; after any other reason a cell has to be picked here.
    if (event->reason() != Qt::MouseFocusReason)
        ShowCurrentCell();
}

void TKvTableGrid::CommitCellEdit()
{
    if (state() != EditingState)
        return;
    // Editors are children of the viewport. A closed one is hidden at once but deleted later,
    // hence the test for visible ones.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible() && (qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor))) {
            // Committed before it is closed, as closing alone would drop the text. NoHint opens no
            // other cell.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            return;
        }
}

void TKvTableGrid::ShowCurrentCell()
{
    if (!hasFocus() || state() == EditingState)
        return;
    QModelIndex current = currentIndex();
    const bool selected = selectionModel()->hasSelection();
    if (!current.isValid() || (!(current.flags() & Qt::ItemIsEditable) && !selected)) {
        // A current row stays current: only its cell moves to the first one that can be edited.
        const int cols = model()->columnCount();
        // With 5 columns and current row 2 only cells 10 to 14 are searched; without a current
        // cell the whole grid is.
        const int from = current.isValid() ? current.row() * cols : 0;
        const int to = current.isValid() ? from + cols : model()->rowCount() * cols;
        QModelIndex first;
        for (int p = from; !first.isValid() && p < to; ++p) {
            const QModelIndex i = model()->index(p / cols, p % cols);
            if (!isColumnHidden(i.column()) && (i.flags() & Qt::ItemIsEditable))
                first = i;
        }
        // Without a current cell and with nothing to edit, the first visible column of the first
        // row is taken.
        for (int c = 0; !first.isValid() && !current.isValid() && c < model()->columnCount(); ++c)
            if (!isColumnHidden(c) && model()->rowCount() > 0)
                first = model()->index(0, c);
        if (first.isValid()) {
            current = first;
            // FSyncing is not set here, so currentChanged stores the cell in the table as well.
            selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        }
    }
    if (current.isValid() && !selected)
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void TKvTableGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    emit MouseReleased();
}

int TKvTableGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TKvTableGrid::SetDefaultRowHeight(int height)
{
    // The header keeps its default size at or above its minimum, so the minimum comes down first:
    // height 14 lowers a minimum of 20 to 14, height 30 leaves it at 20.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
}

int TKvTableGrid::HeadingHeight() const
{
    // A height given to SetHeadingHeight wins; until then the header's own hint is used.
    return FHeadingHeight > 0 ? FHeadingHeight : horizontalHeader()->sizeHint().height();
}

void TKvTableGrid::SetHeadingHeight(int height)
{
    FHeadingHeight = height;
    horizontalHeader()->setFixedHeight(height);
}

bool TKvTableGrid::RowBarVisible() const { return !verticalHeader()->isHidden(); }

// setFixedWidth sets the maximum too, so this is right even before the view is laid out.
int TKvTableGrid::RowBarWidth() const { return RowBarVisible() ? verticalHeader()->maximumWidth() : 0; }

bool TKvTableGrid::VertScrollBarShown() const { return verticalScrollBar()->isVisible(); }

// Taken from the style, so it is known while the bar is hidden.
int TKvTableGrid::VertScrollBarWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

void TKvTableGrid::SetCellFocus()
{
    // OtherFocusReason makes focusInEvent call ShowCurrentCell, which a mouse reason would not.
    if (focusPolicy() != Qt::NoFocus && isEnabled())
        setFocus(Qt::OtherFocusReason);
}

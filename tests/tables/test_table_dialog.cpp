// Tests of the generic table dialog: cell formats and validation, the checks, rows and the index
// column, the tool buttons' states, and clipboard copy and paste through the fake clipboard.
#include "library/TKvParameters.h"
#include "library/base/KvNumFormat.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/TextClipboard.h"
#include "tables/dialogs/TKvTableDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

// A table dialog whose data is filled by the test; its hooks are recorded.
class TTestTableDlg : public TKvTableDlg {
public:
    using TKvTableDlg::TKvTableDlg;

    // Left empty so that the dialog cannot overwrite the cells a test has filled in.
    void FillTableFromData() override {}
    // The base hook runs first. The number recorded is the current row, so the tests also check
    // that a new row has become current by the time the hook is called.
    void AfterNewRow() override
    {
        TKvTableDlg::AfterNewRow();
        newRows.push_back(Table().CurrentRow());
    }
    void BeforeDeleteRows(const std::vector<int>& rows) override { before = rows; }
    void AfterDeleteRows(const std::vector<int>& rows) override { after = rows; }
    // The base class's refusal still counts; refusedRow adds one more. Rows count from 1, so the
    // default -1 refuses nothing extra.
    bool CanDeleteRow(int row) override
    {
        const bool base = TKvTableDlg::CanDeleteRow(row);
        return base && row != refusedRow;
    }

    std::vector<int> newRows;
    std::vector<int> before, after;
    int refusedRow = -1;
};

// Columns 1..cols with the given rows of texts.
void Fill(TKvTableModel& t, int cols, const std::vector<QStringList>& rows)
{
    // The sizes are set before the texts. A row with fewer texts than columns leaves its remaining
    // cells as they were, and texts beyond cols are ignored; {"1"} in a table of four columns
    // fills just column 1.
    t.SetColCount(cols);
    t.SetRowCount(int(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r)
        for (int c = 1; c <= rows[size_t(r - 1)].size() && c <= cols; ++c)
            t.SetCellText(c, r, rows[size_t(r - 1)][c - 1]);
}

// Entry 0 of the result is row 1 of the table, so mid(4) in the tests below starts at row 5.
QStringList Column(const TKvTableModel& t, int col)
{
    QStringList out;
    for (int r = 1; r <= t.RowCount(); ++r)
        out << t.CellText(col, r);
    return out;
}

class TableDlgTest : public ::testing::Test {
protected:
    TDecimalSeparatorGuard sep{'.'};
    platform::TScriptedMessageBoxes boxes;
    platform::TFakeTextClipboard clipboard;
    TTestTableDlg dlg;
    // Refers to the table inside dlg and therefore has to be declared after it.
    TKvTableModel& t = dlg.Table();
};

}  // namespace

TEST_F(TableDlgTest, EditedCellsAreClampedAndFormattedByTheirColumn)
{
    TKvParameters params;
    params.AddParameter("ProfileEMod", "1e-99", "1e99", "2.1E8", "8.2e");
    t.SetColCount(5);
    // 1 unformatted, 2 fixed with 3 decimals, 3 integer of width 3, 4 exponent, 5 fixed 0..100.
    dlg.FormatColumn(2, 8, 3, -1000, 1000);
    dlg.FormatIntColumn(3, 3, -99999, 99999);
    dlg.FormatColumnFromParameters(4, params, "ProfileEMod");
    dlg.FormatColumn(5, 8, 3, 0, 100);
    struct TCase {
        const char* name;
        char separator;
        int col;
        const char* typed;
        const char* shown;
        // What ValidateCell must return: false when the value had to be clamped to the column's
        // range.
        bool unchanged;
    };
    // Comma and point are both read as decimal sign, whatever the separator in force; the
    // separator decides how the value is shown. Column 1 was given no format or range, and its 5
    // becomes 0. In column 3 the value 12345 lies within -99999..99999, so validation reports it
    // as unchanged although the text shown is cut to 3 places. An empty cell is neither clamped
    // nor turned into a zero.
    const TCase cases[] = {
        {"unformatted clamps to 0", '.', 1, "5", "0.000000000000000000", false},
        {"comma read as decimal", '.', 2, "1,5", "1.500", true},
        {"point read as decimal", '.', 2, "1.5", "1.500", true},
        {"point under comma separator", ',', 2, "1.5", "1,500", true},
        {"comma under comma separator", ',', 2, "1,5", "1,500", true},
        {"empty stays empty", '.', 2, "", "", true},
        {"integer cut to its width", '.', 3, "12345", "123", true},
        {"cleared integer stays empty", '.', 3, "", "", true},
        {"exponent", '.', 4, "210000000", "2.1000000E+08", true},
        {"cleared exponent stays empty", '.', 4, "", "", true},
        {"above the maximum", '.', 5, "150", "100.000", false},
        {"below the minimum", '.', 5, "-2", "0.000", false},
    };
    t.SetRowCount(1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the separator of this case in place of the fixture's point.
        TDecimalSeparatorGuard guard(c.separator);
        t.SetCellText(c.col, 1, QString::fromLatin1(c.typed));
        // Validation comes before formatting, so a clamped value is what gets formatted: 150 in
        // column 5 is shown as 100.000.
        EXPECT_EQ(dlg.ValidateCell(c.col, 1, true), c.unchanged);
        dlg.FormatCell(c.col, 1);
        EXPECT_EQ(t.CellText(c.col, 1), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(dlg.BeepCount(), 0);  // silent validation
    EXPECT_EQ(dlg.GetCellValue(1, 1), 0.0);
}

TEST_F(TableDlgTest, TextThatIsNoNumberIsRefusedWithTheTablesMessage)
{
    t.SetColCount(2);
    t.SetRowCount(1);
    dlg.FormatColumn(1, 8, 2, 0, 10);
    dlg.FormatIntColumn(2, 4, 0, 1000);
    struct TCase {
        int col;
        const char* text;
    };
    // Column 1 takes real numbers and column 2 integers, each with its own message. "1.5" is a
    // number but still refused in column 2.
    for (const TCase& c : {TCase{1, "abc"}, TCase{2, "1.5"}, TCase{2, "x7"}}) {
        const QString message = c.col == 1 ? QStringLiteral("\"%1\" is not a floating point value")
                                           : QStringLiteral("\"%1\" is geen geheel getal");
        SCOPED_TRACE(c.text);
        t.SetCellText(c.col, 1, QString::fromLatin1(c.text));
        try {
            // Either of the two calls may be the one that refuses; the test asks that the text
            // does not get past both.
            dlg.ValidateCell(c.col, 1, true);
            dlg.FormatCell(c.col, 1);
            ADD_FAILURE() << "accepted";
        } catch (const EKvTableError& e) {
            EXPECT_EQ(e.Message(), message.arg(QLatin1String(c.text)));
        }
        // The caller (the end of an edit, a paste) puts back what the cell held.
        EXPECT_EQ(t.CellText(c.col, 1), QString::fromLatin1(c.text));
    }
}

TEST_F(TableDlgTest, ChecksReportTheFirstFailureWithItsText)
{
    struct TCase {
        const char* name;
        std::function<void(TKvTableDlg&)> setup;
        QStringList values;
        QString message;  // empty: passes
    };
    // The trailing flags of FormatColumn used here: the first asks for strict order, the second
    // for order that accepts equal neighbours, and the third turns the direction to decreasing.
    const auto strict = [](TKvTableDlg& d) { d.FormatColumn(3, 8, 2, -100, 100, true); };
    const auto plain = [](TKvTableDlg& d) { d.FormatColumn(3, 8, 2, -100, 100, false, true); };
    const auto down = [](TKvTableDlg& d) { d.FormatColumn(3, 8, 2, -100, 100, true, false, true); };
    const TCase cases[] = {
        {"strictly increasing fails on equal", strict, {"1", "2", "2"},
         QStringLiteral("Waarde niet strikt oplopend in kolom 2 rij 3.")},
        {"increasing accepts equal", plain, {"1", "2", "2"}, QString()},
        {"increasing fails on a drop", plain, {"1", "3", "2"}, QStringLiteral("Waarde niet oplopend in kolom 2 rij 3.")},
        {"strictly decreasing", down, {"3", "2", "2"}, QStringLiteral("Waarde niet strikt aflopend in kolom 2 rij 3.")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog per case, so the order rule of one case does not carry over to the next,
        // and dlg stays without such a rule for the name checks.
        TTestTableDlg d;
        // With an index column the messages count columns from the one after it, so column 3 is
        // called "kolom 2". The name check further down has no index column, and there column 2 is
        // "kolom 2".
        d.FHasIndexColumn = true;
        // Column 2 is hidden: the monotone column 3 is the second visible one after the index.
        Fill(d.Table(), 3, {{"1", "x", c.values[0]}, {"2", "x", c.values[1]}, {"3", "x", c.values[2]}});
        d.Table().EditCol(1).Visible = true;
        c.setup(d);
        try {
            d.CheckAll();
            EXPECT_TRUE(c.message.isEmpty());
        } catch (const EKvTableError& e) {
            EXPECT_EQ(e.Message(), c.message);
            // The row that breaks the order becomes current, so the user lands where the message
            // points. In the failing cases that is row 3, the second of the two rows compared.
            EXPECT_EQ(d.Table().CurrentRow(), 3);
        }
    }

    // Names: " ab " in row 3 duplicates "Ab" in row 1; an empty name is refused first.
    Fill(t, 2, {{"1", "Ab"}, {"2", "b"}, {"3", " ab "}});
    // Names are compared without regard to case or outer blanks, and the message gives both rows.
    dlg.FCheckNameOnCol = 2;
    try {
        dlg.CheckAll();
        ADD_FAILURE();
    } catch (const EKvTableError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Naam moet uniek zijn. Pas naam aan in kolom 2 rij 1 of 3."));
    }
    // A name of blanks alone counts as no name.
    t.SetCellText(2, 2, QStringLiteral("  "));
    EXPECT_THROW(dlg.CheckAll(), EKvTableError);
    // -1 switches the name check off, so the next failure can come from the check on empty cells.
    dlg.FCheckNameOnCol = -1;
    dlg.FEmptyCellsNotAllowed = true;
    t.SetCellText(2, 2, QString());
    try {
        dlg.CheckAll();
        ADD_FAILURE();
    } catch (const EKvTableError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Lege cellen zijn niet toegestaan."));
        // The empty cell itself is made current, column as well as row.
        EXPECT_EQ(t.CurrentCol(), 2);
        EXPECT_EQ(t.CurrentRow(), 2);
    }
    // Exempts this one column from the check while it stays in force for the table; the same empty
    // cell then passes.
    dlg.SetColumnOverrideCheckEmptyCells(2, true);
    EXPECT_NO_THROW(dlg.CheckAll());
}

TEST_F(TableDlgTest, CopyWritesVisibleColumnsWithHeadingsAndCrLf)
{
    Fill(t, 5, {{"1", "a1", "h1", "b1", "c1"}, {"2", "a2", "h2", "b2", "c2"}, {"3", "a3", "h3", "b3", "c3"}});
    t.EditCol(2).Heading = QStringLiteral("Kol\r\nA");
    t.EditCol(3).Heading = QStringLiteral("Verborgen");
    t.EditCol(3).Visible = false;
    t.EditCol(4).Heading = QStringLiteral("Kol B");
    // The region counts visible columns, so hidden column 3 neither takes a place nor leaves a
    // gap. In the heading "Kol\r\nA" the CR and the LF each become a blank, which keeps the
    // headings on one line of the clipboard text.
    dlg.CopySelection({2, 2, 3, 3}, true);  // visible columns 2..3 are data columns 2 and 4
    EXPECT_EQ(clipboard.Text(), QStringLiteral("Kol  A\tKol B\r\na2\tb2\r\na3\tb3\r\n"));

    // The grid's selection of whole rows copies every visible column, without headings.
    TKvTableSelection rows;
    rows.kind = TKvTableSelection::Kind::Rows;
    // With a selection by rows no columns are named: row 3 gives "3", "a3", "b3" and "c3", again
    // without the hidden field.
    rows.Rows = {3};
    t.SetSelection(rows);
    dlg.CopySelectedRegion(false);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("3\ta3\tb3\tc3\r\n"));
}

TEST_F(TableDlgTest, PasteFillsCellsAddsRowsAndKeepsFieldsAligned)
{
    dlg.SetMaxRows(10);
    Fill(t, 4, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    for (int c = 2; c <= 4; ++c)
        dlg.FormatColumn(c, 8, 1, -100, 100);
    clipboard.SetText(QStringLiteral("1\t2\r\n3\t4"));
    // Starts at column 2, row 5, the last row. The second line needs a sixth row, which the paste
    // adds, calling the new-row hook once.
    dlg.Paste(2, 5);
    EXPECT_EQ(t.RowCount(), 6);
    EXPECT_EQ(dlg.newRows, std::vector<int>{6});
    EXPECT_EQ((QStringList{t.CellText(2, 5), t.CellText(3, 5), t.CellText(2, 6), t.CellText(3, 6)}),
              (QStringList{"1.0", "2.0", "3.0", "4.0"}));

    // A read-only column consumes its field; an empty line leaves its row alone; values are
    // clamped without a beep.
    t.EditCol(3).ReadOnly = true;
    t.SetCellText(3, 2, QStringLiteral("keep"));
    clipboard.SetText(QStringLiteral("7\tx\t500\r\n\r\n8\t\t9\r\n"));
    dlg.Paste(2, 1);
    EXPECT_EQ(Column(t, 2).mid(0, 3), (QStringList{"7.0", "", "8.0"}));
    EXPECT_EQ(t.CellText(3, 2), QStringLiteral("keep"));
    EXPECT_EQ(t.CellText(4, 1), QStringLiteral("100.0"));
    EXPECT_EQ(t.CellText(4, 3), QStringLiteral("9.0"));
    EXPECT_EQ(dlg.BeepCount(), 0);

    // More lines than MaxRows allows: the rest is dropped, and the paste says so.
    dlg.SetMaxRows(7);
    clipboard.SetText(QStringLiteral("1\r\n2\r\n3\r\n4\r\n"));
    // The exception comes after the lines that fit are in place: rows 5, 6 and 7 get 1, 2 and 3,
    // and the 4 is dropped.
    EXPECT_THROW(dlg.Paste(2, 5), EKvTableError);
    EXPECT_EQ(t.RowCount(), 7);
    EXPECT_EQ(Column(t, 2).mid(4), (QStringList{"1.0", "2.0", "3.0"}));

    // Lines ended by a lone LF, as programs of this platform write them, and a line ending with
    // TAB, which empties the cell after its last field.
    t.EditCol(3).ReadOnly = false;
    // Gives the cell a value, so that the paste's emptying it can be seen.
    t.SetCellText(3, 1, QStringLiteral("9.0"));
    // The first line has two fields, "5" and an empty one, so column 3 of row 1 is cleared. The
    // second line has one field.
    clipboard.SetText(QStringLiteral("5\t\n6"));
    dlg.Paste(2, 1);
    EXPECT_EQ((QStringList{t.CellText(2, 1), t.CellText(3, 1), t.CellText(2, 2)}), (QStringList{"5.0", "", "6.0"}));
}

TEST_F(TableDlgTest, PasteLimitAndIndexColumn)
{
    dlg.FHasIndexColumn = true;
    // Numbers the index column from the bottom up: four rows read 4, 3, 2, 1.
    dlg.FIndexUpwards = true;
    dlg.SetMaxRows(10);
    Fill(t, 3, {{""}, {""}, {""}, {""}});
    // The width has to be large enough for the longest paste below to stay whole in one cell.
    dlg.FormatStringColumn(2, 200000);
    t.EditCol(3).ButtonType = TKvButtonType::Combo;
    t.EditCol(3).Choices = QStringList{"Ja", "Nee"};
    dlg.NumberIndexColumn();
    EXPECT_EQ(Column(t, 1), (QStringList{"4", "3", "2", "1"}));

    // Pasting with the index column current drops every line's first field; a text that is no
    // entry of a choice list gives its first entry.
    t.SelectCell(1, 1);
    // The line "alleen" has a single field and that field is kept: it lands in column 2, and
    // column 3 of its row stays empty. In the third line "mis" is no choice, so the cell gets
    // "Ja".
    clipboard.SetText(QStringLiteral("9\taap\tNee\r\nalleen\r\n9\tnoot\tmis\r\n"));
    dlg.Paste();
    EXPECT_EQ(Column(t, 2), (QStringList{"aap", "alleen", "noot", ""}));
    EXPECT_EQ(Column(t, 3), (QStringList{"Nee", "", "Ja", ""}));

    // Text of exactly the maximum length is still accepted; one character more is refused as a
    // whole, before a cell changes.
    const QString longest(TKvTransferGrid::kMaxPasteLength, u'x');
    clipboard.SetText(longest);
    dlg.Paste(2, 1);
    EXPECT_EQ(t.CellText(2, 1).size(), TKvTransferGrid::kMaxPasteLength);
    clipboard.SetText(longest + u'y');
    t.SetRowCount(5);  // the index column is renumbered even after a refusal
    try {
        dlg.Paste(2, 2);
        ADD_FAILURE();
    } catch (const EKvTransferGridError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Kopieer Buffer te klein"));
    }
    EXPECT_EQ(t.CellText(2, 2), QStringLiteral("alleen"));
    EXPECT_EQ(Column(t, 1), (QStringList{"5", "4", "3", "2", "1"}));
}

TEST_F(TableDlgTest, RowsAreAddedInsertedAndDeletedWithTheirHooks)
{
    dlg.FHasIndexColumn = true;
    dlg.SetMaxRows(20);
    Fill(t, 2, {{"", "a"}, {"", "b"}, {"", "c"}, {"", "d"}, {"", "e"}});
    t.SetCurrent(2, 3);
    // The inserted row is a copy of the current row 3, which is why "c" appears twice, and the
    // index column is renumbered.
    dlg.InsertRow();
    EXPECT_EQ(Column(t, 2), (QStringList{"a", "b", "c", "c", "d", "e"}));
    EXPECT_EQ(Column(t, 1), (QStringList{"1", "2", "3", "4", "5", "6"}));

    t.SetCurrent(2, 2);
    // The new row goes to the end, not below the current row, but copies the current row's text:
    // row 7 gets the "b" of row 2.
    dlg.AddRow();
    EXPECT_EQ(t.CellText(2, 7), QStringLiteral("b"));
    EXPECT_EQ(t.CurrentRow(), 7);

    TKvTableSelection sel;
    sel.kind = TKvTableSelection::Kind::Rows;
    sel.Rows = {2, 4};
    t.SetSelection(sel);
    // One refused row stops the whole deletion. The rows are checked before the first is removed
    // and before the hooks run, so row 2 stays too and nothing has been recorded.
    dlg.refusedRow = 4;
    try {
        dlg.DeleteRows();
        ADD_FAILURE();
    } catch (const EKvTableError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Kan rij 4 niet verwijderen"));
    }
    EXPECT_EQ(t.RowCount(), 7);
    EXPECT_TRUE(dlg.before.empty());

    dlg.refusedRow = -1;
    t.SetSelection(sel);
    dlg.DeleteRows();
    // Both hooks get the row numbers from before the deletion, also the one called afterwards,
    // when those numbers no longer match the table.
    EXPECT_EQ(dlg.before, (std::vector<int>{2, 4}));
    EXPECT_EQ(dlg.after, (std::vector<int>{2, 4}));
    EXPECT_EQ(Column(t, 2), (QStringList{"a", "c", "d", "e", "b"}));

    // A blank current row goes when the grid is left, unless the table is at its minimum.
    t.SetCellText(2, 3, QStringLiteral("  "));
    t.SetCurrent(2, 3);
    // With five rows and a minimum of five the blank row has to stay; once the minimum is 0 the
    // same call removes it.
    dlg.SetMinRows(5);
    dlg.DeleteEmptyRow();
    EXPECT_EQ(t.RowCount(), 5);
    dlg.SetMinRows(0);
    dlg.DeleteEmptyRow();
    EXPECT_EQ(Column(t, 2), (QStringList{"a", "c", "e", "b"}));
}

TEST_F(TableDlgTest, ControlStatesFollowRowLimitsAndSelection)
{
    dlg.SetAllowCopyAndPaste(true);
    Fill(t, 2, std::vector<QStringList>(10, QStringList{"x", "y"}));
    t.SetCurrent(1, 10);
    // Sets the limit equal to the ten rows present, so no row can be added or inserted and the
    // grid offers no insertion row. The buttons and the mode follow at once, without a call to
    // SetControlStates.
    dlg.SetMaxRows(10);
    EXPECT_FALSE(dlg.AddRowToolButton->isEnabled());
    EXPECT_FALSE(dlg.InsertRowToolButton->isEnabled());
    EXPECT_TRUE(dlg.DeleteRowToolButton->isEnabled());
    EXPECT_EQ(t.Mode(), TKvGridMode::Edit);
    // Row 10 is current but nothing is selected, and copying needs a selection.
    EXPECT_FALSE(dlg.CopyToolButton->isEnabled());

    dlg.SetMaxRows(11);
    EXPECT_TRUE(dlg.AddRowToolButton->isEnabled());
    EXPECT_EQ(t.Mode(), TKvGridMode::EditInsert);
    // Unlike SetCurrent, this also selects the cell; copy and cut become available once the states
    // are refreshed.
    t.SelectCell(2, 4);
    dlg.SetControlStates();
    EXPECT_TRUE(dlg.CopyToolButton->isEnabled());
    EXPECT_TRUE(dlg.CutToolButton->isEnabled());

    // Minimum and maximum are now both 11, so the number of rows is fixed: the add button
    // disappears and deleting is disabled.
    dlg.SetMinRows(11);
    EXPECT_TRUE(dlg.AddRowToolButton->isHidden());
    EXPECT_FALSE(dlg.DeleteRowToolButton->isEnabled());

    // Read-only wins over the row limits and the selection: the grid just browses, cut and paste
    // are off, and the OK button is hidden.
    dlg.SetTableReadOnly(true);
    dlg.SetControlStates();
    EXPECT_EQ(t.Mode(), TKvGridMode::Browse);
    EXPECT_FALSE(dlg.CutToolButton->isEnabled());
    EXPECT_FALSE(dlg.PasteToolButton->isEnabled());
    EXPECT_TRUE(dlg.OkButton()->isHidden());
}

TEST_F(TableDlgTest, TypedValuesAreFormattedAndTheInsertionRowAddsARow)
{
    dlg.FHasIndexColumn = true;
    t.SetColCount(3);
    t.EditCol(2).Heading = QStringLiteral("X");
    t.EditCol(3).Heading = QStringLiteral("Y");
    dlg.FormatColumn(2, 8, 3, -10, 10);
    dlg.FormatColumn(3, 8, 3, -10, 10);
    dlg.SetMaxRows(5);
    t.SetRowCount(1);
    dlg.show();
    QApplication::processEvents();
    // One row with a maximum of five leaves room, so the view shows an insertion row below the
    // data; the steps below type into it.
    ASSERT_EQ(t.Mode(), TKvGridMode::EditInsert);
    TKvTableGrid* grid = dlg.TableTopGrid;

    // Takes table numbers from 1 and turns them into view indexes from 0. The editor is found by
    // its object name after edit() has opened it, and its text is selected so that typing replaces
    // it. A failed ASSERT here leaves the lambda but not the test.
    const auto type = [&](int row, int col, const QString& text) {
        const QModelIndex idx = grid->model()->index(row - 1, col - 1);
        grid->setCurrentIndex(idx);
        grid->edit(idx);
        auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("CellEdit"));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        grid->setFocus();  // leaving the editor commits it (Enter would press OK)
        QApplication::processEvents();
    };
    type(1, 2, QStringLiteral("2,5"));
    EXPECT_EQ(t.CellText(2, 1), QStringLiteral("2.500"));
    type(1, 3, QStringLiteral("40"));  // clamped, with a beep
    EXPECT_EQ(t.CellText(3, 1), QStringLiteral("10.000"));
    EXPECT_EQ(dlg.BeepCount(), 1);

    // View row 2 lies beyond the single data row, so this edit turns the insertion row into data:
    // it gets index number 2, the hook reports it, and a new insertion row follows, making three
    // view rows for two data rows.
    type(2, 2, QStringLiteral("1"));  // the insertion row becomes row 2
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.CellText(1, 2), QStringLiteral("2"));
    EXPECT_EQ(t.CellText(2, 2), QStringLiteral("1.000"));
    EXPECT_EQ(dlg.newRows, std::vector<int>{2});
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // Here the end of the edit catches the refusal, shows its text in a message box and restores
    // the old value.
    type(1, 2, QStringLiteral("abc"));  // refused: the cell keeps its value
    EXPECT_EQ(t.CellText(2, 1), QStringLiteral("2.500"));
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Last().text, "\"abc\" is not a floating point value");

    // What is selected in the view is what the commands act on: a whole column is copied, and
    // rows picked apart are deleted together.
    dlg.SetAllowCopyAndPaste(true);
    t.SetCellText(2, 1, QStringLiteral("7.000"));
    // View column 1 is table column 2. The insertion row belongs to the selected column in the
    // view but is not copied, so the text has two lines.
    grid->selectColumn(1);
    ASSERT_TRUE(dlg.CopyToolButton->isEnabled());
    dlg.CopyToolButton->click();
    EXPECT_EQ(clipboard.Text(), QStringLiteral("7.000\r\n1.000\r\n"));
    t.SetRowCount(4);
    QItemSelectionModel* sel = grid->selectionModel();
    sel->clearSelection();
    // View rows 1 and 3 are table rows 2 and 4, the numbers the delete hook must receive.
    for (int row : {1, 3})
        sel->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(dlg.DeleteRowToolButton->isEnabled());
    dlg.DeleteRowToolButton->click();
    EXPECT_EQ(dlg.before, (std::vector<int>{2, 4}));
    // Two of the four rows are left, and they are numbered 1 and 2 again.
    EXPECT_EQ(Column(t, 1), (QStringList{"1", "2"}));
    dlg.hide();
}

TEST_F(TableDlgTest, OperationsOnAnEmptyTableDoNoHarm)
{
    dlg.FHasIndexColumn = true;
    t.SetColCount(3);
    // Set before the calls below, so that neither the insert nor the paste can create a first row.
    dlg.SetMaxRows(0);  // nothing may be added
    // Gives the paste something to do, so an empty clipboard is not the reason why no row appears.
    clipboard.SetText(QStringLiteral("keep"));
    // None of the calls below sits in a try block, so an exception from one of them, CheckAll
    // included, fails the test.
    dlg.DeleteRows();
    dlg.InsertRow();
    dlg.DeleteEmptyRow();
    dlg.CutSelectedRegion();
    dlg.Paste();
    dlg.CheckAll();
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_FALSE(dlg.IsSelectionAvailable());
    // Without rows the answer is 1, not 0.
    EXPECT_EQ(dlg.HighestNumberInTableColumn(2), 1);
    dlg.SetControlStates();
    EXPECT_FALSE(dlg.DeleteRowToolButton->isEnabled());
    EXPECT_FALSE(dlg.CopyToolButton->isEnabled());
}

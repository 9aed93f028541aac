// Tests of the table windows: tag, caption and tree, the loading list, the input tables' fill and
// write-back (row deletes and inserts through the model, paste), member-load places and kinds,
// the global result table, and a beam built and read in tables only.
#include "library/OswParameters.h"
#include "library/base/KvNumFormat.h"
#include "model/OswCalculate.h"
#include "model/OswMessages.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/TextClipboard.h"
#include "tables/dialogs/TfrmSelectStandardLoading.h"
#include "tables/input/TTableInputForm.h"
#include "tables/TableModelFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cmath>

namespace {

// Drives the table windows against an in-memory model `c` and checks two sides of an action: the
// text a cell shows and the value the model holds. The helpers add sections, members and loads
// straight to the model, after which `Show` opens a window on one table and `Edit` and `Cell` work
// on that window. The model has to be filled before `Show`, or changed through the window itself,
// because the cells are filled from it. Messages land in `boxes`, which also supplies the answers.
// Several tests replace static hooks of the form or dialog with lambdas that capture locals, so
// those hooks are put back before the test ends.
class TableWindowTest : public TableModelFixture {
protected:
    void AddSection()
    {
        // Growing the count by one creates the new last item, and the returned count serves as its
        // 1-based number.
        const int n = c.CSetNum(ikSection, c.CGetNum(ikSection) + 1);
        c.CSetSectionName(n, "HE 160B");
        c.CSetSectionE(n, 2.1e8);
        c.CSetSectionA(n, 5.425e-3);
        c.CSetSectionI(n, 2.492e-5);
        c.CSetSectionW(n, 3.115e-4);
    }
    void AddMember(int a, int b)
    {
        const int m = c.CSetNum(ikMember, c.CGetNum(ikMember) + 1);
        c.CSetMemberStartNode(m, a);
        c.CSetMemberEndNode(m, b);
        c.CSetMemberType(m, 1);
        // The profile is given by name, not by number; tests that need a link to a section row set
        // the profile number themselves afterwards.
        c.CSetMemberProfileName(m, "HE 160B");
    }
    // Places are fractions of the member length, so 0.5 on a member of length 4 lies at 2. The
    // load goes into load case 1 and bypasses the table, so a window that is already open has to
    // be refilled to show it.
    void AddMemberLoad(int member, int kind, double p1, double p2, double v1, double v2)
    {
        const int l = c.CSetNum(ikMemberLoad, c.CGetNum(ikMemberLoad) + 1);
        c.CSetMemberLoadLCase(l, 1);
        c.CSetMemberLoadMember(l, member);
        c.CSetMemberLoadType(l, kind);
        c.CSetMemberLoadPlace1(l, p1);
        c.CSetMemberLoadPlace2(l, p2);
        c.CSetMemberLoadValue1(l, v1);
        c.CSetMemberLoadValue2(l, v2);
    }
    // A table window of slot 1 showing a table.
    TInputTabledlg& Show(int table)
    {
        // Replacing the form destroys the previous one, so a dialog reference from an earlier
        // `Show` must not be used after this call.
        form = std::make_unique<TTableInputForm>(1);
        form->SelectTable(table);
        return *form->InputTableDlg();
    }
    QString Cell(int col, int row) { return form->InputTableDlg()->Table().CellText(col, row); }
    void Edit(int col, int row, const QString& text)
    {
        TInputTabledlg& d = *form->InputTableDlg();
        // Setting the text changes the grid alone; `EndCellEdit` then runs the check, the
        // formatting and the write to the model that follow typed input.
        d.Table().SetCellText(col, row, text);
        d.EndCellEdit(col, row);
    }
    // Expected texts go through the same format definitions as the cells, so the tests do not
    // depend on the number of decimals or on the decimal separator. Trimming removes padding.
    static QString F(const char* def, double v) { return gParameters->FormattedString(def, v).trimmed(); }

    // Records the messages shown and gives scripted answers, so no real dialog blocks a test.
    // Records pile up until `Clear`, which matters where a test counts them.
    platform::TScriptedMessageBoxes boxes;
};

TEST_F(TableWindowTest, TagCaptionAndTreeFollowTheShownTable)
{
    TTableInputForm f(3);
    EXPECT_EQ(f.InputTableDlg()->Table().ColCount(), 1);  // only the row-number column yet
    f.SelectTable(7);
    // The tag packs the window slot and the table into one number: 3 + 256 * 7 = 1795.
    EXPECT_EQ(f.Tag(), 1795);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tabel 3: Krachten op staven"));
    EXPECT_EQ(f.InputTableDlg()->Table().ColCount(), 14);
    // A group node or an uncalculable result table gives the selection back to the shown table.
    QTreeWidgetItem* results = f.tvTable->topLevelItem(1);
    for (QTreeWidgetItem* clicked : {results, f.tvTable->topLevelItem(0), results->child(1)}) {
        // Changing the current item stands in for a click. The form has to put the selection back
        // on table 7 itself, and the tag must not move meanwhile.
        f.tvTable->setCurrentItem(clicked);
        EXPECT_EQ(f.GetSelectedTableIndex(), 7) << clicked->text(0).toStdString();
        EXPECT_EQ(f.Tag(), 1795);
    }
}

TEST_F(TableWindowTest, LoadingListAndLoadNameTable)
{
    TTableInputForm f(1);
    f.SelectTable(1);
    f.ReUpdateComboLoadcase(true);
    EXPECT_EQ(f.cbLoadcase->count(), 1);
    // With a single entry there is nothing to choose, so the list is disabled.
    EXPECT_FALSE(f.cbLoadcase->isEnabled());

    c.CSetNum(ikLoadCase, 3);
    c.CSetNum(ikLoadCombination, 2);
    // Rows count the load cases first and then the combinations: with 3 cases, row 5 is
    // combination 2. `IndexToLoadNum` turns that row into the number the model uses for the load.
    c.CSetLoadingName(c.IndexToLoadNum(5), "Combi 2");
    f.SelectTable(9);
    const TInputTabledlg& d = *f.InputTableDlg();
    EXPECT_EQ(d.Table().RowCount(), 5);
    // Equal minimum and maximum fix the row count at 3 + 2 = 5, because the names follow the
    // existing cases and combinations.
    EXPECT_EQ(d.MinRows(), 5);
    EXPECT_EQ(d.MaxRows(), 5);
    EXPECT_EQ(d.Table().CellText(2, 5), QStringLiteral("Belasting combinatie 2"));
    EXPECT_EQ(d.Table().CellText(3, 5), QStringLiteral("Combi 2"));
    // Child 7 counts from zero and is table 8, as the tag confirms. The list now holds the two
    // combinations and no load cases.
    f.tvTable->setCurrentItem(f.tvTable->topLevelItem(0)->child(7));
    EXPECT_EQ(f.Tag(), 1 + 256 * 8);
    EXPECT_EQ(f.cbLoadcase->count(), 2);
    EXPECT_TRUE(f.cbLoadcase->isEnabled());
    EXPECT_TRUE(f.cbLoadcase->itemText(1).startsWith(QStringLiteral("BC 2 : ")));
}

TEST_F(TableWindowTest, ProfileCellRule)
{
    // The comma operator keeps both calls in the loop body: the count has to grow to i + 1 before
    // section i + 1 can be named.
    for (int i = 0; i < 3; ++i)
        c.CSetNum(ikSection, i + 1), c.CSetSectionName(i + 1, std::string("P").append(std::to_string(i + 1)));
    AddNode(0, 0);
    AddNode(4, 0);
    AddMember(1, 2);
    Show(2);
    struct Case {
        const char* text;
        int number;
        const char* name;
    };
    // With three sections present, "0" becomes profile 1, "7" is kept as number 7 although no such
    // section exists, and a text that is no number is stored as a name with number 0. A null name
    // means the name is not checked.
    for (const Case& k : {Case{"0", 1, nullptr}, Case{"7", 7, "7"}, Case{"HE 160B", 0, "HE 160B"}}) {
        Edit(5, 1, QString::fromUtf8(k.text));
        EXPECT_EQ(c.CGetMemberProfileNr(1), k.number) << k.text;
        if (k.name) {
            EXPECT_EQ(c.CGetMemberProfileName(1), k.name) << k.text;
        }
    }
    // A number column of the next table is checked and formatted by its own definition.
    form->SelectTable(3);
    Edit(4, 1, QStringLiteral("200000000"));
    EXPECT_EQ(Cell(4, 1), F("ProfileEMod", 2e8));
    // The cell is in display units, so the model receives the typed value divided by the unit
    // factor.
    EXPECT_DOUBLE_EQ(c.CGetSectionE(1), 2e8 / c.GetUnitFactor(6));
    form->SelectTable(2);
    // Too large for the model: refused with a message, the member keeps its profile.
    boxes.Clear();
    Edit(5, 1, QStringLiteral("40000"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Last().text.find("32767"), std::string::npos);
    // Number 0 with the name "HE 160B" is what the last case of the loop above left behind, so the
    // refused edit changed neither field.
    EXPECT_EQ(c.CGetMemberProfileNr(1), 0);
    EXPECT_EQ(c.CGetMemberProfileName(1), "HE 160B");
}

TEST_F(TableWindowTest, NodeNumbersRoundHalvesToEven)
{
    for (int i = 0; i < 4; ++i)
        AddNode(i, 0);
    c.CSetNum(ikSupport, 1);
    c.CSetSupportNode(1, 1);
    c.CSetSupportType(1, 3);
    TInputTabledlg& d = Show(4);
    // Pins the decimal point so that "2.5" is read as two and a half whatever the system settings
    // are.
    const TDecimalSeparatorGuard point('.');
    // Rounding halves upwards would give 3 and 4; the expected 2 and 4 tell the two rules apart.
    // Four nodes exist, so both results are valid node numbers.
    for (auto [text, node] : {std::pair{"2.5", 2}, std::pair{"3.5", 4}}) {
        // The grid refuses such text in its integer column; the write-back rounds what it gets.
        d.Table().SetCellText(2, 1, QString::fromUtf8(text));
        // Reading the table directly skips the cell check in `EndCellEdit`, which would stop such
        // text before the rounding is reached.
        d.ReadDataFromTable();
        EXPECT_EQ(c.CGetSupportNode(1), node) << text;
    }
}

TEST_F(TableWindowTest, MemberLoadPlacesAndKinds)
{
    AddNode(0, 0);
    AddNode(4, 0);
    // Shares its position with node 2, which gives the second member its zero length.
    AddNode(4, 0);
    AddMember(1, 2);
    AddMember(2, 3);  // length 0
    AddMemberLoad(1, 1, 0.5, 0.0, 10, 0);
    AddMemberLoad(2, 6, 0.25, 0.75, 1, 1);
    TInputTabledlg& d = Show(7);
    // A relative place is limited to 1. On a member of length 4 that puts the load at 1.0 * 4 = 4
    // from the begin and 4 - 4 = 0 from the end, the values of columns 6 and 7.
    Edit(5, 1, QStringLiteral("1.5"));
    EXPECT_EQ(Cell(5, 1), F("MemberLoadPPlace", 1.0));
    EXPECT_EQ(Cell(6, 1), F("MemberLength", 4.0));
    EXPECT_EQ(Cell(7, 1), F("MemberLength", 0.0));
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadPlace1(1), 1.0);

    // A concentrated kind locks the end cells; a distributed one unlocks and fills them.
    EXPECT_TRUE(d.Table().CellReadOnly(9, 1));
    // These end values are put in the model while the end cells are locked. They appear once the
    // kind changes, with 0.75 * 4 = 3 as the distance from the begin.
    c.CSetMemberLoadPlace2(1, 0.75);
    c.CSetMemberLoadValue2(1, 3.0);
    Edit(4, 1, QStringLiteral("qyL/xL"));
    for (int col : {9, 12})
        EXPECT_FALSE(d.Table().CellReadOnly(col, 1)) << col;
    EXPECT_EQ(Cell(9, 1), F("MemberLoadQPlace", 0.75));
    EXPECT_EQ(Cell(10, 1), F("MemberLength", 3.0));
    EXPECT_EQ(Cell(12, 1), F("MemberLoadQForce", 3.0));
    EXPECT_EQ(c.CGetMemberLoadType(1), 7);

    // Absolute places: a negative distance becomes 0; a member without length keeps its places.
    d.SetMemberLoadPlaceType(TMemberLoadPlaceType::mlptAbsoluteFromBegin);
    // The place type decides which column takes input: the distance from the begin opens, the
    // relative place locks, and the distance from the end is hidden.
    EXPECT_FALSE(d.Table().Col(6).ReadOnly);
    EXPECT_TRUE(d.Table().Col(5).ReadOnly);
    EXPECT_FALSE(d.Table().Col(7).Visible);
    Edit(6, 1, QStringLiteral("-2"));
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadPlace1(1), 0.0);
    // A distance is stored as a fraction of the member length. With length 0 there is no such
    // fraction, so both stored places have to survive the edit.
    Edit(6, 2, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadPlace1(2), 0.25);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadPlace2(2), 0.75);
}

TEST_F(TableWindowTest, StandardLoadingFillsTheRow)
{
    TProbSpec h = c.GetProbSpec();
    h.bDrawYAxisUp = true;  // the loadings are taken as the library holds them
    c.CSetProbSpec(h);
    AddNode(0, 0);
    AddNode(4, 0);
    AddMember(1, 2);
    AddMemberLoad(1, 1, 0.5, 0, 10, 0);
    c.CSetMemberLoadFieldWidth(1, 3.0);
    TfrmSelectStandardLoading picker;
    TfrmSelectStandardLoading* const previous = frmSelectStandardLoading;
    // `SelectStandardLoading` works with the global picker, so the test puts its own there and
    // restores the previous pointer at the end, before the local one is destroyed.
    frmSelectStandardLoading = &picker;
    struct Case {
        int kind;
        int answer;
    };
    TInputTabledlg& d = Show(7);
    d.Table().SetCurrent(2, 1);
    // A line load, a concentrated load, a cancelled picker, and the global line load of kind 8.
    for (const Case& k : {Case{7, 1}, Case{2, 1}, Case{8, 2}, Case{8, 1}}) {
        // Takes the place of running the dialog: it checks the field width handed to the picker,
        // fills in a choice and returns the dialog result, 1 for accepted and 2 for cancelled.
        TInputTabledlg::ShowPicker = [&](QDialog&) {
            EXPECT_DOUBLE_EQ(picker.dFieldWidth, 3.0);
            picker.sStandardLoadingName = QStringLiteral("Vloer");
            picker.nStandardLoadingLoadType = k.kind;
            picker.dStandardLoadingValue = 2.0;
            picker.bUsesFieldWidth = true;
            return k.answer;
        };
        d.SelectStandardLoading();
        if (k.answer != 1) {  // cancelled: the row stays as it was
            EXPECT_EQ(c.CGetMemberLoadType(1), 2);
            continue;
        }
        const bool line = k.kind >= 6;
        // The library value counts per unit of field width: 2.0 * 3.0 = 6.0. Kinds from 6 up are
        // line loads and use another unit factor than concentrated ones.
        const double shown = 6.0 * c.GetUnitFactor(line ? 16 : 15);
        EXPECT_EQ(Cell(4, 1), TInputTabledlg::MemberLoadKindTexts()[k.kind - 1]);
        EXPECT_EQ(Cell(8, 1), F(line ? "MemberLoadPForce" : "MemberLoadFForce", shown));
        EXPECT_EQ(Cell(14, 1), QStringLiteral("1"));
        EXPECT_EQ(c.CGetMemberLoadType(1), k.kind);
        // The value before multiplication by the field width is kept in the model too, next to the
        // resulting 6.0.
        EXPECT_DOUBLE_EQ(c.CGetMemberLoadFieldLoad(1), 2.0);
        // A line load gets its begin value at the end as well and leaves that cell open; a
        // concentrated load empties and locks it.
        if (line) {
            EXPECT_EQ(Cell(12, 1), Cell(8, 1));
            EXPECT_FALSE(d.Table().CellReadOnly(12, 1));
            EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue2(1), 6.0);
        } else {
            EXPECT_TRUE(Cell(12, 1).isEmpty() && d.Table().CellReadOnly(12, 1));
        }
    }
    EXPECT_EQ(Cell(4, 1), QStringLiteral("qxG/xL"));
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), 6.0);

    // A project that draws its y axis down sees the library's floor load mirrored: it still pushes down.
    h.bDrawYAxisUp = false;
    c.CSetProbSpec(h);
    // The field width use set during the loop still holds, so the load is -1.75 * 3 = -5.25, which
    // mirroring turns into 5.25. The stored field load changes sign as well, to 1.75.
    TInputTabledlg::ShowPicker = [&](QDialog&) {
        picker.nStandardLoadingLoadType = 11;
        picker.dStandardLoadingValue = -1.75;
        return 1;
    };
    d.SelectStandardLoading();
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), 5.25);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue2(1), 5.25);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadFieldLoad(1), 1.75);
    // The hook is static and the lambda above refers to locals of this test, so it has to be
    // replaced before they go out of scope.
    TInputTabledlg::ShowPicker = [](QDialog& dialog) { return dialog.exec(); };
    frmSelectStandardLoading = previous;
}

TEST_F(TableWindowTest, NewFirstMemberLoadStoresWhatItShows)
{
    AddNode(0, 0);
    AddNode(4, 0);
    AddMember(1, 2);
    for (auto type : {TMemberLoadPlaceType::mlptRelative, TMemberLoadPlaceType::mlptAbsoluteFromBegin,
                      TMemberLoadPlaceType::mlptAbsoluteFromEnd}) {
        // Emptying the list makes the added row the first load again for each place type.
        c.CSetNum(ikMemberLoad, 0);
        TInputTabledlg& d = Show(7);
        d.SetMemberLoadPlaceType(type);
        d.HandleAddRow();
        ASSERT_EQ(c.CGetNum(ikMemberLoad), 1);
        // Whichever column takes the input, the new load has to be stored at the relative place it
        // shows: 1.0, which is 4 from the begin on this member.
        EXPECT_DOUBLE_EQ(c.CGetMemberLoadPlace1(1), 1.0) << int(type);
        EXPECT_EQ(Cell(6, 1), F("MemberLength", 4.0)) << int(type);
    }
}

TEST_F(TableWindowTest, LeavingTheMemberLoadTableSwapsPlacesWithOneWarning)
{
    AddNode(0, 0);
    AddNode(4, 0);
    AddMember(1, 2);
    AddMemberLoad(1, 6, 0.8, 0.2, 1, 2);
    Show(7);
    boxes.Clear();
    // Changing the table is what triggers the check on the order of the places: 0.8 before 0.2 is
    // reversed, so they are exchanged and a message says so.
    form->SelectTable(1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Last().text.find("automatisch verwisseld"), std::string::npos);
    EXPECT_LT(c.CGetMemberLoadPlace1(1), c.CGetMemberLoadPlace2(1));
    form->SelectTable(7);
    form->SelectTable(1);
    // The records are not cleared in between, so a count that stays at 1 proves that leaving a
    // second time, with the places in order, brings no message.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(TableWindowTest, RowDeletesAndInsertsKeepReferences)
{
    for (int i = 0; i < 4; ++i)
        AddNode(i, 0);
    AddMember(3, 4);
    AddMemberLoad(1, 1, 0.5, 0, 5, 0);
    TInputTabledlg& d = Show(1);
    int refreshes = 0;
    TTableInputForm::OnModelWritten = [&](TTableInputForm&) { ++refreshes; };
    d.Table().SetCurrent(2, 2);
    boxes.Clear();
    d.HandleDelete();  // node 2 has no dependants: no question
    // Reset here so that the later deletes and inserts are not counted, and because the lambda
    // refers to a local.
    TTableInputForm::OnModelWritten = nullptr;
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(c.CGetNum(ikNode), 3);
    EXPECT_EQ(d.Table().RowCount(), 3);
    // The member ran from node 3 to node 4. Deleting node 2 moves the higher nodes down by one, so
    // it must now run from 2 to 3 to keep its position.
    EXPECT_EQ(c.CGetMemberStartNode(1), 2);
    EXPECT_EQ(c.CGetMemberEndNode(1), 3);
    EXPECT_EQ(c.CGetMemberLoadMember(1), 1);

    // Inserting before node 2 moves the member's nodes along.
    d.Table().SetCurrent(2, 2);
    d.HandleInsertRow();
    ASSERT_EQ(c.CGetNum(ikNode), 4);
    EXPECT_EQ(c.CGetMemberStartNode(1), 3);
    EXPECT_EQ(c.CGetMemberEndNode(1), 4);
    // The inserted row starts as a copy of the row it was placed before, so both nodes have the
    // same X.
    EXPECT_DOUBLE_EQ(c.CGetNodeX(3), c.CGetNodeX(2));

    // A node with dependants asks first; No keeps everything.
    d.Table().SetCurrent(2, 3);
    boxes.Answer(platform::kIdNo);
    d.HandleDelete();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(c.CGetNum(ikNode), 4);
    EXPECT_EQ(c.CGetNum(ikMember), 1);
    boxes.Answer(platform::kIdYes);
    d.HandleDelete();
    EXPECT_EQ(c.CGetNum(ikNode), 3);
    // Confirming removes the whole chain: the node, the member that uses it and the load on that
    // member.
    EXPECT_EQ(c.CGetNum(ikMember), 0);
    EXPECT_EQ(c.CGetNum(ikMemberLoad), 0);
}

TEST_F(TableWindowTest, ProfileRowsKeepTheirMembers)
{
    AddSection();
    AddSection();
    c.CSetSectionName(2, "IPE 200");
    AddNode(0, 0);
    AddNode(4, 0);
    AddMember(1, 2);
    c.CSetMemberProfileNr(1, 2);
    TInputTabledlg& d = Show(3);
    d.Table().SetCurrent(2, 1);
    d.HandleInsertRow();
    ASSERT_EQ(c.CGetNum(ikSection), 3);
    // Looks the section up through the member's number, because that number has to shift with the
    // rows: 2 becomes 3 after the insert and 2 again after the delete.
    EXPECT_EQ(c.CGetSectionName(c.CGetMemberProfileNr(1)), "IPE 200");
    d.Table().SetCurrent(2, 1);
    d.HandleDelete();
    ASSERT_EQ(c.CGetNum(ikSection), 2);
    EXPECT_EQ(c.CGetSectionName(c.CGetMemberProfileNr(1)), "IPE 200");
}

TEST_F(TableWindowTest, PasteAndCutWriteBack)
{
    AddNode(0, 0);
    AddNode(1, 0);
    // Stands in for the system clipboard, so the test neither reads nor changes what the user has
    // copied.
    platform::TFakeTextClipboard clip;
    TInputTabledlg& d = Show(1);
    clip.SetText(QStringLiteral("7\t8\n"));
    // The paste starts at the selected cell and the tab moves to the next column, so 7 and 8 land
    // in X and Y of node 2.
    d.Table().SelectCell(2, 2);
    d.HandlePaste();
    EXPECT_DOUBLE_EQ(c.CGetNodeX(2), 7.0);
    EXPECT_DOUBLE_EQ(c.CGetNodeY(2), 8.0);
    d.Table().SelectCell(3, 2);
    d.HandleCut();
    // A cut leaves the cell empty, and the write-back stores an empty coordinate as 0.
    EXPECT_DOUBLE_EQ(c.CGetNodeY(2), 0.0);
    // Acting without rows does nothing.
    c.CSetNum(ikSupport, 0);
    TInputTabledlg& s = Show(4);
    s.HandleDelete();
    s.HandleInsertRow();
    EXPECT_EQ(c.CGetNum(ikSupport), 0);
    // Pickers and load tools without a current row open nothing.
    int opened = 0;
    // Both hooks count the call and report success, so a tool that opened in spite of the missing
    // row would show in the count.
    TInputTabledlg::ShowPicker = [&](QDialog&) { return ++opened, 1; };
    TInputTabledlg::MemberLoadCalculator = [&](QWidget*, double&, double&, int, bool&, double&) {
        return ++opened, true;
    };
    // No members and no member loads were added, so both tables are empty.
    for (int table : {2, 7}) {
        TInputTabledlg& d = Show(table);
        ASSERT_EQ(d.Table().RowCount(), 0);
        d.SelectMemberProjectProfile();
        d.CalculateMemberLoad();
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(c.CGetNum(ikMemberLoad), 0);
    TInputTabledlg::ShowPicker = [](QDialog& dialog) { return dialog.exec(); };
    TInputTabledlg::MemberLoadCalculator = nullptr;
}

// The table's own tool buttons write the model and tell the other windows, as the main window's
// commands do.
TEST_F(TableWindowTest, ToolButtonsWriteBackAndNotifyOnce)
{
    AddNode(0, 0);
    AddNode(1, 0);
    platform::TFakeTextClipboard clip;
    TInputTabledlg& d = Show(1);
    int written = 0;
    TTableInputForm::OnModelWritten = [&](TTableInputForm&) { ++written; };
    clip.SetText(QStringLiteral("7\t8\n"));
    d.Table().SelectCell(2, 2);
    // `click()` does nothing on a disabled button, so the button states are brought up to date
    // after each change of selection.
    d.SetControlStates();
    d.PasteToolButton->click();
    EXPECT_DOUBLE_EQ(c.CGetNodeX(2), 7.0);
    EXPECT_DOUBLE_EQ(c.CGetNodeY(2), 8.0);
    // The exact count matters: one click must give one notification, even though the action
    // changes several cells.
    EXPECT_EQ(written, 1);
    d.Table().SelectCell(3, 2);
    d.SetControlStates();
    d.CutToolButton->click();
    EXPECT_DOUBLE_EQ(c.CGetNodeY(2), 0.0);
    EXPECT_EQ(written, 2);
    d.Table().SetCurrent(2, 2);
    d.SetControlStates();
    d.AddRowToolButton->click();
    EXPECT_EQ(c.CGetNum(ikNode), 3);
    EXPECT_EQ(written, 3);
    d.Table().SetCurrent(2, 3);
    d.SetControlStates();
    d.InsertRowToolButton->click();
    EXPECT_EQ(c.CGetNum(ikNode), 4);
    EXPECT_EQ(written, 4);
    TTableInputForm::OnModelWritten = nullptr;
}

TEST_F(TableWindowTest, GlobalForcesOfAnUprightMember)
{
    // A cantilever column pointing up, pushed sideways and pressed down at its top.
    AddNode(0, 0);
    AddNode(0, 3);
    AddSection();
    AddMember(1, 2);
    c.CSetMemberProfileNr(1, 1);
    c.CSetNum(ikSupport, 1);
    c.CSetSupportNode(1, 1);
    c.CSetSupportType(1, 4);
    c.CSetNum(ikNodeLoad, 2);
    for (int l : {1, 2}) {
        c.CSetNodeLoadLCase(l, 1);
        c.CSetNodeLoadNode(l, 2);
        // Type equals load number here: load 1 is the sideways force of 3 and load 2 the vertical
        // one of -7.
        c.CSetNodeLoadType(l, l);
        c.CSetNodeLoadValue(l, l == 1 ? 3.0 : -7.0);
    }
    TOswNullMessages messages;
    Calculate(c, messages);
    ASSERT_TRUE(c.CGetProjectCalculated());
    const double n1 = c.CGetLMemForceN1(1, 1), d1 = c.CGetLMemForceD1(1, 1);
    // Both forces must be clearly non-zero, or a wrong sign or an exchange of the two columns
    // could pass the comparison below.
    ASSERT_GT(std::fabs(n1), 1.0);
    ASSERT_GT(std::fabs(d1), 1.0);
    Show(12);
    // The member points up, so its own axes are turned a quarter from the global ones: the global
    // N column shows the local shear force with its sign reversed, and the D column shows the
    // local normal force.
    EXPECT_EQ(Cell(4, 1), F("MemberForceN1", -d1 * c.GetUnitFactor(17)));
    EXPECT_EQ(Cell(6, 1), F("MemberForceD1", n1 * c.GetUnitFactor(18)));
    EXPECT_TRUE(form->InputTableDlg()->TableReadOnly());
}

TEST_F(TableWindowTest, SimplySupportedBeamBuiltInTables)
{
    TOswNullMessages messages;
    // The form calls this hook when a result table needs a calculation, here on the change to
    // table 13.
    TTableInputForm::CalculateProject = [&] { Calculate(c, messages); };
    TInputTabledlg& d = Show(1);
    d.HandleAddRow();
    d.HandleAddRow();
    Edit(2, 2, QStringLiteral("6"));
    form->SelectTable(3);
    d.HandleAddRow();
    form->SelectTable(2);
    d.HandleAddRow();
    form->SelectTable(4);
    d.HandleAddRow();
    Edit(3, 1, QStringLiteral("Scharnier"));
    d.HandleAddRow();
    Edit(2, 2, QStringLiteral("2"));
    Edit(3, 2, QStringLiteral("Rol, uy = 0"));
    form->SelectTable(7);
    d.HandleAddRow();
    // The kind is set first, because a concentrated load keeps the end cells in columns 9 and 12
    // locked.
    Edit(4, 1, QStringLiteral("qyL/xL"));
    Edit(5, 1, QStringLiteral("0"));
    Edit(9, 1, QStringLiteral("1"));
    Edit(8, 1, QStringLiteral("10"));
    Edit(12, 1, QStringLiteral("10"));
    form->SelectTable(13);
    // Cleared before the next ASSERT, because a failing ASSERT leaves the test at once and the
    // hook refers to locals.
    TTableInputForm::CalculateProject = nullptr;
    ASSERT_EQ(form->ShownTable(), 13);
    const double q = 10.0 / c.GetUnitFactor(16), L = 6.0;
    // Midspan moment of a simply supported beam under uniform load, q * L * L / 8. With unit
    // factors of 1 this would be 10 * 36 / 8 = 45.
    const double expected = q * L * L / 8.0 * c.GetUnitFactor(19);
    // The extreme may stand in the minimum or the maximum column depending on the sign convention,
    // so the larger absolute value is compared.
    const double mmin = std::fabs(d.GetCellValue(7, 1)), mmax = std::fabs(d.GetCellValue(9, 1));
    EXPECT_NEAR(std::max(mmin, mmax), expected, 0.01);

    // The member analysis through the tree: sections along member 1, the moment at midspan, and
    // the two info lines; a member number beyond the members shows the one that is kept.
    form->tvTable->setCurrentItem(form->tvTable->topLevelItem(1)->child(3));
    ASSERT_EQ(form->ShownTable(), 14);
    const int rows = d.Table().RowCount();
    // An odd number of sections puts one exactly at midspan, in row rows / 2 + 1: with 11 rows
    // that is row 6.
    ASSERT_EQ(rows % 2, 1);
    EXPECT_NEAR(std::fabs(d.GetCellValue(5, rows / 2 + 1)), expected, 0.01);
    EXPECT_FALSE(form->pnlInfo->isHidden());
    EXPECT_TRUE(form->lblInfo1->text().startsWith(QStringLiteral("Max. spanning")));
    EXPECT_TRUE(form->lblInfo2->text().startsWith(QStringLiteral("Max. doorbuiging")));
    // Both lines name the midspan section by the number the table gives its row.
    const QString mid = d.Table().CellText(1, rows / 2 + 1);
    EXPECT_TRUE(form->lblInfo2->text().startsWith("Max. doorbuiging (rel.) in snede " + mid + ": "))
        << form->lblInfo2->text().toStdString();
    // When the stress is not known the line says so and names no section, so the section number is
    // checked just for a known stress.
    if (!form->lblInfo1->text().contains(QStringLiteral("niet bekend"))) {
        EXPECT_TRUE(form->lblInfo1->text().startsWith("Max. spanning (M/W+N/A) in snede " + mid + ": "))
            << form->lblInfo1->text().toStdString();
    }
    form->edtMember->setText(QStringLiteral("5"));
    form->EnterMember();
    // The model has one member, so 5 is rejected: the box returns to 1 and the table keeps its
    // rows.
    EXPECT_EQ(form->edtMember->text(), QStringLiteral("1"));
    EXPECT_EQ(d.Table().RowCount(), rows);
}

TEST_F(TableWindowTest, TreeShowsEveryTableNameWhole)
{
    TTableInputForm f(1);
    f.resize(944, 396);
    f.show();
    // Sizes and scroll bars are not final until the window has been shown and its pending layout
    // events have run.
    QApplication::processEvents();
    const QTreeWidget& tree = *f.tvTable;
    EXPECT_GE(tree.width(), 150);
    EXPECT_FALSE(tree.horizontalScrollBar()->isVisible());
    QTreeWidgetItemIterator it(f.tvTable);
    int items = 0;
    for (; *it; ++it, ++items) {
        const QRect r = tree.visualItemRect(*it);
        // The item rectangle starts after the indentation, so deeper items have less room for
        // their text. The right edge is compared with both the viewport and the item, as text
        // beyond either is cut off.
        const int textRight = r.left() + tree.fontMetrics().horizontalAdvance((*it)->text(0));
        EXPECT_LE(textRight, tree.viewport()->width()) << (*it)->text(0).toStdString();
        EXPECT_LE(textRight, r.right()) << (*it)->text(0).toStdString();
    }
    // Guards the loop itself: an empty or shortened tree would otherwise pass without a check.
    EXPECT_EQ(items, 18);
}

TEST_F(TableWindowTest, ToolBarShowsEveryToolWhole)
{
    TTableInputForm f(1);
    f.SelectTable(7);
    // The first width is tight and the second ample, so both a wrapped and a single-row layout can
    // occur.
    for (int width : {944, 1600}) {
        f.resize(width, 396);
        f.show();
        QApplication::processEvents();
        const QRect bar = f.pnlTools1->rect();
        for (QWidget* tool : {static_cast<QWidget*>(f.StandardLoadButton), static_cast<QWidget*>(f.CalculateLoadButton),
                              static_cast<QWidget*>(f.CalculateOwnWeightButton),
                              static_cast<QWidget*>(f.LoadPositionsGroupBox)}) {
            EXPECT_TRUE(bar.contains(tool->geometry())) << width << " " << tool->objectName().toStdString();
            // Lying inside the bar is not enough, since a layout may squeeze a tool below the
            // width its text needs.
            EXPECT_GE(tool->width(), tool->sizeHint().width()) << width << " " << tool->objectName().toStdString();
        }
        for (QRadioButton* r : f.LoadPositionsGroupBox->findChildren<QRadioButton*>())
            EXPECT_GE(r->width(), r->sizeHint().width()) << width << " " << r->text().toStdString();
    }
    // Checked after the loop, so it applies to the last width, 1600.
    EXPECT_EQ(f.pnlTools1->height(), 36);  // one row where there is room
}

TEST_F(TableWindowTest, EveryHeadingShowsWholeInItsColumn)
{
    // Marking the project as calculated lets the result tables be selected without running a
    // calculation.
    c.CSetProjectCalculated(true);
    TTableInputForm f(1);
    f.resize(944, 396);
    f.show();
    const QHeaderView& header = *f.InputTableDlg()->TableTopGrid->horizontalHeader();
    // The style leaves this margin on both sides of a heading, hence the factor 2.
    const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int table : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17}) {
        f.SelectTable(table);
        QApplication::processEvents();
        ASSERT_EQ(f.ShownTable(), table);
        EXPECT_GE(header.height(), table == 9 ? 16 : 32) << table;
        const TKvTableModel& t = f.InputTableDlg()->Table();
        // Columns count from 1 and the first holds the row numbers; the Qt header counts from 0,
        // hence col - 1.
        for (int col = 2; col <= t.ColCount(); ++col) {
            const QString text = header.model()->headerData(col - 1, Qt::Horizontal).toString();
            // The width is what the column leaves for text, while 1000 is just ample height, so
            // the rectangle that comes back tells how tall the wrapped heading becomes.
            const QRect room(0, 0, header.sectionSize(col - 1) - margin, 1000);
            const QRect need = header.fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
            EXPECT_LE(need.height() + margin, header.height()) << table << " " << text.toStdString();
        }
    }
}

// Heading lines are the designed ones: a '/' inside a line (or a unit name) is no line break.
TEST_F(TableWindowTest, HeadingLinesKeepTheirSlashes)
{
    c.CSetProjectCalculated(true);
    TTableInputForm f(1);
    const auto unit = [&](int q) { return QString::fromStdString(c.GetUnitNameBraced(q)); };
    struct Case {
        int table;
        int col;
        QStringList lines;
    };
    // Two units side by side share one line, and the empty string is a blank line that has to
    // stay, so that the unit of the end load keeps its place on the third line.
    const Case cases[] = {
        {2, 5, {"Profiel", "nr/type"}},
        {6, 5, {"Kracht/Koppel", unit(12) + unit(13)}},
        {17, 4, {"Kracht/Koppel", unit(22), unit(23)}},
        {13, 2, {"Begin", "knp"}},
        {7, 8, {"Belasting begin", unit(14) + unit(15), unit(16)}},
        {7, 12, {"Belasting eind", "", unit(16)}},
        {1, 2, {"X", QStringLiteral("coördinaat"), unit(4)}},
    };
    for (const Case& k : cases) {
        f.SelectTable(k.table);
        ASSERT_EQ(f.ShownTable(), k.table);
        // Headings separate their lines with a carriage return. Joining with '|' makes the breaks
        // visible in a failure message and keeps them distinct from a '/' in the text.
        EXPECT_EQ(f.InputTableDlg()->Table().Col(k.col).Heading.split(u'\r').join(u'|').toStdString(),
                  k.lines.join(u'|').toStdString())
            << k.table << " " << k.col;
    }
}

TEST_F(TableWindowTest, AddedOwnWeightsReachTheOtherWindows)
{
    AddNode(0, 0);
    AddNode(4, 0);
    AddMember(1, 2);
    TInputTabledlg& d = Show(7);
    int written = 0;
    TTableInputForm::OnModelWritten = [&](TTableInputForm&) { ++written; };
    // Stands in for the own-weight dialog: it adds a load directly to the model and reports
    // success. The window still has no rows then, so the expected row proves that it was refilled.
    TInputTabledlg::OwnWeightTool = [&](QWidget*) {
        AddMemberLoad(1, 9, 0.0, 1.0, -1.0, -1.0);
        return true;
    };
    d.CalculateOwnWeightMembers();
    EXPECT_EQ(d.Table().RowCount(), 1);
    EXPECT_EQ(written, 1);
    TInputTabledlg::OwnWeightTool = [](QWidget*) { return false; };  // cancelled: nothing happens
    d.CalculateOwnWeightMembers();
    EXPECT_EQ(written, 1);
    TInputTabledlg::OwnWeightTool = nullptr;
    TTableInputForm::OnModelWritten = nullptr;
}

}  // namespace

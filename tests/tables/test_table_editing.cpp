// Editing in a table window as people do it, with real mouse and key events: rows cut and left
// blank, refused texts and names, the project-profile picker's rows, and the keys of a docked table.
#include "common/StorableNames.h"
#include "common/TypeText.h"
#include "library/base/KvNumFormat.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/TextClipboard.h"
#include "tables/dialogs/TSelectProjectProfileTableDlg.h"
#include "tables/input/TTableInputForm.h"
#include "tables/TableModelFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Clicks, keys and cells of one table dialog on screen.
class TGridDriver {
public:
    explicit TGridDriver(TKvTableDlg& dlg) : d(dlg) {}

    QPoint CellCentre(int col, int row) const
    {
        const QModelIndex i = d.TableTopGrid->model()->index(row - 1, col - 1);
        d.TableTopGrid->scrollTo(i);
        return d.TableTopGrid->visualRect(i).center();
    }
    void ClickCell(int col, int row) const
    {
        QTest::mouseClick(d.TableTopGrid->viewport(), Qt::LeftButton, {}, CellCentre(col, row));
    }
    void ClickRowBar(int row) const
    {
        QHeaderView* bar = d.TableTopGrid->verticalHeader();
        const int y = bar->sectionViewportPosition(row - 1) + bar->sectionSize(row - 1) / 2;
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, QPoint(bar->width() / 2, y));
    }
    // Keys go where the focus is, as they do on screen.
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, mods);
        QApplication::processEvents();  // the delegate commits an Enter queued
    }
    static void Type(const QString& text)
    {
        for (const QChar ch : text) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, ch.toLatin1());
        }
    }
    // Clicks the cell, types over its text and commits with the key.
    void TypeInto(int col, int row, const QString& text, Qt::Key commit = Qt::Key_Tab) const
    {
        ClickCell(col, row);
        Type(text);
        Key(commit);
    }
    // Clicks the cell, opens its editor and clears it; the commit key, if any, ends the edit.
    void Clear(int col, int row, Qt::Key commit = Qt::Key_unknown) const
    {
        ClickCell(col, row);
        Key(Qt::Key_F2);
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Backspace);
        if (commit != Qt::Key_unknown)
            Key(commit);
    }
    QString Cell(int col, int row) const { return d.Table().CellText(col, row); }
    // Puts the text on the clipboard and pastes it at the cell with the paste button.
    void Paste(int col, int row, const QString& text, platform::TFakeTextClipboard& clip) const
    {
        clip.SetText(text);
        ClickCell(col, row);
        QTest::mouseClick(d.PasteToolButton, Qt::LeftButton);
    }
    // Enters a whole text into a cell: typed over its text and committed with Tab, or pasted.
    void Enter(int col, int row, const QString& text, bool paste, platform::TFakeTextClipboard& clip) const
    {
        if (paste) {
            Paste(col, row, text + u'\n', clip);
            return;
        }
        Clear(col, row);
        TypeText(QApplication::focusWidget(), text);
        Key(Qt::Key_Tab);
    }

    TKvTableDlg& d;
};

class TableEditingTest : public TableModelFixture {
protected:
    void AddSection(const char* name, double a)
    {
        const int n = c.CSetNum(ikSection, c.CGetNum(ikSection) + 1);
        c.CSetSectionName(n, name);
        c.CSetSectionMaterialName(n, "Staal");
        c.CSetSectionSW(n, 7850);
        c.CSetSectionE(n, 2.1e8);
        c.CSetSectionA(n, a);
        c.CSetSectionI(n, 2.492e-5);
        c.CSetSectionW(n, 3.115e-4);
    }
    void AddMember(int a, int b, int profile = 0)
    {
        const int m = c.CSetNum(ikMember, c.CGetNum(ikMember) + 1);
        c.CSetMemberStartNode(m, a);
        c.CSetMemberEndNode(m, b);
        c.CSetMemberType(m, 1);
        c.CSetMemberProfileName(m, "HE 160B");
        c.CSetMemberProfileNr(m, profile);
    }
    // A 4 m member with one concentrated load ("Tz" at mid-span): its end cells are read-only.
    void AddBeamWithAPointMoment()
    {
        AddNode(0, 0);
        AddNode(4, 0);
        AddMember(1, 2);
        const int l = c.CSetNum(ikMemberLoad, 1);
        c.CSetMemberLoadLCase(l, 1);
        c.CSetMemberLoadMember(l, 1);
        c.CSetMemberLoadType(l, 1);
        c.CSetMemberLoadPlace1(l, 0.5);
        c.CSetMemberLoadValue1(l, 10);
    }
    // A table window on screen, active, showing the table chosen in its tree.
    TGridDriver Show(int table)
    {
        form = std::make_unique<TTableInputForm>(1);
        form->resize(1100, 500);
        form->show();
        QApplication::setActiveWindow(form.get());
        ClickTree(table);
        QApplication::processEvents();
        return TGridDriver(*form->InputTableDlg());
    }
    // The stand-alone project-profile picker on screen and active.
    static TGridDriver ShowPicker(TSelectProjectProfileTableDlg& dlg)
    {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QApplication::processEvents();
        return TGridDriver(dlg);
    }
    void ClickTree(int table)
    {
        QTreeWidgetItem* item = form->tvTable->topLevelItem(table < 10 ? 0 : 1)->child(table < 10 ? table - 1 : table - 11);
        const QRect r = form->tvTable->visualItemRect(item);
        QTest::mouseClick(form->tvTable->viewport(), Qt::LeftButton, {}, r.center());
    }

    platform::TScriptedMessageBoxes boxes;
    platform::TFakeTextClipboard clip;
};

// Nodes 1-4; members 1 (1-3) and 2 (3-4) on profiles 1 and 3 of three.
class BlankRowTest : public TableEditingTest {
protected:
    void SetUp() override
    {
        TableEditingTest::SetUp();
        for (int i = 0; i < 4; ++i)
            AddNode(i, 10 * i);
        AddSection("P1", 1e-3);
        AddSection("P2", 2e-3);
        AddSection("P3", 3e-3);
        AddMember(1, 3, 1);
        AddMember(3, 4, 3);
    }
    // Node 2 and profile 2 have no dependants: leaving the grid deletes them without a question.
    void ExpectRow2Deleted(int table)
    {
        EXPECT_TRUE(boxes.Shown().empty());
        if (table == 1) {
            ASSERT_EQ(c.CGetNum(ikNode), 3);
            EXPECT_EQ(c.CGetMemberStartNode(1), 1);
            EXPECT_EQ(c.CGetMemberEndNode(1), 2);
            EXPECT_EQ(c.CGetMemberStartNode(2), 2);
            EXPECT_EQ(c.CGetMemberEndNode(2), 3);
            EXPECT_DOUBLE_EQ(c.CGetNodeY(2), 20.0);
            EXPECT_DOUBLE_EQ(c.CGetNodeY(3), 30.0);
        } else {
            ASSERT_EQ(c.CGetNum(ikSection), 2);
            EXPECT_EQ(c.CGetSectionName(c.CGetMemberProfileNr(1)), "P1");
            EXPECT_EQ(c.CGetSectionName(c.CGetMemberProfileNr(2)), "P3");
        }
    }
};

TEST_F(BlankRowTest, ACutRowLeavesThroughTheModelWhenTheFocusLeavesTheGrid)
{
    for (int table : {1, 3}) {
        SCOPED_TRACE(table);
        SetUp();
        TGridDriver g = Show(table);
        g.ClickRowBar(2);
        ASSERT_TRUE(g.d.CutToolButton->isEnabled());
        QTest::mouseClick(g.d.CutToolButton, Qt::LeftButton);
        ClickTree(table);  // the focus leaves the grid
        ASSERT_EQ(g.d.Table().RowCount(), table == 1 ? 3 : 2);
        g.TypeInto(2, 1, table == 1 ? QStringLiteral("5") : QStringLiteral("S235"));  // the next write-back
        ExpectRow2Deleted(table);
    }
}

TEST_F(BlankRowTest, ARowEmptiedByTypingLeavesThroughTheModel)
{
    TGridDriver g = Show(1);
    g.Clear(2, 2, Qt::Key_Tab);
    g.Clear(3, 2);
    ClickTree(1);  // ends the edit and leaves the grid
    g.TypeInto(2, 1, QStringLiteral("5"));
    ExpectRow2Deleted(1);
    EXPECT_DOUBLE_EQ(c.CGetNodeX(1), 5.0);
}

TEST_F(BlankRowTest, ABlankRowWithDependantsAsksAndStaysOnNo)
{
    TGridDriver g = Show(1);
    g.ClickRowBar(3);
    QTest::mouseClick(g.d.CutToolButton, Qt::LeftButton);
    boxes.Answer(platform::kIdNo);
    ClickTree(1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(g.d.Table().RowCount(), 4);
    g.TypeInto(2, 1, QStringLiteral("5"));
    ASSERT_EQ(c.CGetNum(ikNode), 4);
    EXPECT_DOUBLE_EQ(c.CGetNodeY(3), 20.0);
    EXPECT_EQ(c.CGetNum(ikMember), 2);
}

// A text the column cannot read is refused with a message; the cell and the model keep what they
// had, whatever the decimal separator.
TEST_F(TableEditingTest, ARefusedTextKeepsThePreviousValue)
{
    for (int i = 0; i < 3; ++i)
        AddNode(i, 1.5);
    c.CSetNum(ikSupport, 2);
    for (int s : {1, 2}) {
        c.CSetSupportNode(s, s);
        c.CSetSupportType(s, 3);
    }
    struct TCase {
        const char* name;
        char separator;
        int table, col;
        const char* typed;
        const char* message;
    };
    const TCase cases[] = {
        {"letters in a coordinate", '.', 1, 2, "abc", "\"abc\" is not a floating point value"},
        {"letters in a coordinate, comma", ',', 1, 3, "x1", "\"x1\" is not a floating point value"},
        {"a fraction as node number", '.', 4, 2, "2.5", "\"2.5\" is geen geheel getal"},
        {"a fraction as node number, comma", ',', 4, 2, "2,5", "\"2,5\" is geen geheel getal"},
        {"letters as node number", '.', 4, 2, "k", "\"k\" is geen geheel getal"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        const TDecimalSeparatorGuard guard(k.separator);
        TGridDriver g = Show(k.table);
        const QString shown = g.Cell(k.col, 2);
        boxes.Clear();
        g.TypeInto(k.col, 2, QString::fromLatin1(k.typed));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Last().text, k.message);
        EXPECT_EQ(g.Cell(k.col, 2), shown);
        // The next write-back stores the value the cell shows.
        g.TypeInto(k.col, 1, QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(k.table == 1 ? (k.col == 2 ? c.CGetNodeX(2) : c.CGetNodeY(2)) : c.CGetSupportNode(2),
                         k.table == 1 ? (k.col == 2 ? 1.0 : 1.5) : 2.0);
    }
}

// A text refused in the insertion row leaves the table and the frame as they were: no new row.
TEST_F(TableEditingTest, ARefusedTextInTheInsertionRowAddsNoRow)
{
    AddNode(0, 0);
    AddNode(4, 0);
    c.CSetNum(ikSupport, 1);
    c.CSetSupportNode(1, 1);
    c.CSetSupportType(1, 3);
    struct TCase {
        const char* name;
        char separator;
        int table, col;
        const char* typed;
    };
    const TCase cases[] = {
        {"letters in a coordinate", '.', 1, 2, "abc"},
        {"letters in a coordinate, comma", ',', 1, 3, "x1"},
        {"a fraction as node number", '.', 4, 2, "2.5"},
        {"a fraction as node number, comma", ',', 4, 2, "2,5"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        const TDecimalSeparatorGuard guard(k.separator);
        TGridDriver g = Show(k.table);
        const TItemKind kind = k.table == 1 ? ikNode : ikSupport;
        const int rows = g.d.Table().RowCount();
        ASSERT_EQ(c.CGetNum(kind), rows);
        boxes.Clear();
        g.TypeInto(k.col, rows + 1, QString::fromLatin1(k.typed));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(g.d.Table().RowCount(), rows);
        EXPECT_EQ(c.CGetNum(kind), rows);
        // A text the column takes makes the row.
        boxes.Clear();
        g.TypeInto(k.col, rows + 1, QStringLiteral("2"));
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(g.d.Table().RowCount(), rows + 1);
        ASSERT_EQ(c.CGetNum(kind), rows + 1);
        const int n = rows + 1;
        EXPECT_DOUBLE_EQ(k.table == 4 ? c.CGetSupportNode(n) : k.col == 2 ? c.CGetNodeX(n) : c.CGetNodeY(n), 2.0);
        c.CSetNum(kind, rows);
    }
}

class ProjectProfilePickerTest : public TableEditingTest {
protected:
    void SetUp() override
    {
        TableEditingTest::SetUp();
        AddNode(0, 0);
        AddNode(4, 0);
        AddNode(8, 0);
        AddSection("P1", 5.38e-3);
        AddMember(1, 2, 1);
        AddMember(2, 3, 1);
    }
};

// Add a row, change it, delete row 1, OK: the members keep the profile they had.
TEST_F(ProjectProfilePickerTest, DeletedRowsKeepTheMembersOnTheirProfile)
{
    TSelectProjectProfileTableDlg dlg(nullptr, &c);
    dlg.SetProfileName(QStringLiteral("1"));
    TGridDriver g = ShowPicker(dlg);
    g.ClickCell(3, 1);
    QTest::mouseClick(dlg.AddRowToolButton, Qt::LeftButton);
    ASSERT_EQ(dlg.Table().RowCount(), 2);
    g.TypeInto(3, 2, QStringLiteral("0.001"));
    g.ClickCell(3, 1);
    QTest::mouseClick(dlg.DeleteRowToolButton, Qt::LeftButton);
    ASSERT_EQ(dlg.Table().RowCount(), 1);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(c.CGetNum(ikSection), 1);
    EXPECT_NEAR(c.CGetSectionA(1), 0.001 / c.GetUnitFactor(7), 1e-12);
    for (int m : {1, 2}) {
        EXPECT_EQ(c.CGetMemberProfileNr(m), 0) << m;
        EXPECT_EQ(c.CGetMemberProfileName(m), "P1") << m;
    }
}

// A name that a Windows-1252 project file cannot keep as it stands is refused where it is typed or
// pasted: one message naming the column, the cell keeps its text, and nothing is stored.
TEST_F(ProjectProfilePickerTest, NamesTheProjectFileCannotKeepAreRefusedInTheirCell)
{
    const auto refusal = [](const char* field) {
        return QStringLiteral("\"%1\" bevat tekens die het bestand niet kan bewaren (zoals Chinese tekens, emoji of "
                              "stuurtekens). Gebruik alleen letters, cijfers en leestekens van het westerse alfabet.")
            .arg(QLatin1String(field));
    };
    const struct {
        int col;
        const char* field;
        std::string (TConstruction::*stored)(int) const;
    } columns[] = {{8, "Naam profiel", &TConstruction::CGetSectionName},
                   {2, "Naam materiaal", &TConstruction::CGetSectionMaterialName}};
    TGridDriver g = Show(3);
    for (const auto& column : columns) {
        for (const TStorableNameCase& k : kStorableNameCases) {
            SCOPED_TRACE(std::string(column.field) + ", " + k.name);
            const QString shown = g.Cell(column.col, 1);
            const std::string stored = (c.*column.stored)(1);
            boxes.Clear();
            g.Enter(column.col, 1, QString::fromUtf8(k.text), k.pasted, clip);
            if (k.storable) {
                EXPECT_TRUE(boxes.Shown().empty());
                EXPECT_EQ(g.Cell(column.col, 1), QString::fromUtf8(k.text));
                EXPECT_EQ((c.*column.stored)(1), k.text);
            } else {
                ASSERT_EQ(boxes.Shown().size(), 1u);
                EXPECT_EQ(boxes.Last().text, refusal(column.field).toStdString());
                EXPECT_EQ(g.Cell(column.col, 1), shown);
                EXPECT_EQ((c.*column.stored)(1), stored);
            }
        }
    }

    // The project-profile picker: refused names leave "P1" in the cell, the last name is stored by OK.
    c.CSetSectionName(1, "P1");
    TSelectProjectProfileTableDlg dlg(nullptr, &c);
    TGridDriver p = ShowPicker(dlg);
    for (const TStorableNameCase& k : kStorableNameCases) {
        SCOPED_TRACE(std::string("picker, ") + k.name);
        const QString shown = p.Cell(6, 1);
        boxes.Clear();
        p.Enter(6, 1, QString::fromUtf8(k.text), k.pasted, clip);
        EXPECT_EQ(boxes.Shown().size(), k.storable ? 0u : 1u);
        if (!k.storable && !boxes.Shown().empty()) {
            EXPECT_EQ(boxes.Last().text, refusal("Naam profiel").toStdString());
        }
        EXPECT_EQ(p.Cell(6, 1), k.storable ? QString::fromUtf8(k.text) : shown);
    }
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(c.CGetSectionName(1), "Staaf \u00e9 \u20ac");
}

// Inserting a row before the members' profile moves them along.
TEST_F(ProjectProfilePickerTest, InsertedRowsMoveTheMembersAlong)
{
    TSelectProjectProfileTableDlg dlg(nullptr, &c);
    TGridDriver g = ShowPicker(dlg);
    g.ClickCell(3, 1);
    QTest::mouseClick(dlg.InsertRowToolButton, Qt::LeftButton);
    g.TypeInto(6, 1, QStringLiteral("new"));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    ASSERT_EQ(c.CGetNum(ikSection), 2);
    EXPECT_EQ(c.CGetSectionName(1), "new");
    EXPECT_EQ(c.CGetMemberProfileNr(1), 2);
    EXPECT_EQ(c.CGetSectionName(2), "P1");
}

}  // namespace

namespace {

// The keys of a docked table window: Enter, keypad Enter, Tab, an arrow commit; Escape cancels
// only the cell's edit; no key hides the grid.
TEST_F(TableEditingTest, KeysCommitAndCancelInADockedTable)
{
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        const TDecimalSeparatorGuard guard(separator);
        c.CSetNum(ikNode, 0);
        for (int i = 0; i < 3; ++i)
            AddNode(i, 0);
        TGridDriver g = Show(1);
        const QString half = separator == ',' ? QStringLiteral("2,5") : QStringLiteral("2.5");
        g.TypeInto(2, 1, half, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(c.CGetNodeX(1), 2.5);
        g.ClickCell(3, 1);
        TGridDriver::Type(QStringLiteral("7"));
        TGridDriver::Key(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_DOUBLE_EQ(c.CGetNodeY(1), 7.0);
        g.TypeInto(2, 2, QStringLiteral("4"), Qt::Key_Down);
        EXPECT_DOUBLE_EQ(c.CGetNodeX(2), 4.0);
        const QString shown = g.Cell(2, 3);
        g.ClickCell(2, 3);
        TGridDriver::Type(QStringLiteral("9"));
        TGridDriver::Key(Qt::Key_Escape);  // cancels the edit only
        EXPECT_EQ(g.Cell(2, 3), shown);
        TGridDriver::Key(Qt::Key_Escape);  // nothing to cancel: the table stays
        TGridDriver::Key(Qt::Key_Return);
        EXPECT_TRUE(g.d.isVisible());
        EXPECT_TRUE(g.d.TableTopGrid->isVisible());
        EXPECT_DOUBLE_EQ(c.CGetNodeX(3), 2.0);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// Tab and Shift+Tab go from editable cell to editable cell; the read-only end cells of a
// concentrated member load are passed over and nothing typed is lost.
TEST_F(TableEditingTest, TabPassesOverReadOnlyCells)
{
    AddBeamWithAPointMoment();
    TGridDriver g = Show(7);
    g.TypeInto(8, 1, QStringLiteral("3"));
    EXPECT_EQ(g.d.Table().CurrentCol(), 13);
    TGridDriver::Type(QStringLiteral("wind"));
    TGridDriver::Key(Qt::Key_Tab);
    EXPECT_EQ(c.CGetMemberLoadStandardLoadName(1), "wind");
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), 3.0 / c.GetUnitFactor(14));
    g.ClickCell(13, 1);
    TGridDriver::Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(g.d.Table().CurrentCol(), 8);
    EXPECT_TRUE(g.d.TableTopGrid->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == g.d.TableTopGrid);
}

// In the stand-alone project-profile picker Enter commits the cell being edited; only the next
// Enter presses OK.
TEST_F(TableEditingTest, EnterInThePickerCommitsTheCellFirst)
{
    AddSection("P1", 5.38e-3);
    AddSection("P2", 1e-3);
    TSelectProjectProfileTableDlg dlg(nullptr, &c);
    dlg.SetProfileName(QStringLiteral("1"));
    TGridDriver g = ShowPicker(dlg);
    g.TypeInto(6, 2, QStringLiteral("p9"), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(g.Cell(6, 2), QStringLiteral("p9"));
    TGridDriver::Key(Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ProfileName(), QStringLiteral("2"));
    EXPECT_EQ(c.CGetSectionName(2), "p9");
}

// After a paste the place and end-value cells follow the pasted kind at once.
TEST_F(TableEditingTest, PastedKindSetsTheEditableCellsAtOnce)
{
    AddBeamWithAPointMoment();
    TGridDriver g = Show(7);
    // Visible columns from 4: kind, begin rel., begin abs., begin value, end rel.
    g.Paste(4, 1, QStringLiteral("qyL/xL\t0\t0\t5\t1\n"), clip);
    EXPECT_TRUE(boxes.Shown().empty());
    g.TypeInto(12, 1, QStringLiteral("6"), Qt::Key_Return);
    EXPECT_EQ(c.CGetMemberLoadType(1), 7);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue2(1), 6.0 / c.GetUnitFactor(16));
}

// After a paste, an edit of another cell of the same row (click, F2, typing, Enter) is stored as
// typed. (Keys sent to the grid itself while its editor is open never reach the editor: a test
// must send them to the focus widget, as the keyboard does.)
TEST_F(TableEditingTest, AnEditAfterAPasteInTheSameRowIsStored)
{
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        const TDecimalSeparatorGuard guard(separator);
        c.CSetNum(ikNode, 0);
        AddNode(0, 0);
        AddNode(4, 0);
        TGridDriver g = Show(1);
        g.Paste(2, 1, QStringLiteral("5\t6\n"), clip);
        EXPECT_DOUBLE_EQ(c.CGetNodeX(1), 5.0);
        g.ClickCell(3, 1);  // a cell of the pasted region
        TGridDriver::Key(Qt::Key_F2);
        TGridDriver::Key(Qt::Key_A, Qt::ControlModifier);
        TGridDriver::Type(separator == ',' ? QStringLiteral("7,5") : QStringLiteral("7.5"));
        TGridDriver::Key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(c.CGetNodeY(1), 7.5);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// Pasted end nodes show their member's new length at once.
TEST_F(TableEditingTest, PastedEndNodesShowTheNewLength)
{
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        const TDecimalSeparatorGuard guard(separator);
        c.CSetNum(ikNode, 0);
        c.CSetNum(ikMember, 0);
        AddNode(0, 0);
        AddNode(0, 4);
        AddNode(6, 4);
        AddMember(1, 2);
        TGridDriver g = Show(2);
        g.Paste(2, 1, QStringLiteral("1\t3\n2\t3\n"), clip);
        ASSERT_EQ(c.CGetNum(ikMember), 2);
        EXPECT_EQ(g.Cell(7, 1), separator == ',' ? QStringLiteral("7,2111") : QStringLiteral("7.2111"));
        EXPECT_EQ(g.Cell(7, 2), separator == ',' ? QStringLiteral("6,0000") : QStringLiteral("6.0000"));
    }
}

// Rows beyond the table's capacity and whole numbers beyond a column's limits are refused with a
// message; nothing the user did not see is stored.
TEST_F(TableEditingTest, PasteBeyondTheCapacityAndNumbersBeyondTheLimitsSaySo)
{
    AddNode(0, 0);
    AddNode(4, 0);
    c.CSetNum(ikSupport, c.CGetMaxNum(ikSupport) - 1);
    for (int s = 1; s <= c.CGetNum(ikSupport); ++s) {
        c.CSetSupportNode(s, 1);
        c.CSetSupportType(s, 3);
    }
    TGridDriver g = Show(4);
    g.Paste(2, g.d.Table().RowCount(), QStringLiteral("2\tScharnier\n2\tScharnier\n2\tScharnier\n"), clip);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Deze tabel heeft ten hoogste 60 rijen; de rijen 3 tot en met 3 van de geplakte tekst "
                                 "zijn niet geplakt.");
    EXPECT_EQ(c.CGetNum(ikSupport), 60);
    EXPECT_EQ(c.CGetSupportNode(60), 2);

    boxes.Clear();
    g.TypeInto(2, 1, QStringLiteral("40000"), Qt::Key_Return);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "\"40000\" ligt niet tussen 1 en 32000");
    EXPECT_EQ(g.Cell(2, 1), QStringLiteral("1"));
    EXPECT_EQ(c.CGetSupportNode(1), 1);
}

}  // namespace

namespace {

// Columns the user cannot edit are shaded in the button-face colour; drop-down texts and the
// loads' labels show whole in their columns.
TEST_F(TableEditingTest, GreyColumnsAreShadedAndTextsShowWhole)
{
    AddNode(0, 0);
    AddNode(4, 0);
    AddMember(1, 2);
    c.CSetMemberType(1, 4);
    c.CSetNum(ikLoadCase, 3);
    c.CSetNum(ikLoadCombination, 2);
    const auto shaded = [&](int col) {
        const QAbstractItemModel* m = form->InputTableDlg()->TableTopGrid->model();
        return m->index(0, col - 1).data(Qt::BackgroundRole).value<QBrush>() == QApplication::palette().button();
    };
    const auto fits = [&](int col, const QString& text) {
        const TKvTableGrid* grid = form->InputTableDlg()->TableTopGrid;
        return grid->columnWidth(col - 1) >= grid->fontMetrics().horizontalAdvance(text) + 8;
    };
    Show(2);
    EXPECT_FALSE(shaded(2));
    EXPECT_TRUE(shaded(6));
    EXPECT_TRUE(shaded(7));
    EXPECT_TRUE(fits(4, QStringLiteral("Begin scharnier, eind scharnier")));
    Show(4);
    EXPECT_TRUE(fits(3, QStringLiteral("Rol, ux = 0")));
    Show(7);
    EXPECT_FALSE(shaded(5));
    EXPECT_TRUE(shaded(6));
    EXPECT_TRUE(shaded(14));
    Show(9);
    EXPECT_TRUE(shaded(2));
    EXPECT_FALSE(shaded(3));
    EXPECT_TRUE(fits(2, QStringLiteral("Belasting combinatie 2")));
}

}  // namespace

namespace {

// The heading of the current column is drawn in bold: every heading fits its column and the
// heading band in bold as well, word by word and line by line.
TEST_F(TableEditingTest, HeadingsFitInBold)
{
    AddNode(0, 0);
    AddNode(4, 0);
    AddMember(1, 2);
    for (int table : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(table);
        TGridDriver g = Show(table);
        QHeaderView* header = g.d.TableTopGrid->horizontalHeader();
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int col = 2; col <= g.d.Table().ColCount(); ++col) {
            if (g.d.TableTopGrid->isColumnHidden(col - 1))
                continue;
            const QString heading = QString(g.d.Table().Col(col).Heading).replace(u'\r', u'\n');
            SCOPED_TRACE(heading.toStdString());
            const int width = header->sectionSize(col - 1) - margin;
            for (const QString& word : heading.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                EXPECT_LE(metrics.horizontalAdvance(word), width) << word.toStdString();
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, width, 1000), Qt::AlignCenter | Qt::TextWordWrap, heading);
            EXPECT_LE(needed.height() + margin, header->height());
        }
    }
}

}  // namespace

namespace {

// A click on the current cell and keys typed at once edit that cell: the first key does not go
// to a search for a row that starts with it.
TEST_F(TableEditingTest, KeysRightAfterAClickOnTheCurrentCellEditThatCell)
{
    for (int i = 0; i < 25; ++i)
        AddNode(i, 0);
    for (int i = 0; i < 5; ++i)
        AddMember(i + 1, i + 2);
    struct Case {
        const char* name;
        int table;
        int col;
        int row;
    };
    for (const Case& k : {Case{"node X", 1, 2, 1}, Case{"begin node", 2, 2, 5}}) {
        SCOPED_TRACE(k.name);
        TGridDriver g = Show(k.table);
        g.ClickCell(k.col, k.row);
        QTest::qWait(50);
        g.ClickCell(k.col, k.row);  // the current cell again
        TGridDriver::Type(QString::fromLatin1(k.table == 1 ? "45" : "24"));
        TGridDriver::Key(Qt::Key_Return);
        EXPECT_EQ(g.d.Table().CurrentRow(), k.row);
        if (k.table == 1) {
            EXPECT_DOUBLE_EQ(c.CGetNodeX(1), 45.0);
            EXPECT_DOUBLE_EQ(c.CGetNodeX(5), 4.0);
        } else {
            EXPECT_EQ(c.CGetMemberStartNode(5), 24);
            EXPECT_EQ(c.CGetMemberStartNode(2), 2);
        }
        // A key on a cell that cannot be edited moves nothing either.
        g.ClickCell(k.table == 1 ? 1 : 7, 2);
        TGridDriver::Type(QStringLiteral("3"));
        EXPECT_EQ(g.d.Table().CurrentRow(), 2);
    }
}

// The tree highlights the table that is shown: after a click on a group node, and after a click
// on a result table that cannot be calculated.
TEST_F(TableEditingTest, TheTreeHighlightsTheShownTable)
{
    AddNode(0, 0);
    AddNode(4, 0);
    int calculations = 0;
    TTableInputForm::CalculateProject = [&] { ++calculations; };  // the calculation fails
    Show(1);
    const auto selected = [&] {
        const QList<QTreeWidgetItem*> items = form->tvTable->selectedItems();
        return (items.size() == 1 ? items.front()->text(0) : QStringLiteral("%1 items").arg(items.size())).toStdString();
    };
    const std::string shown = form->tvTable->topLevelItem(0)->child(0)->text(0).toStdString();
    for (QTreeWidgetItem* item : {form->tvTable->topLevelItem(1), form->tvTable->topLevelItem(1)->child(5),
                                  form->tvTable->topLevelItem(0)}) {
        SCOPED_TRACE(item->text(0).toStdString());
        QTest::mouseClick(form->tvTable->viewport(), Qt::LeftButton, {},
                          form->tvTable->visualItemRect(item).center());
        QApplication::processEvents();
        EXPECT_EQ(form->ShownTable(), 1);
        EXPECT_EQ(selected(), shown);
        EXPECT_EQ(form->tvTable->currentItem()->text(0).toStdString(), shown);
    }
    EXPECT_EQ(calculations, 1);
    TTableInputForm::CalculateProject = nullptr;
}

// The tree's arrow keys go from table to table: Down from the last input table tries the first
// result table instead of stopping at the group node "Resultaten", and Up from the first table
// stays there.
TEST_F(TableEditingTest, TheTreeKeysStepOverTheGroupNodes)
{
    AddNode(0, 0);
    AddNode(4, 0);
    int calculations = 0;
    TTableInputForm::CalculateProject = [&] { ++calculations; };  // the calculation fails
    Show(1);
    form->tvTable->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->tvTable, Qt::Key_Up);
    EXPECT_EQ(form->ShownTable(), 1);
    QTest::keyClick(form->tvTable, Qt::Key_Down);
    EXPECT_EQ(form->ShownTable(), 2);
    QTest::keyClick(form->tvTable, Qt::Key_End);
    EXPECT_EQ(calculations, 1);  // the last result table was asked for
    QTest::keyClick(form->tvTable, Qt::Key_Home);
    EXPECT_EQ(form->ShownTable(), 1);
    for (int i = 1; i < 9; ++i)
        QTest::keyClick(form->tvTable, Qt::Key_Down);
    EXPECT_EQ(form->ShownTable(), 9);
    QTest::keyClick(form->tvTable, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(calculations, 2);
    EXPECT_EQ(form->ShownTable(), 9);
    EXPECT_EQ(form->tvTable->currentItem(), form->tvTable->topLevelItem(0)->child(8));
    TTableInputForm::CalculateProject = nullptr;
}

}  // namespace

namespace {

// Tab from the tree into an empty table makes its first cell current and shows it at once; keys
// typed at a person's pace then fill the first row cell by cell. The tree shows when it has the
// focus.
TEST_F(TableEditingTest, TabIntoAnEmptyTableShowsWhereTypingGoes)
{
    for (int i = 0; i < 3; ++i)
        AddNode(4 * i, 0);
    struct Case {
        const char* name;
        int table;
        QStringList keys;  // texts, each followed by Tab
        int cellsAfter;    // the current column after the last Tab
    };
    for (const Case& k : {Case{"node loads", 6, {"1", "3"}, 4}, Case{"members", 2, {"1", "2"}, 4}}) {
        SCOPED_TRACE(k.name);
        TGridDriver g = Show(k.table);
        const QPalette::ColorRole h = QPalette::Highlight;
        form->tvTable->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(form->tvTable->palette().color(h), QApplication::palette(form->tvTable).color(h));
        TGridDriver::Key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), g.d.TableTopGrid);
        EXPECT_NE(form->tvTable->palette().color(h), QApplication::palette(form->tvTable).color(h));
        const QModelIndex current = g.d.TableTopGrid->currentIndex();
        EXPECT_EQ(current.row(), 0);
        EXPECT_EQ(current.column(), 1);
        EXPECT_TRUE(g.d.TableTopGrid->selectionModel()->isSelected(current));
        for (const QString& text : k.keys) {
            TGridDriver::Type(text);
            QTest::qWait(20);
            TGridDriver::Key(Qt::Key_Tab);
            QTest::qWait(20);
        }
        EXPECT_EQ(g.d.Table().CurrentCol(), k.cellsAfter);
        EXPECT_EQ(g.d.Table().CurrentRow(), 1);
        if (k.table == 6) {
            ASSERT_EQ(c.CGetNum(ikNodeLoad), 1);
            EXPECT_EQ(c.CGetNodeLoadLCase(1), 1);
            EXPECT_EQ(c.CGetNodeLoadNode(1), 3);
        } else {
            ASSERT_EQ(c.CGetNum(ikMember), 1);
            EXPECT_EQ(c.CGetMemberStartNode(1), 1);
            EXPECT_EQ(c.CGetMemberEndNode(1), 2);
        }
    }
}

}  // namespace

namespace {

// A click on the tree keeps the focus in the tree, as a click does: the Tab that follows goes to
// the table's first cell, and the first row typed there keeps every key in its cell.
TEST_F(TableEditingTest, TabAfterAClickOnTheTreeStartsAtTheFirstCell)
{
    for (int i = 0; i < 3; ++i)
        AddNode(4 * i, 0);
    TGridDriver g = Show(6);
    EXPECT_EQ(QApplication::focusWidget(), form->tvTable);
    for (const char* text : {"1", "3", "Fy", "-12,5"}) {
        TGridDriver::Key(Qt::Key_Tab);
        QTest::qWait(20);
        TGridDriver::Type(QString::fromLatin1(text));
        QTest::qWait(20);
    }
    TGridDriver::Key(Qt::Key_Return);
    ASSERT_EQ(c.CGetNum(ikNodeLoad), 1);
    EXPECT_EQ(c.CGetNodeLoadLCase(1), 1);
    EXPECT_EQ(c.CGetNodeLoadNode(1), 3);
    EXPECT_EQ(c.CGetNodeLoadType(1), 2);
    EXPECT_DOUBLE_EQ(c.CGetNodeLoadValue(1) * c.GetUnitFactor(12), -12.5);

    // A click on the shown table's own node is no change of table: the focus stays in the tree too.
    g.ClickCell(2, 1);
    ClickTree(6);
    EXPECT_EQ(QApplication::focusWidget(), form->tvTable);
}

}  // namespace

// Values the frame cannot store, typed or pasted into a table window with real keys and clicks: the
// cell shows the stored value again, one Dutch message names the cell, and later edits are stored.
#include "library/base/KvNumFormat.h"
#include "model/TConstruction.h"
#include "tables/TableWindowDriver.h"
#include "tables/dialogs/TSelectProjectProfileTableDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class TableRefusalTest : public TableWindowTest {
protected:
    void SetUp() override
    {
        TableWindowTest::SetUp();
        for (int i = 1; i <= 8; ++i)
            AddNode(i, 2 * i);
        c.CSetNum(ikSection, 1);
        c.CSetSectionName(1, "P1");
        c.CSetSectionE(1, 2.1e8);
        c.CSetSectionA(1, 1e-3);
        c.CSetSectionI(1, 1e-5);
        c.CSetSectionW(1, 1e-4);
        c.CSetNum(ikMember, 2);
        for (int m : {1, 2}) {
            c.CSetMemberStartNode(m, m);
            c.CSetMemberEndNode(m, m + 1);
            c.CSetMemberType(m, 1);
            c.CSetMemberProfileNr(m, 1);
        }
    }
};

// "1e50" is beyond what the frame stores: the cell and the model keep the coordinate, and the next
// edit elsewhere is stored without a message, whatever the decimal separator.
TEST_F(TableRefusalTest, ACoordinateTooLargeToStoreLeavesTheNextEditStored)
{
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        const TDecimalSeparatorGuard guard(separator);
        TKvTableDlg& d = Show(1);
        const QString shown = d.Table().CellText(2, 7);
        boxes.Clear();
        TypeInto(d, 2, 7, QStringLiteral("1e50"));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const QString text = QString::fromStdString(boxes.Last().text);
        EXPECT_TRUE(text.startsWith(QStringLiteral("De waarde \"1e+50\" in rij 7, kolom \"X coördinaat")) &&
                    text.contains(QStringLiteral("is niet opgeslagen: getal te groot om op te slaan.")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("De cel toont weer de opgeslagen waarde."))) << text.toStdString();
        EXPECT_EQ(d.Table().CellText(2, 7), shown);
        EXPECT_DOUBLE_EQ(c.CGetNodeX(7), 7.0);

        boxes.Clear();
        TypeInto(d, 3, 8, QStringLiteral("5"));
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_DOUBLE_EQ(c.CGetNodeY(8), 5.0);
        EXPECT_DOUBLE_EQ(c.CGetNodeX(7), 7.0);
        c.CSetNodeY(8, 16.0);
    }
}

// A profile number above what a member stores: the cell shows the member's profile again, and the
// next edits and a change of table bring no message.
TEST_F(TableRefusalTest, AProfileNumberTooLargeIsShownAsStoredAgain)
{
    TKvTableDlg& d = Show(2);
    TypeInto(d, 5, 2, QStringLiteral("40000"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const QString text = QString::fromStdString(boxes.Last().text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("De waarde \"40000\" in rij 2, kolom \"Profiel nr")) &&
                text.endsWith(QStringLiteral("is niet opgeslagen: het grootste profielnummer is 32767.\n"
                                             "De cel toont weer de opgeslagen waarde.")))
        << text.toStdString();
    EXPECT_EQ(d.Table().CellText(5, 2), QStringLiteral("1"));
    EXPECT_EQ(c.CGetMemberProfileNr(2), 1);

    boxes.Clear();
    TypeInto(d, 3, 1, QStringLiteral("3"));
    EXPECT_EQ(c.CGetMemberEndNode(1), 3);
    ClickTree(1);
    EXPECT_TRUE(boxes.Shown().empty());
}

// A pasted row with one value the frame cannot store: the other value is stored, the refused cell
// shows the stored value, and one message names the cell.
TEST_F(TableRefusalTest, APastedValueTooLargeLeavesTheRestStored)
{
    TKvTableDlg& d = Show(1);
    clip.SetText(QStringLiteral("1e50\t3\n4\t1e60\n"));
    ClickCell(d, 2, 2);
    QTest::mouseClick(d.PasteToolButton, Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const QString text = QString::fromStdString(boxes.Last().text);
    EXPECT_TRUE(text.contains(QStringLiteral("in rij 2, kolom \"X coördinaat")) &&
                text.contains(QStringLiteral("in rij 3, kolom \"Y coördinaat")) &&
                text.endsWith(QStringLiteral("De cellen tonen weer de opgeslagen waarden.")))
        << text.toStdString();
    EXPECT_DOUBLE_EQ(c.CGetNodeX(2), 2.0);
    EXPECT_DOUBLE_EQ(c.CGetNodeY(2), 3.0);
    EXPECT_DOUBLE_EQ(c.CGetNodeX(3), 4.0);
    EXPECT_DOUBLE_EQ(c.CGetNodeY(3), 6.0);
    EXPECT_DOUBLE_EQ(d.GetCellValue(2, 2), 2.0);
    EXPECT_DOUBLE_EQ(d.GetCellValue(3, 3), 6.0);
}

// The project-profile picker refuses such a value at OK, names the cell and writes nothing.
TEST_F(TableRefusalTest, TheProfilePickerRefusesAValueTooLargeBeforeWriting)
{
    TSelectProjectProfileTableDlg dlg(nullptr, &c);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QApplication::processEvents();
    c.CSetProjectIsSaved(true);
    TypeInto(dlg, 2, 1, QStringLiteral("1e50"), Qt::Key_Tab);
    boxes.Clear();
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const QString text = QString::fromStdString(boxes.Last().text);
    EXPECT_TRUE(text.contains(QStringLiteral("in rij 1, kolom \"Elasticiteits Modulus")) &&
                text.contains(QStringLiteral("kan niet worden opgeslagen: getal te groot om op te slaan.")))
        << text.toStdString();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_DOUBLE_EQ(c.CGetSectionE(1), 2.1e8);
    EXPECT_TRUE(c.CGetProjectIsSaved());
}

}  // namespace

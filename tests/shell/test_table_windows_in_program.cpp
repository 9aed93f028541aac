// Table windows inside the running program: open windows follow every change of the model (an
// edit or a row command in another table window, a change made elsewhere, a new number of
// loadings), and the member-load calculator fills the member-load table.
#include "ShellFixture.h"

#include "library/OswParameters.h"
#include "library/gui/TVekNumEdit.h"
#include "shell/TfrmCalcMemberLoad.h"
#include "tables/dialogs/TfrmLoadCases.h"
#include "tables/input/TTableInputForm.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

class TableWindowsInProgram : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Start();
        OswConnectProgramParts();
        BuildFrame(*gpConstruction, 3);
    }
    void TearDown() override
    {
        OswReleaseProgramParts();
        ShellTest::TearDown();
    }
    TTableInputForm& Open(int table)
    {
        main->OpenTInput(table);
        QMdiSubWindow* sub = main->MdiArea()->activeSubWindow();
        EXPECT_NE(sub, nullptr);
        return *dynamic_cast<TTableInputForm*>(sub->widget());
    }
    static QString Cell(const TTableInputForm& f, int col, int row)
    {
        return f.InputTableDlg()->Table().CellText(col, row);
    }
    static QString F(const char* def, double v) { return gParameters->FormattedString(def, v).trimmed(); }
    bool Enabled(const char* name) const { return main->Action(QString::fromLatin1(name))->isEnabled(); }
};

TEST_F(TableWindowsInProgram, AnEditOrRowCommandInOneWindowShowsInTheOther)
{
    TTableInputForm& other = Open(1);
    TTableInputForm& active = Open(1);
    ASSERT_NE(&other, &active);
    TKvTableModel& shown = other.InputTableDlg()->Table();
    shown.SetCurrent(3, 3);

    TInputTabledlg& d = *active.InputTableDlg();
    d.Table().SetCellText(2, 2, QStringLiteral("7.5"));
    d.EndCellEdit(2, 2);
    const double factor = gpConstruction->GetUnitFactor(4);
    EXPECT_EQ(Cell(other, 2, 2), F("NodeXCoordinate", 7.5));
    EXPECT_DOUBLE_EQ(gpConstruction->CGetNodeX(2) * factor, 7.5);
    EXPECT_EQ(shown.CurrentCol(), 3);  // the other window keeps its place
    EXPECT_EQ(shown.CurrentRow(), 3);

    // The main window's row command acts on the active window; the other loses the row too.
    d.Table().SetCurrent(2, 3);
    main->Action(QStringLiteral("mnuETDelRow"))->trigger();
    EXPECT_EQ(gpConstruction->CGetNum(ikNode), 2);
    EXPECT_EQ(shown.RowCount(), 2);
    EXPECT_EQ(shown.CurrentRow(), 2);
    main->Action(QStringLiteral("mnuETAddRow"))->trigger();
    EXPECT_EQ(shown.RowCount(), 3);
}

TEST_F(TableWindowsInProgram, ChangesMadeElsewhereRefillEveryWindow)
{
    TTableInputForm& nodes = Open(1);
    TTableInputForm& members = Open(2);
    // As the graphical input does after moving a node and adding one.
    gpConstruction->CSetNodeY(1, 4.0);
    gpConstruction->CSetNum(ikNode, 4);
    gpConstruction->CSetMemberEndNode(1, 4);
    gpConstruction->CProjectChanged();
    main->RefreshTables();
    EXPECT_EQ(nodes.InputTableDlg()->Table().RowCount(), 4);
    EXPECT_EQ(Cell(nodes, 3, 1), F("NodeYCoordinate", 4.0 * gpConstruction->GetUnitFactor(4)));
    EXPECT_EQ(Cell(members, 3, 1), F("MemberEnd", 4));
}

TEST_F(TableWindowsInProgram, NewNumbersOfLoadingsRebuildTheLoadingLists)
{
    gpConstruction->CSetNum(ikLoadCase, 2);
    gpConstruction->CSetNum(ikLoadCombination, 2);
    gpConstruction->CSetLoadingName(gpConstruction->IndexToLoadNum(4), "Wind");
    TTableInputForm& factors = Open(8);
    ASSERT_EQ(factors.cbLoadcase->count(), 2);
    factors.cbLoadcase->setCurrentIndex(1);
    emit factors.cbLoadcase->activated(1);
    ASSERT_EQ(factors.InputTableDlg()->FLoadCaseIndex, 2);

    // One combination more through the load-cases dialog: the lists are rebuilt.
    ASSERT_NE(frmLoadCases, nullptr);
    QTimer::singleShot(0, frmLoadCases, [] {
        frmLoadCases->edtLoadCombinations->setText(QStringLiteral("3"));
        QTest::mouseClick(frmLoadCases->btnOK, Qt::LeftButton);
    });
    main->Action(QStringLiteral("mnuECLoadcases"))->trigger();
    ASSERT_EQ(gpConstruction->CGetNum(ikLoadCombination), 3);
    EXPECT_EQ(factors.cbLoadcase->count(), 3);
    EXPECT_EQ(factors.cbLoadcase->currentIndex(), 1);  // combination 2 stays chosen
    EXPECT_EQ(factors.InputTableDlg()->FLoadCaseIndex, 2);
    EXPECT_EQ(factors.cbLoadcase->itemText(1), QStringLiteral("BC 2 : Wind"));

    // A name typed in the names table shows in the other window's list at once.
    TTableInputForm& names = Open(9);
    TInputTabledlg& d = *names.InputTableDlg();
    d.Table().SetCellText(3, 4, QStringLiteral("Storm"));
    d.EndCellEdit(3, 4);
    EXPECT_EQ(factors.cbLoadcase->itemText(1), QStringLiteral("BC 2 : Storm"));
}

TEST_F(TableWindowsInProgram, OnlyTheActiveWindowDrivesTheRowCommands)
{
    Open(9);  // fixed rows: no row commands
    TTableInputForm& nodes = Open(1);
    ASSERT_TRUE(Enabled("mnuETAddRow"));
    TInputTabledlg& d = *nodes.InputTableDlg();
    d.Table().SetCellText(2, 1, QStringLiteral("1"));
    d.EndCellEdit(2, 1);  // refills the names table in the background
    EXPECT_TRUE(Enabled("mnuETAddRow"));
    EXPECT_TRUE(Enabled("mnuETInsertRow"));
}

TEST_F(TableWindowsInProgram, RowCommandsFollowTheActiveWindow)
{
    Open(1);
    QMdiSubWindow* nodes = main->MdiArea()->activeSubWindow();
    Open(9);  // fixed rows
    QMdiSubWindow* names = main->MdiArea()->activeSubWindow();
    EXPECT_FALSE(Enabled("mnuETAddRow"));
    main->MdiArea()->setActiveSubWindow(nodes);
    EXPECT_TRUE(Enabled("mnuETAddRow"));
    EXPECT_TRUE(Enabled("mnuETDelRow"));
    main->MdiArea()->setActiveSubWindow(main->GInputWindow());
    EXPECT_FALSE(Enabled("mnuETAddRow"));
    EXPECT_FALSE(Enabled("mnuETDelRow"));
    main->MdiArea()->setActiveSubWindow(nodes);
    EXPECT_TRUE(Enabled("mnuETAddRow"));
    main->MdiArea()->setActiveSubWindow(names);
    EXPECT_FALSE(Enabled("mnuETAddRow"));
}

TEST_F(TableWindowsInProgram, MemberLoadCalculatorFillsBothValueColumns)
{
    TConstruction& c = *gpConstruction;
    const int l = c.CSetNum(ikMemberLoad, 1);
    c.CSetMemberLoadLCase(l, 1);
    c.CSetMemberLoadMember(l, 1);
    c.CSetMemberLoadType(l, 7);  // qyL/xL
    c.CSetMemberLoadPlace1(l, 0.0);
    c.CSetMemberLoadPlace2(l, 1.0);
    c.CSetMemberLoadValue1(l, 4.0);
    c.CSetMemberLoadValue2(l, -5.0);
    TTableInputForm& f = Open(7);
    f.InputTableDlg()->Table().SetCurrent(2, 1);
    ASSERT_NE(frmCalcMemberLoad, nullptr);
    const double fl = c.GetUnitFactor(c.GetUnitIndexMemberLoad(true, 7));
    const double fw = c.GetUnitFactor(28);  // field width
    const QString before = Cell(f, 8, 1);

    // 2 kN/m2 over a field of 3 m; the calculator starts from the larger of the two values.
    QString shownAtStart;
    auto answer = [&](bool ok) {
        QTimer::singleShot(0, frmCalcMemberLoad, [&, ok] {
            shownAtStart = frmCalcMemberLoad->edtLoadValue->text();
            frmCalcMemberLoad->edtLoadValue->setText(QStringLiteral("2"));
            frmCalcMemberLoad->edtFieldWidth->setText(QStringLiteral("3"));
            QTest::mouseClick(ok ? frmCalcMemberLoad->btnOK : frmCalcMemberLoad->btnCancel, Qt::LeftButton);
        });
        f.CalculateLoadButton->click();
    };
    c.CSetProjectIsSaved(true);
    answer(false);
    EXPECT_EQ(shownAtStart, TfrmCalcMemberLoad::ValueText(-5.0, fl));
    EXPECT_EQ(Cell(f, 8, 1), before);
    EXPECT_FALSE(c.CGetMemberLoadUsesFieldWidth(1));
    EXPECT_FALSE(c.CGetProjectIsSaved());  // the table was written before the calculator opened

    answer(true);
    const double load = 2.0 / fl * 3.0 / fw;
    const QString shown = F("MemberLoadPForce", load * c.GetUnitFactor(16));
    EXPECT_EQ(Cell(f, 8, 1), shown);
    EXPECT_EQ(Cell(f, 12, 1), shown);
    EXPECT_EQ(Cell(f, 14, 1), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), load);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue2(1), load);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadFieldWidth(1), 3.0 / fw);
    EXPECT_DOUBLE_EQ(c.CGetMemberLoadFieldLoad(1), 2.0 / fl);
    EXPECT_TRUE(c.CGetMemberLoadUsesFieldWidth(1));
    EXPECT_EQ(c.CGetMemberLoadType(1), 7);
}

// A calculated floor load, mirrored with the frame: the calculator starts from the turned area
// load, and a new field width gives a load that points the way the mirrored load does.
TEST_F(TableWindowsInProgram, TheCalculatorFollowsAMirroredLoad)
{
    struct TCase {
        const char* command;
        int kind;
    };
    for (const TCase& t : {TCase{"mnuECReverseY", 9}, TCase{"mnuECReverseX", 8}}) {
        SCOPED_TRACE(t.command);
        TConstruction& c = *gpConstruction;
        const int l = c.CSetNum(ikMemberLoad, 1);
        c.CSetMemberLoadLCase(l, 1);
        c.CSetMemberLoadMember(l, 1);
        c.CSetMemberLoadType(l, t.kind);
        c.CSetMemberLoadPlace1(l, 0.0);
        c.CSetMemberLoadPlace2(l, 1.0);
        c.CSetMemberLoadValue1(l, -18.0);
        c.CSetMemberLoadValue2(l, -18.0);
        c.CSetMemberLoadFieldLoad(l, -6.0);
        c.CSetMemberLoadFieldWidth(l, 3.0);
        c.CSetMemberLoadUsesFieldWidth(l, true);
        TTableInputForm& f = Open(7);
        main->Action(QString::fromLatin1(t.command))->trigger();
        EXPECT_DOUBLE_EQ(c.CGetMemberLoadValue1(1), 18.0);
        EXPECT_EQ(Cell(f, 8, 1), F("MemberLoadPForce", 18.0 * c.GetUnitFactor(16)));
        f.InputTableDlg()->Table().SetCurrent(2, 1);
        const double fl = c.GetUnitFactor(c.GetUnitIndexMemberLoad(true, t.kind));
        const double fw = c.GetUnitFactor(28);
        QString shownAtStart;
        QTimer::singleShot(0, frmCalcMemberLoad, [&] {
            shownAtStart = frmCalcMemberLoad->edtLoadValue->text();
            frmCalcMemberLoad->edtFieldWidth->setText(TfrmCalcMemberLoad::ValueText(2.0, fw));
            QTest::mouseClick(frmCalcMemberLoad->btnOK, Qt::LeftButton);
        });
        f.CalculateLoadButton->click();
        EXPECT_EQ(shownAtStart, TfrmCalcMemberLoad::ValueText(6.0, fl));
        EXPECT_NEAR(c.CGetMemberLoadValue1(1), 12.0, 1e-6);
        EXPECT_NEAR(c.CGetMemberLoadValue2(1), 12.0, 1e-6);
        EXPECT_NEAR(c.CGetMemberLoadFieldLoad(1), 6.0, 1e-6);
        f.close();
    }
}

}  // namespace

namespace {

// The status bar: a table window puts it in its single-text mode with the window's (empty) text, at
// its creation and at every activation; the graphical input window brings its panels back.
TEST_F(TableWindowsInProgram, ATableWindowShowsItsOwnStatusText)
{
    QStatusBar* bar = main->statusBar();
    const auto panelsShown = [bar] {
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            if (auto* label = bar->findChild<QLabel*>(QStringLiteral("pnlStatus%1").arg(i)); label && !label->isHidden())
                ++shown;
        return shown;
    };
    QMdiSubWindow* input = main->GInputWindow();
    ASSERT_NE(input, nullptr);
    main->MdiArea()->setActiveSubWindow(input);
    main->SetStatusPanel(0, QStringLiteral("x: 1.00"));
    main->SetStatusPanel(3, QStringLiteral("Knoop plaatsen."));
    ASSERT_EQ(panelsShown(), 3);

    Open(1);
    EXPECT_EQ(bar->currentMessage(), QString());
    EXPECT_EQ(panelsShown(), 0);

    main->MdiArea()->setActiveSubWindow(input);
    EXPECT_EQ(panelsShown(), 3);
    main->SetStatusPanel(3, QStringLiteral("Knoop plaatsen."));
    QMdiSubWindow* table = main->MdiArea()->subWindowList().last();
    main->MdiArea()->setActiveSubWindow(table);
    ASSERT_EQ(main->MdiArea()->activeSubWindow(), table);
    EXPECT_EQ(bar->currentMessage(), QString());
    EXPECT_EQ(panelsShown(), 0);
}

// The panels that a table window put away come back at their places: the bar looks as it did
// before, its panels at the same places, whatever texts they showed meanwhile.
TEST_F(TableWindowsInProgram, TheStatusPanelsComeBackAsTheyWere)
{
    QStatusBar* bar = main->statusBar();
    QMdiSubWindow* input = main->GInputWindow();
    ASSERT_NE(input, nullptr);
    const auto places = [bar] {
        QList<QRect> r;
        for (int i = 0; i < 3; ++i)
            if (auto* label = bar->findChild<QLabel*>(QStringLiteral("pnlStatus%1").arg(i)))
                r.append(label->isHidden() ? QRect() : label->geometry());
        return r;
    };
    main->MdiArea()->setActiveSubWindow(input);
    main->SetStatusPanel(0, QStringLiteral("x: 12.50"));
    main->SetStatusPanel(1, QStringLiteral("y:3.25"));
    main->SetStatusPanel(3, QStringLiteral("Knoop plaatsen."));
    QCoreApplication::processEvents();
    const QList<QRect> before = places();
    ASSERT_EQ(before.size(), 3);
    for (const QRect& r : before)
        ASSERT_TRUE(r.isValid());
    const QImage shown = bar->grab().toImage();

    Open(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(places(), QList<QRect>({QRect(), QRect(), QRect()}));
    main->MdiArea()->setActiveSubWindow(input);
    main->SetStatusPanel(0, QStringLiteral("x: 12.50"));
    main->SetStatusPanel(1, QStringLiteral("y:3.25"));
    main->SetStatusPanel(3, QStringLiteral("Knoop plaatsen."));
    EXPECT_EQ(places(), before);  // at once, not only after the events
    QCoreApplication::processEvents();
    EXPECT_EQ(places(), before);
    EXPECT_EQ(bar->grab().toImage(), shown);
}

}  // namespace

namespace {

// A table window opened from the menu takes the keyboard in its table, with the cell that typing
// goes to shown.
TEST_F(TableWindowsInProgram, ANewWindowStartsInItsTableWithTheCellShown)
{
    main->show();
    QApplication::setActiveWindow(main.get());
    QApplication::processEvents();
    TTableInputForm& f = Open(6);
    QApplication::processEvents();
    const TKvTableGrid* grid = f.InputTableDlg()->TableTopGrid;
    EXPECT_EQ(QApplication::focusWidget(), grid);
    const QModelIndex current = grid->currentIndex();
    EXPECT_EQ(current.row(), 0);
    EXPECT_EQ(current.column(), 1);
    EXPECT_TRUE(grid->selectionModel()->isSelected(current));
}

}  // namespace

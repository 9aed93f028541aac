// A table window on screen driven as people drive it: clicks on cells, the row bar and the tree,
// keys to the focused widget; message boxes and the clipboard answered by the test.
#pragma once

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/TextClipboard.h"
#include "tables/TableModelFixture.h"
#include "tables/input/TTableInputForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

class TableWindowTest : public TableModelFixture {
protected:
    // A table window on screen, active, showing input table 1..9 chosen in its tree.
    TKvTableDlg& Show(int table)
    {
        form = std::make_unique<TTableInputForm>(1);
        form->resize(1100, 500);
        form->show();
        QApplication::setActiveWindow(form.get());
        ClickTree(table);
        QApplication::processEvents();
        return *form->InputTableDlg();
    }
    void ClickTree(int table)
    {
        QTreeWidgetItem* item = form->tvTable->topLevelItem(0)->child(table - 1);
        QTest::mouseClick(form->tvTable->viewport(), Qt::LeftButton, {}, form->tvTable->visualItemRect(item).center());
    }
    static void ClickCell(TKvTableDlg& d, int col, int row)
    {
        const QModelIndex i = d.TableTopGrid->model()->index(row - 1, col - 1);
        d.TableTopGrid->scrollTo(i);
        QTest::mouseClick(d.TableTopGrid->viewport(), Qt::LeftButton, {}, d.TableTopGrid->visualRect(i).center());
    }
    static void ClickRowBar(TKvTableDlg& d, int row)
    {
        QHeaderView* bar = d.TableTopGrid->verticalHeader();
        const int y = bar->sectionViewportPosition(row - 1) + bar->sectionSize(row - 1) / 2;
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, QPoint(bar->width() / 2, y));
    }
    // Clicks the cell, types over its text and commits with the key.
    static void TypeInto(TKvTableDlg& d, int col, int row, const QString& text, Qt::Key commit = Qt::Key_Return)
    {
        ClickCell(d, col, row);
        for (const QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), commit);
        QApplication::processEvents();
    }

    platform::TScriptedMessageBoxes boxes;
    platform::TFakeTextClipboard clip;
};

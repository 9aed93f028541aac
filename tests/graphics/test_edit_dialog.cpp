// Tests of the base item dialog: texts, button layout and the modal results of its buttons.
#include "graphics/dialogs/TfrmEdit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

TEST(EditDialog, TextsAndButtonLayout)
{
    TfrmEdit dlg;
    EXPECT_EQ(dlg.windowTitle(), "Eigenschappen");
    EXPECT_EQ(dlg.btnOK->text(), "OK");
    EXPECT_TRUE(dlg.btnOK->isDefault());
    EXPECT_EQ(dlg.btnCancel->text(), "Annuleren");
    EXPECT_EQ(dlg.btnHelp->text(), "&Help");

    dlg.show();  // a hidden window gets its resize event when shown
    dlg.resize(400, 300);
    EXPECT_EQ(dlg.pnlTitle->geometry(), QRect(0, 0, 400, 26));
    EXPECT_EQ(dlg.pnlButtons->geometry(), QRect(0, 264, 400, 36));
    EXPECT_EQ(dlg.pnlProperties->geometry(), QRect(0, 26, 400, 238));
    EXPECT_EQ(dlg.btnHelp->geometry(), QRect(315, 6, 80, 24));
    EXPECT_EQ(dlg.btnCancel->geometry(), QRect(230, 6, 80, 24));
    EXPECT_EQ(dlg.btnOK->geometry(), QRect(145, 6, 80, 24));

    dlg.SetTitle(std::string("Knoop 3"));
    EXPECT_EQ(dlg.Title(), "Knoop 3");
    dlg.SetTitle(QStringLiteral("Staaf 4"));
    EXPECT_EQ(dlg.pnlTitle->text(), "Staaf 4");
    dlg.SetTitle("Oplegging 5");
    EXPECT_EQ(dlg.Title(), "Oplegging 5");
}

// The item number and the model cell are only stored; no model is needed for either.
TEST(EditDialog, ItemNumberAndModelCellAreStored)
{
    TfrmEdit dlg;
    dlg.SetItemNr(7);
    EXPECT_EQ(dlg.ItemNr(), 7);
    dlg.SetConstruction(nullptr);
}

TEST(EditDialog, ButtonsGiveTheirModalResults)
{
    TfrmEdit dlg;
    auto run = [&dlg](auto action) {
        QTimer::singleShot(0, &dlg, action);
        return dlg.exec();
    };
    EXPECT_EQ(run([&] { QTest::mouseClick(dlg.btnOK, Qt::LeftButton); }), 1);
    EXPECT_EQ(run([&] { QTest::mouseClick(dlg.btnCancel, Qt::LeftButton); }), 2);
    EXPECT_EQ(run([&] { QTest::keyClick(&dlg, Qt::Key_Escape); }), 2);
    EXPECT_EQ(run([&] { dlg.close(); }), 2);
    // Help without a help folder does nothing and leaves the dialog open.
    EXPECT_EQ(run([&] {
                  QTest::mouseClick(dlg.btnHelp, Qt::LeftButton);
                  EXPECT_TRUE(dlg.isVisible());
                  QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
              }),
              1);
}

}  // namespace

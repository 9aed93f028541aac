// The item dialogs reach the program's own pickers and calculator: the member dialog's profile
// menu, and the member-load dialog's standard-loading and calculator buttons.
#include "ShellFixture.h"

#include "graphics/dialogs/OswItemDialogs.h"
#include "graphics/dialogs/TOswTypeChoice.h"
#include "graphics/dialogs/TfrmEditMember.h"
#include "graphics/dialogs/TfrmEditMemberLoad.h"
#include "library/base/KvNumFormat.h"
#include "library/gui/TVekNumEdit.h"
#include "model/FrameBuilder.h"
#include "shell/TfrmCalcMemberLoad.h"
#include "tables/dialogs/TSelectProjectProfileTableDlg.h"
#include "tables/dialogs/TfrmSelectStandardLoading.h"
#include "tables/dialogs/TfrmSelectStandardProfile.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Opens the shared item dialogs on a small frame, presses the buttons or menu entries that start a
// second, modal dialog, and checks what comes back into the fields and, after OK, into the
// construction. SetUp copies the libraries into the test folder, points the global base directory
// there, connects the program parts and only then opens the libraries and creates the dialogs.
// Open aims a dialog at item 1 of the frame, and AnswerModal supplies the answer while the modal
// dialog is running.
class ItemDialogPickersTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The directory is a global shared with other tests; TearDown puts this value back.
        savedBase = gsBasisDirectory;
        gsBasisDirectory = folder;
        const auto resources = std::filesystem::path(OSTRA_SOURCE_DIR) / "resources" / "library";
        for (const char* file : {"OswPrNL.xml", "OswMtNL.xml", "OswLdNL.xml"})
            std::filesystem::copy_file(resources / file, std::filesystem::path(folder) / file);
        OswConnectProgramParts();
        bool profiles = false, materials = false;
        TfrmOswMain::OpenLibraries(profiles, materials);
        // A fatal failure here leaves SetUp at once and the test body is not run, but TearDown
        // still is.
        ASSERT_TRUE(profiles);
        owner = std::make_unique<QWidget>();
        // The dialogs become children of the owner, so destroying the owner destroys them too.
        OswCreateSingleInstances(owner.get());
        // Two nodes 4 apart along y, one section, one member and one load on it: each item the
        // tests open has number 1.
        b.Node(0, 0), b.Node(0, 4);
        b.Section(2.1e8, 5e-3, 4e-5, 3e-4, "A");
        b.Member(1, 2);
        b.Cases(1);
        b.MemberLoad(1, 1, 5, 0.5, 8);
        cell = &b.c;
    }
    void TearDown() override
    {
        // The dialogs go first, while the program parts they call are still connected.
        owner.reset();
        OswReleaseProgramParts();
        gsBasisDirectory = savedBase;
        ShellTest::TearDown();
    }
    // A failed assertion returns from this helper only, not from the test that called it.
    void Open(TfrmEdit* d)
    {
        ASSERT_NE(d, nullptr);
        // Construction and item number are set before show, so the dialog appears with its item
        // known.
        d->SetConstruction(&cell);
        d->SetItemNr(1);
        d->show();
    }
    // Runs the action; the modal dialog it opens gets the answer once it is up.
    static void AnswerModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer)
    {
        bool opened = false;
        // Must be queued before the action: the action blocks in the modal dialog's own event
        // loop, and that loop is what runs the timer.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal != nullptr;
            if (modal)
                answer(modal);
        });
        action();
        // Fails when the timer found no modal dialog, so a button that opens nothing cannot pass
        // unnoticed.
        EXPECT_TRUE(opened);
    }

    TDecimalSeparatorGuard sep{'.'};
    std::string savedBase;
    std::unique_ptr<QWidget> owner;
    TFrameBuilder b;
    TConstruction* cell = nullptr;
};

TEST_F(ItemDialogPickersTest, ProgramCreatesTheItemDialogsWithTheOtherSingleInstances)
{
    for (int kind : {1, 2, 4, 5, 6, 7})
        EXPECT_NE(OswItemDialog(kind), nullptr) << kind;
    EXPECT_EQ(OswItemDialog(7)->parentWidget(), owner.get());
}

TEST_F(ItemDialogPickersTest, MemberProfileMenuOpensTheProfilePickers)
{
    auto* d = static_cast<TfrmEditMember*>(OswItemDialog(2));
    Open(d);
    // Typed loosely on purpose of the check: the picker's OK returns the library's spelling, "IPE
    // 300".
    d->edtProfile->setText("ipe300");
    AnswerModal([d] { d->mnuPrStandard->trigger(); },
                [](QWidget* m) {
                    EXPECT_EQ(m, frmSelectStandardProfile);
                    QTest::mouseClick(frmSelectStandardProfile->btnOK, Qt::LeftButton);
                });
    EXPECT_EQ(d->edtProfile->text(), "IPE 300");

    d->edtProfile->setText("1");
    AnswerModal([d] { d->mnuPrProject->trigger(); },
                [](QWidget* m) {
                    EXPECT_NE(qobject_cast<TSelectProjectProfileTableDlg*>(m), nullptr);
                    // Rejecting the picker must leave the field at "1", which OK then stores as
                    // profile number 1.
                    static_cast<QDialog*>(m)->reject();
                });
    EXPECT_EQ(d->edtProfile->text(), "1");
    QTest::mouseClick(d->btnOK, Qt::LeftButton);
    EXPECT_EQ(b.c.CGetMemberProfileNr(1), 1);
}

TEST_F(ItemDialogPickersTest, MemberLoadButtonsUseTheStandardLoadingsAndTheCalculator)
{
    TProbSpec h = b.c.GetProbSpec();
    h.bDrawYAxisUp = false;  // as a new project: the floor load acts downwards, along +y
    b.c.CSetProbSpec(h);
    auto* d = static_cast<TfrmEditMemberLoad*>(OswItemDialog(7));
    Open(d);
    d->edtLoadName->setText("Vloer kantoor, veranderlijk 2,5 kN/m2");
    AnswerModal([d] { QTest::mouseClick(d->btnStandardLoading, Qt::LeftButton); },
                [](QWidget* m) {
                    EXPECT_EQ(m, frmSelectStandardLoading);
                    // The loading of 2.5 kN/m2 over a field width of 2 gives the 5.0000 expected
                    // in both value fields.
                    frmSelectStandardLoading->edtFieldWidth->setText("2");
                    QTest::mouseClick(frmSelectStandardLoading->btnOK, Qt::LeftButton);
                });
    EXPECT_EQ(d->GetMLType(), 11);
    EXPECT_EQ(d->edtLoadName->text(), "Vloer kantoor, veranderlijk 2,5 kN/m2");
    EXPECT_EQ(d->edtValue1->text(), "5.0000");
    EXPECT_EQ(d->edtValue2->text(), "5.0000");

    AnswerModal([d] { QTest::mouseClick(d->btnCalcMemberLoad, Qt::LeftButton); },
                [](QWidget* m) {
                    EXPECT_EQ(m, frmCalcMemberLoad);
                    EXPECT_EQ(frmCalcMemberLoad->nLoadType, 11);
                    // The calculator still works with the field width of 2, so -3.00 becomes
                    // -6.0000 in the dialog.
                    frmCalcMemberLoad->edtLoadValue->setText("-3.00");
                    QTest::mouseClick(frmCalcMemberLoad->btnOK, Qt::LeftButton);
                });
    EXPECT_EQ(d->edtValue1->text(), "-6.0000");
    QTest::mouseClick(d->btnOK, Qt::LeftButton);
    EXPECT_EQ(b.c.CGetMemberLoadType(1), 11);
    EXPECT_DOUBLE_EQ(b.c.CGetMemberLoadValue2(1), -6.0);
    // The construction keeps load and width apart next to their product -6, so the calculation can
    // be traced back.
    EXPECT_DOUBLE_EQ(b.c.CGetMemberLoadFieldLoad(1), -3.0);
    EXPECT_DOUBLE_EQ(b.c.CGetMemberLoadFieldWidth(1), 2.0);
    EXPECT_TRUE(b.c.CGetMemberLoadUsesFieldWidth(1));
    EXPECT_EQ(b.c.CGetMemberLoadStandardLoadName(1), "Vloer kantoor, veranderlijk 2,5 kN/m2");
}

}  // namespace

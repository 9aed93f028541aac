// Project properties dialog (validation, comment, summary) and units setup dialog (row memory).
#include "common/StorableNames.h"
#include "common/TypeText.h"
#include "library/base/KvNumFormat.h"
#include "model/OswUnits.h"
#include "shell/OswProgram.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmSetupUnits.h"

#include "library/gui/TVekNumEdit.h"
#include "platform/gui/MessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Drives the two dialogs through their own widgets and click handlers, then reads back what
// reached the construction, the summary or the dialog's units. For the properties dialog the
// fixture sets the global defaults and units, initialises a construction and hands its address to
// the dialog. Tests show the dialog, edit its fields and call OK or Cancel; OK is the step that
// stores the fields. The units dialog gets its units through SetUnits before each show and keeps
// its chosen row between shows.
class InfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OswVarSetDefaults();
        OswUnitsStartup();
        c.CFrameInit();
        dlg.mpConstruction = &c;
    }
    // Declared first, so it is in place before the construction and the dialog are built and
    // outlives both.
    TDecimalSeparatorGuard sep{'.'};
    TConstruction c;
    // Holds a plain pointer to c, so it must stay declared after c to be destroyed before it.
    TfrmInfo dlg;
};

}  // namespace

TEST(InfoComment, JoinedAndCutSafely)
{
    struct TCase {
        const char* name;
        std::string memo;
        int max;
        std::string expected;
    };
    // The limit applies after the line breaks are converted: "abc\ndef" becomes abc, CR, LF, def,
    // CR, LF, and a cut at 4 would end on the CR, which is dropped. It counts characters, not
    // bytes: the limit of 2 keeps two two-byte characters, four bytes in all.
    const TCase cases[] = {
        {"lines get CR LF", "a\nb", 100, "a\r\nb\r\n"},
        {"cut between CR and LF drops the CR", "abc\ndef", 4, "abc"},
        {"cut after a whole break", "ab\ncd", 4, "ab\r\n"},
        {"never inside a character", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        {"empty memo", "", 1000, "\r\n"},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(OswInfoComment(t.memo, t.max), t.expected);
    }
    // The default limit is 1000, so the line break added behind the 1200 characters is cut off
    // too.
    const std::string longMemo(1200, 'x');
    EXPECT_EQ(OswInfoComment(longMemo).size(), 1000u);
}

TEST_F(InfoTest, WorldValidationOnOk)
{
    struct TCase {
        const char* name;
        const char *x1, *x2, *y1, *y2;
        double ex1, ex2, ey1, ey2;
    };
    const TCase cases[] = {
        {"x swapped", "5", "2", "0", "10", 2, 5, 0, 10},
        {"y equal", "0", "10", "3", "3", 0, 10, 3, 3.1},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        dlg.show();
        dlg.edtX1->setText(t.x1);
        dlg.edtX2->setText(t.x2);
        dlg.edtY1->setText(t.y1);
        dlg.edtY2->setText(t.y2);
        dlg.OKClick();
        const TProbSpec& p = c.GetProbSpec();
        EXPECT_DOUBLE_EQ(p.dGInputLimitX1, t.ex1);
        EXPECT_DOUBLE_EQ(p.dGInputLimitX2, t.ex2);
        EXPECT_DOUBLE_EQ(p.dGInputLimitY1, t.ey1);
        EXPECT_NEAR(p.dGInputLimitY2, t.ey2, 1e-12);
        // The same dialog serves each row; hiding it makes the next show a real one.
        dlg.hide();
    }
}

TEST_F(InfoTest, ShowOkAndCancel)
{
    // Starts from the saved state, so that Cancel can be seen to keep the mark and OK to clear it.
    c.CSetProjectIsSaved(true);
    dlg.show();
    EXPECT_TRUE(dlg.edtCreated->text().isEmpty());
    // The summary leaves this line out while the field is empty; it appears below once "Spant" is
    // stored.
    EXPECT_FALSE(dlg.memSummary->toPlainText().contains("Onderdeel"));
    EXPECT_TRUE(dlg.memSummary->toPlainText().contains("Constructie specificatie"));

    // Defaults then Annuleren: nothing changes.
    const TProbSpec before = c.GetProbSpec();
    dlg.edtX1->setText("-77");
    // Changes the dialog's fields only; the construction is compared with the copy taken before.
    dlg.btnDefaultsClick();
    dlg.btnCancelClick();
    EXPECT_EQ(c.GetProbSpec().dGInputLimitX1, before.dGInputLimitX1);
    EXPECT_TRUE(c.CGetProjectIsSaved());

    // OK without edits still marks the project changed; texts and comment are stored.
    dlg.hide();
    dlg.show();
    dlg.edtOnderdeel->setText("Spant");
    // With 1100 characters the limit of 1000 falls inside the text, so the stored comment has no
    // closing line break.
    dlg.memComment->setPlainText(QString(1100, 'y'));
    dlg.OKClick();
    EXPECT_FALSE(c.CGetProjectIsSaved());
    EXPECT_EQ(c.GetProbSpec().sOnderdeel, "Spant");
    EXPECT_EQ(c.GetProbSpec().pcComment, std::string(1000, 'y'));
    EXPECT_TRUE(TfrmInfo::SummaryText(c).contains("      Onderdeel : Spant"));
}

// A project name the project file cannot keep as it stands is refused by OK with one message
// naming the field; the dialog stays open on it and nothing is stored.
TEST_F(InfoTest, ProjectNameTheFileCannotKeepIsRefused)
{
    // Takes the place of real message boxes, which would wait for a user, and records what would
    // have been shown.
    platform::TScriptedMessageBoxes boxes;
    for (const TStorableNameCase& k : kStorableNameCases) {
        SCOPED_TRACE(k.name);
        dlg.show();
        // Read again for each case, because an earlier storable name has already replaced the
        // project name.
        const std::string stored = c.GetProbSpec().sProject;
        boxes.Clear();
        dlg.pgcInfo->setCurrentIndex(0);
        dlg.edtProject->clear();
        if (k.pasted)
            dlg.edtProject->insert(QString::fromUtf8(k.text));  // what a paste does
        else
            TypeText(dlg.edtProject, QString::fromUtf8(k.text));
        dlg.OKClick();
        if (k.storable) {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(c.GetProbSpec().sProject, k.text);
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // Finding the text at position 0 means the message starts with it; what follows is left
        // open.
        EXPECT_EQ(boxes.Last().text.rfind("\"Project naam\" bevat tekens die het bestand niet kan bewaren", 0), 0u);
        EXPECT_EQ(dlg.pgcInfo->currentWidget(), dlg.edtProject->parentWidget());
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(c.GetProbSpec().sProject, stored);
    }
}

TEST(SetupUnits, RowMemoryAndCancel)
{
    OswUnitsStartup();
    TOswUnits caller;
    TfrmSetupUnits dlg;
    dlg.SetUnits(caller);
    dlg.show();
    ASSERT_EQ(dlg.lstUnits->count(), kNumUnitQuantities);
    EXPECT_EQ(dlg.lstUnits->currentRow(), 0);
    // Rows count from 0 and quantities from 1, so row 4 belongs to quantity 5 in the checks below.
    dlg.lstUnits->setCurrentRow(4);
    dlg.hide();

    // Reopened: the row chosen before is selected again.
    dlg.SetUnits(caller);
    dlg.show();
    EXPECT_EQ(dlg.lstUnits->currentRow(), 4);
    EXPECT_EQ(dlg.RememberedRow(), 4);
    ASSERT_GT(dlg.cmbUnit->count(), 1);
    EXPECT_EQ(dlg.cmbUnit->currentText().toStdString(), caller.GetUnitName(5));

    // Choosing a unit changes the dialog's copy only; the row keeps its place.
    const int other = dlg.cmbUnit->currentIndex() == 0 ? 1 : 0;
    const std::string chosen = dlg.cmbUnit->itemText(other).toStdString();
    dlg.UnitChosen(other);
    EXPECT_EQ(dlg.GetUnits().GetUnitName(5), chosen);
    EXPECT_EQ(dlg.lstUnits->currentRow(), 4);
    // Each choice must also refresh the list row, which shows the unit name in brackets.
    EXPECT_TRUE(dlg.lstUnits->item(4)->text().toStdString().find("(" + chosen + ")") != std::string::npos);
    EXPECT_NE(caller.GetUnitName(5), chosen);
    // Cancel leaves the changed flag false even though a unit was chosen; OK is what sets it.
    dlg.btnCancelClick();
    EXPECT_FALSE(dlg.mbUnitsChanged);
    dlg.OKClick();
    EXPECT_TRUE(dlg.mbUnitsChanged);
}

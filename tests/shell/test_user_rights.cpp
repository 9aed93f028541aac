// User rights on menu items and buttons; super-user options.
#include "model/OswVar.h"
#include "shell/OswUserRights.h"
#include "shell/TfrmSuperUser.h"

#include <QAction>
#include <QCheckBox>
#include <QHash>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the program's menus and buttons with one QAction per name. A new action is
// enabled, so a disabled one proves that the code under test reached it.
struct TItems {
    TItems()
    {
        for (const char* n : {"mnuFSaveAs", "mnuFSave", "btnSave", "mnuFExport", "mnuFEReport", "mnuFEDXF",
                              "mnuFEWMF", "mnuTSettings", "mnuFPrint", "btnPrint", "mnuFPWindow", "sbPrintWindow"})
            items.insert(n, std::make_shared<QAction>(n));
    }
    // The name must be one the constructor inserted: for another, value() gives an empty pointer.
    bool On(const char* n) const { return items.value(n)->isEnabled(); }
    TOswItemEnabler Enabler() const
    {
        // The function holds this object's address, so it must not be used after the TItems is
        // gone. An unknown name fails the test and returns before the empty pointer is used.
        return [this](const QString& n, bool on) {
            ASSERT_TRUE(items.contains(n)) << n.toStdString();
            items.value(n)->setEnabled(on);
        };
    }
    QHash<QString, std::shared_ptr<QAction>> items;
};

}  // namespace

TEST(UserRights, MenusAndButtons)
{
    struct TCase {
        const char* name;
        TUserRights rights;
        bool superUser;
        bool save, exportMenu, dxf, settings, print;
    };
    // With urExport cleared and urExportPDF set, the export menu stays enabled while the DXF and
    // WMF items go off.
    const TUserRights pdfOnly = WithUserRight(WithUserRight(1015, urExport, false), urExportPDF, true);
    const TCase cases[] = {
        {"default 1015", 1015, false, true, true, true, true, true},
        {"PDF export without export", pdfOnly, false, true, true, false, true, true},
        {"no settings right, super-user", WithUserRight(1015, urEditSettings, false), true, true, true, true, true, true},
        {"no settings right", WithUserRight(1015, urEditSettings, false), false, true, true, true, false, true},
        {"nothing", 0, false, false, false, false, false, false},
    };
    const auto programButtons = gOswPrintButtonsEnable;
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        gUserRights = t.rights;
        gbSuperUserMode = t.superUser;
        // Starts as the opposite of the expected value, so a hook that is not called fails the
        // check below.
        bool printButtons = !t.print;
        gOswPrintButtonsEnable = [&](bool on) { printButtons = on; };
        // Fresh items for each case, so what one case disabled cannot pass for the result of the
        // next.
        TItems m;
        OswMenuUpdateUserRights(m.Enabler());
        for (const char* n : {"mnuFSaveAs", "mnuFSave", "btnSave"})
            EXPECT_EQ(m.On(n), t.save) << n;
        EXPECT_EQ(m.On("mnuFExport"), t.exportMenu);
        EXPECT_EQ(m.On("mnuFEReport"), t.exportMenu);
        EXPECT_EQ(m.On("mnuFEDXF"), t.dxf);
        EXPECT_EQ(m.On("mnuFEWMF"), t.dxf);
        EXPECT_EQ(m.On("mnuTSettings"), t.settings);
        for (const char* n : {"mnuFPrint", "btnPrint", "mnuFPWindow", "sbPrintWindow"})
            EXPECT_EQ(m.On(n), t.print) << n;
        EXPECT_EQ(printButtons, t.print);
    }
    // The test's hook refers to a local of the loop body, so the program's own hook must be back
    // before anything else calls it.
    gOswPrintButtonsEnable = programButtons;
    gbSuperUserMode = false;
    gUserRights = 1015;
}

TEST(SuperUser, OkSetsFlagsCancelKeepsThem)
{
    gbSuperUserMode = false;
    gbBenchmarkMode = false;
    gbShowPrintMargins = false;
    // -1 means the hook was not called; a call stores 0 or 1.
    int menuShown = -1;
    TfrmSuperUser::ShowBenchmarkMenu = [&](bool v) { menuShown = v; };
    TfrmSuperUser dlg;
    dlg.show();
    dlg.cbSuperUser->setChecked(true);
    dlg.cbBenchmark->setChecked(true);
    dlg.btnCancelClick();
    EXPECT_FALSE(gbSuperUserMode);
    EXPECT_FALSE(gbBenchmarkMode);
    EXPECT_EQ(menuShown, -1);

    // Showing the dialog again must load the boxes from the flags: the tick in cbSuperUser that
    // was cancelled above has to be gone.
    dlg.hide();
    dlg.show();
    EXPECT_FALSE(dlg.cbSuperUser->isChecked());
    dlg.cbBenchmark->setChecked(true);
    dlg.cbShowPrintmargins->setChecked(true);
    // Here cbSuperUser is left unticked, so OK must keep that flag false while it sets the other
    // two and passes true to the hook.
    dlg.OKClick();
    EXPECT_FALSE(gbSuperUserMode);
    EXPECT_TRUE(gbBenchmarkMode);
    EXPECT_TRUE(gbShowPrintMargins);
    EXPECT_EQ(menuShown, 1);
    // The hook refers to the local menuShown, so it is removed before the test returns.
    TfrmSuperUser::ShowBenchmarkMenu = nullptr;
    gbBenchmarkMode = false;
    gbShowPrintMargins = false;
}

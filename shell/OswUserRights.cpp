// User rights on menus and buttons.
#include "shell/OswUserRights.h"

#include "model/OswVar.h"
#include "reports/printing/OswPreview.h"
#include "shell/TfrmOswMain.h"

#include <QToolButton>

// Turns the user's rights into enabled or disabled menu items and buttons. One copy of the rights
// is tested per group of names, and each name goes to the caller's enabler; the overload without
// arguments supplies one that acts on frmOswMain. Print buttons elsewhere go through this
// replaceable function, which leaves out the main window while there is none.
std::function<void(bool enabled)> gOswPrintButtonsEnable = [](bool enabled) {
    frmPreview().sbPrint->setEnabled(enabled);
    if (frmOswMain)
        frmOswMain->EnableGraphicPrintButtons(enabled);
};

void OswMenuUpdateUserRights(const TOswItemEnabler& enable)
{
    const TUserRights r = gUserRights;
    auto set = [&enable](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names)
            enable(QString::fromLatin1(n), on);
    };
    set({"mnuFSaveAs", "mnuFSave", "btnSave"}, HasUserRight(r, urSave));
    set({"mnuFExport", "mnuFEReport"}, HasUserRight(r, urExport) || HasUserRight(r, urExportPDF));
    set({"mnuFEDXF", "mnuFEWMF"}, HasUserRight(r, urExport));
    set({"mnuTSettings"}, HasUserRight(r, urEditSettings) || gbSuperUserMode);
    set({"mnuFPrint", "btnPrint", "mnuFPWindow", "sbPrintWindow"}, HasUserRight(r, urPrint));
    // Calling an empty std::function throws, so a hook that was cleared is skipped.
    if (gOswPrintButtonsEnable)
        gOswPrintButtonsEnable(HasUserRight(r, urPrint));
}

void OswMenuUpdateUserRights()
{
    if (frmOswMain == nullptr)
        return;
    OswMenuUpdateUserRights([](const QString& name, bool on) { frmOswMain->SetItemEnabled(name, on); });
}

// Import of the members' library profiles into the project.
#include "tables/dialogs/TOswAddMemberProfilesToProject.h"

#include "library/gui/VekLibGui.h"
#include "model/OswProfileLibrary.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "tables/dialogs/TOswAddMemberProfilesToProjectDlg.h"
#include "tables/libraries/TProfileDataModule.h"

// Gives the project its own copy of library profiles that members refer to by name. The command
// function at the end asks the user, passes the choice to the worker and reports the change to the
// model. Execute picks up the current model and AddProfiles then walks its members, numbered from
// 1.
void TOswAddMemberProfilesToProject::Execute()
{
    FPConstruction = gpConstruction;
    AddProfiles();
}

void TOswAddMemberProfilesToProject::AddProfiles()
{
    if (!ProfileDataModule || !ProfileDataModule->LibIsOpen())
        throw EProfileLibError(kProfileLibNotOpen);
    if (!FPConstruction)
        return;
    TConstruction& c = *FPConstruction;
    const int members = c.CGetNum(ikMember);
    for (int i = 1; i <= members; ++i) {
        // A number other than 0 means the member already uses a project profile.
        if (c.CGetMemberProfileNr(i) != 0)
            continue;
        const std::string name = c.CGetMemberProfileName(i);
        int n = c.CGetSectionNumberOnName(name);
        // The library is used only when the project has no profile of that name.
        if (n == 0)
            n = ProfileDataModule->AddProfile(c, name.substr(0, 12));
        if (n == 0) {
            // The message does not stop the import; the next members are still handled.
            VekDispError("Profiel niet in bestand gevonden bij staaf " + std::to_string(i) + ": \"" + name + "\".");
            continue;
        }
        if (FIsReassignToMembers)
            c.CSetMemberProfileNr(i, n);
    }
}

bool OswAddMemberProfilesToProject(QWidget* owner)
{
    TOswAddMemberProfilesToProjectDlg dlg(owner);
    if (dlg.exec() != TfrmDialog::mrOk || !gpConstruction)
        return false;
    TOswAddMemberProfilesToProject worker;
    worker.SetIsReassignToMembers(dlg.IsReassignToMembers());
    worker.Execute();
    // Reached only when Execute returns normally; an exception from AddProfiles skips it.
    gpConstruction->CProjectChanged();
    return true;
}

// Copies, once and for good, the library profiles that members name into the project's own
// profile table, and optionally re-points those members to the new project profiles.
#pragma once

class QWidget;
class TConstruction;

class TOswAddMemberProfilesToProject {
public:
    bool IsReassignToMembers() const { return FIsReassignToMembers; }
    void SetIsReassignToMembers(bool value) { FIsReassignToMembers = value; }

    // Works on the program's model (gpConstruction).
    void Execute();
    // Throws EProfileLibError when the profile library is not open; a profile that is missing
    // from the library, or for which the table has no room, gets one message per member.
    void AddProfiles();

    TConstruction* FPConstruction = nullptr;

private:
    bool FIsReassignToMembers = false;
};

// The table window's command: asks with the confirmation dialog and, after OK, imports the
// profiles and marks the project changed. True when the project changed.
bool OswAddMemberProfilesToProject(QWidget* owner);

// User rights applied to the main window's menu items and tool buttons.
#pragma once

#include <QString>

#include <functional>

// Enables or disables a named menu item or tool button.
using TOswItemEnabler = std::function<void(const QString& name, bool enabled)>;

// Enables the items by gUserRights and gbSuperUserMode.
void OswMenuUpdateUserRights(const TOswItemEnabler& enable);

// The same for the program's main window (nothing when there is none).
void OswMenuUpdateUserRights();

// The print buttons of other windows (the print preview, the graphical input window and the
// drawing windows), set enabled by urPrint.
extern std::function<void(bool enabled)> gOswPrintButtonsEnable;

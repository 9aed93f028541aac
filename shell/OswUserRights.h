// User rights applied to the main window's menu items and tool buttons.
#pragma once

#include <QString>

#include <functional>

class QAction;

// Looks up a named menu item or tool button; nullptr when it does not exist.
using TOswActionLookup = std::function<QAction*(const QString& name)>;

// Enables the items by gUserRights and gbSuperUserMode; missing items are skipped.
void OswMenuUpdateUserRights(const TOswActionLookup& action);

// The same for the program's main window (nothing when there is none).
void OswMenuUpdateUserRights();

// Extra print buttons of other windows (print preview, drawing windows), set enabled by urPrint.
extern std::function<void(bool enabled)> gOswPrintButtonsEnable;

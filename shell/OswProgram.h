// The program's start and end outside the main window: the units' start-up objects in their
// order, the single-instance windows and data modules, and their release.
#pragma once

#include <QString>

class QLocale;
class QWidget;

// Settings defaults and the library's and program's global objects (before the main window),
// among them the language repository of the program file's ".lan" file (empty name: this
// program's file). False when the program is to end: a damaged language file, whose error was
// shown.
bool OswUnitsStartup(const QString& programFileName = {});
// Releases what OswUnitsStartup made.
void OswUnitsShutdown();
// Connects the main window's seams to the program's parts (libraries, project files,
// calculation) and creates the library data modules.
void OswConnectProgramParts();
void OswReleaseProgramParts();
// The dialogs that live as single instances from start to end, owned by the main window: each
// is made on its first use; each global pointer is cleared when its dialog or the owner goes.
void OswCreateSingleInstances(QWidget* owner);
// The desktop's language at start: its decimal separator becomes the program's setting, and
// Qt's own dialogs and buttons get their translations for it (when installed).
void OswUseDesktopLanguage(const QLocale& locale);

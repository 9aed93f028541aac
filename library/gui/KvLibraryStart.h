// Start-up of the library's window half: message boxes for the library's errors and the
// program-wide language repository.
#pragma once

#include <QString>

#include <functional>

// Shows the errors of the library's non-visual code as plain error boxes with an OK button.
void KvLibraryGuiInit();
// Creates the language repository for the program file (its ".lan" file, when there is one).
// A damaged language file shows its error and "Application will be terminated." and asks the
// application to end; the result is then false.
bool KvCreateLanguageRepository(const QString& programFileName);
// The library's start-up: error boxes, the language repository, then the program settings, which
// take the language identifiers of the language file when it names any. False when the program is
// to end (a damaged language file).
bool KvLibraryStartUp(const QString& programFileName);
// What asking the application to end does; by default its event loop quits as soon as it runs.
void SetKvTerminateHandler(std::function<void()> handler);

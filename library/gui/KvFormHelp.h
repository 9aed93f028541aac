// How the library's forms reach the help system; the program's start-up supplies the help file
// object, and until then a form finds no help file and jumps nowhere.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct TKvFormHelp {
    std::function<bool()> HtmlHelpAvailable;    // HTML help file in use
    std::function<bool()> DialogHelpAvailable;  // dialogs show their Help button
    std::function<bool()> Exists;               // the application's help file exists
    std::function<void(int helpContext, const QString& page)> HelpJump;
};

// Installs the help access; members left empty answer false (DialogHelpAvailable: true) or do nothing.
void SetKvFormHelp(const TKvFormHelp& help);
bool KvHtmlHelpAvailable();
bool KvDialogHelpAvailable();
bool KvHelpFileExists();
void KvHelpJump(int helpContext, const QString& page);

// Whether a command-line argument equals option in any letter case ("/F11").
bool KvCommandLineOption(const QString& option);
// Replaces the arguments KvCommandLineOption looks at (the program's own by default).
void SetKvCommandLine(const QStringList& arguments);

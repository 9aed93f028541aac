// Help access of the library's forms.
#include "library/gui/KvFormHelp.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>

namespace {

// Holds the one set of callbacks that SetKvFormHelp replaces and the query and jump functions
// below read. As a function-local static it is built on first use, so calls from static
// initialisers of other units find it ready.
TKvFormHelp& help()
{
    static TKvFormHelp h;
    return h;
}

}  // namespace

void SetKvFormHelp(const TKvFormHelp& h)
{
    help() = h;
}

bool KvHtmlHelpAvailable()
{
    return help().HtmlHelpAvailable && help().HtmlHelpAvailable();
}

bool KvDialogHelpAvailable()
{
    // An unset callback counts as yes here, unlike in the two other queries.
    return !help().DialogHelpAvailable || help().DialogHelpAvailable();
}

bool KvHelpFileExists()
{
    return help().Exists && help().Exists();
}

void KvHelpJump(int helpContext, const QString& page)
{
    if (help().HelpJump)
        help().HelpJump(helpContext, page);
}

namespace {

std::optional<QStringList>& commandLine()
{
    static std::optional<QStringList> args;
    return args;
}

}  // namespace

void SetKvCommandLine(const QStringList& arguments)
{
    commandLine() = arguments;
}

bool KvCommandLineOption(const QString& option)
{
    const QStringList args = commandLine() ? *commandLine() : QCoreApplication::arguments();
    // Skips entry 0, the program name, so a list given to SetKvCommandLine needs such a first
    // entry too.
    for (qsizetype i = 1; i < args.size(); ++i)
        if (args[i].compare(option, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

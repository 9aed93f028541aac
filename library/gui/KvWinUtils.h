// Window helpers of the library: its message boxes, centring a window on another, the command
// line, the help file object and the program's version information.
#pragma once

#include <QStringList>

#include <string>

class QTreeWidget;
class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a library message box (a set of flags).
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};

// Modal results as the buttons answer: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
int KvMessageDlg(const std::string& message, TMsgDlgType type, unsigned buttons, int helpContext);
void KvShowMessage(const std::string& message);
// The text before the first ":" (else before the first "."), as a help page name.
std::string GetMsgHelpPageName(const std::string& message);

// Centres child on parent, kept on the screen (negative left or top becomes 0).
void WinCenterForm(QWidget* parent, QWidget* child);
// Same on plain rectangles: returns the child's new left and top.
void WinCenterRect(int parentLeft, int parentTop, int parentWidth, int parentHeight, int childWidth,
                   int childHeight, int screenWidth, int screenHeight, int& left, int& top);

// The width a tree needs to show the text of every item (expanded) without cutting it.
int KvTreeWidthForTexts(const QTreeWidget& tree);

// Grows a window to what its contents ask. Every kept size hint is dropped first, deepest widget
// first, so that a text changed a moment ago already counts (otherwise each level of nesting
// waits for a posted layout request); hidden pages are not laid out.
void KvGrowToContents(QWidget* window);

// Command-line arguments without the program name (the application's, unless set for tests).
QStringList KvCommandLineArguments();
void KvSetCommandLineArguments(const QStringList& arguments);
// The first argument that does not start with "/"; text is unchanged when there is none.
void ParseCommandLineString(std::string& text);
// Whether an argument equals the option, letter case ignored.
bool ParseCommandLineOption(const std::string& option);
// Makes the first printer of the list the program's current printer (never the system's
// default), after the plain message "Selecting default printer"; false without any printer.
bool TryToSetDefaultPrinter();
// Whether the program's current printer is usable; when the chosen one is gone, the answer of
// TryToSetDefaultPrinter.
bool IsPrinterAvailable();

// The program has no batch mode: the "/B" switch never hides the main window. Returns false.
bool HideOnBatchProcessing();

// The help file: a help folder beside the program ("<program>.help/<context>.html").
class TKvHelpFile {
public:
    virtual ~TKvHelpFile() = default;
    virtual void SetHelpFileName();
    // Program path without extension + language id + extension when that exists, else the
    // program path with the extension replaced.
    std::string RetrieveHelpFileName(const std::string& extension) const;
    // Opens the help page of the context (or else the named page) when a help folder exists;
    // false when there is no such page or it could not be opened.
    bool HelpJump(int helpContext, const std::string& pageName) const;
    // Whether the help folder beside the program exists.
    bool HelpInstalled() const;
    bool Exists() const;

    bool HtmlHelpAvailable() const { return FHtmlHelpAvailable; }
    bool WinHelpAvailable() const { return FWinHelpAvailable; }
    bool DialogHelpAvailable() const { return FDialogHelpAvailable; }

    std::string HelpFileName;  // the application's help file

private:
    bool FHtmlHelpAvailable = false;
    bool FWinHelpAvailable = false;
    bool FDialogHelpAvailable = true;
};
extern TKvHelpFile* KvHelpFile;
void CreateKvHelpFile();
void FreeKvHelpFile();

// Version information of the program (the build's version).
class TKvVersionInfo {
public:
    std::string GetFileVersion() const;
    std::string GetProductName() const;
    static int FindSecondDotPos(const std::string& text);
    // The file version up to its second "."; empty with fewer than two points.
    std::string GetVersion() const;
    void CheckCaseSensitiveApplicationTitle() const;

    std::string FileVersion = "8.20.0.0";
    std::string ProductName = "Quendal";
};
extern TKvVersionInfo* KvVersionInfo;
void CreateKvVersionInfo();
void FreeKvVersionInfo();

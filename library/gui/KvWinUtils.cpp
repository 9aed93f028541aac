// Window helpers of the library: message boxes, centring, command line, help and version.
#include "library/gui/KvWinUtils.h"

#include "library/TKvGlobals.h"
#include "library/TKvProgramSettings.h"
#include "library/base/KvStrings.h"
#include "library/base/KvUtils.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// Turns the library's requests for message boxes, window placement, printers and help pages into
// calls on Qt and the platform layer. The help file and version objects are global pointers, null
// until their Create function runs and null again after their Free function, so test them before
// use. Help lookups start from the program's own path and take the interface language from the
// program settings once those exist. Command-line queries share one argument list, which a caller
// may override.
TKvHelpFile* KvHelpFile = nullptr;
TKvVersionInfo* KvVersionInfo = nullptr;

namespace {

std::optional<QStringList>& ArgumentsOverride()
{
    static std::optional<QStringList> args;
    return args;
}

// Maps a free set of buttons to one of the fixed sets the platform box offers; the first match
// wins. Retry is tested before Cancel because mbRetry | mbCancel must give Retry/Cancel, whereas
// mbOK | mbCancel reaches the Cancel test and gives OK/Cancel.
unsigned ButtonFlags(unsigned buttons)
{
    using namespace platform;
    if ((buttons & mbYes) && (buttons & mbNo))
        return (buttons & mbCancel) ? kMbYesNoCancel : kMbYesNo;
    if (buttons & mbAbort)
        return kMbAbortRetryIgnore;
    if (buttons & mbRetry)
        return kMbRetryCancel;
    if (buttons & mbCancel)
        return kMbOkCancel;
    return kMbOk;
}

}  // namespace

// A colon wins even when a point comes earlier: "File a.b: not found" gives the page for "File
// a.b", while "Disk full. Retry" gives the one for "Disk full". With neither, the whole message is
// used.
std::string GetMsgHelpPageName(const std::string& message)
{
    auto pos = message.find(':');
    if (pos == std::string::npos)
        pos = message.find('.');
    return GetHelpPageName(pos == std::string::npos ? message : message.substr(0, pos));
}

int KvMessageDlg(const std::string& message, TMsgDlgType type, unsigned buttons, int helpContext)
{
    // Set before the box opens, because Show returns only once the user has answered. Context 0
    // means no help and leaves the current page name alone.
    if (helpContext != 0 && KvGlobals)
        KvGlobals->SetHelpPage(GetMsgHelpPageName(message));
    platform::TMessageBoxRequest request;
    request.owner = QApplication::activeWindow();
    request.text = message;
    // This table and kCaptions are indexed by the value of TMsgDlgType, so their entries must keep
    // the order of that enum.
    static const unsigned kIcons[] = {platform::kMbIconWarning, platform::kMbIconError, platform::kMbIconInformation,
                                      platform::kMbIconQuestion, 0};
    // Captions in the interface language; a custom box has none.
    static const TSL kCaptions[] = {{"Waarschuwing", "Warning", "Warnung", "Avertissement", "Warning"},
                                    {"Fout", "Error", "Fehler", "Erreur", "Error"},
                                    {"Informatie", "Information", "Information", "Information", "Information"},
                                    {"Bevestigen", "Confirm", "Bestätigen", "Confirmation", "Confirm"},
                                    {"", "", "", "", ""}};
    const int t = static_cast<int>(type);
    request.caption = SLInterface(kCaptions[t]);
    request.flags = ButtonFlags(buttons) | kIcons[t];
    return platform::MessageBoxes().Show(request);
}

void KvShowMessage(const std::string& message)
{
    KvMessageDlg(message, TMsgDlgType::mtInformation, mbOK, 0);
}

void WinCenterRect(int parentLeft, int parentTop, int parentWidth, int parentHeight, int childWidth,
                   int childHeight, int screenWidth, int screenHeight, int& left, int& top)
{
    left = parentLeft + (parentWidth - childWidth) / 2;
    top = parentTop + (parentHeight - childHeight) / 2;
    // Right and bottom are corrected first, left and top last, so a child larger than the screen
    // keeps its top-left corner visible. With a parent at 900 of width 200 and a screen of 1024, a
    // child of 400 starts at 800 and moves to 624; a child of 1200 goes from 400 to -176 and ends
    // at 0.
    if (left + childWidth > screenWidth)
        left = screenWidth - childWidth;
    if (top + childHeight > screenHeight)
        top = screenHeight - childHeight;
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
}

void WinCenterForm(QWidget* parent, QWidget* child)
{
    if (!parent || !child)
        return;
    const QRect p = parent->frameGeometry();
    const QRect s = child->screen() ? child->screen()->geometry() : QRect(0, 0, 1024, 768);
    int left = 0, top = 0;
    WinCenterRect(p.left(), p.top(), p.width(), p.height(), child->width(), child->height(), s.width(), s.height(),
                  left, top);
    child->move(left, top);
}

QStringList KvCommandLineArguments()
{
    // An override is returned as it stands, so it must not contain the program name; Qt's own list
    // has it as first entry and loses it below. Before the application object exists the list is
    // empty.
    if (ArgumentsOverride())
        return *ArgumentsOverride();
    QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    if (!args.isEmpty())
        args.removeFirst();
    return args;
}

void KvSetCommandLineArguments(const QStringList& arguments)
{
    ArgumentsOverride() = arguments;
}

void ParseCommandLineString(std::string& text)
{
    // Stops at the first match: "/F11 plan.osw other.osw" gives "plan.osw".
    for (const QString& a : KvCommandLineArguments()) {
        if (!a.startsWith(u'/')) {
            text = a.toStdString();
            return;
        }
    }
}

bool ParseCommandLineOption(const std::string& option)
{
    const QString o = QString::fromStdString(option);
    for (const QString& a : KvCommandLineArguments())
        if (a.compare(o, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool HideOnBatchProcessing()
{
    return false;
}

// ---- Printer ------------------------------------------------------------------------------------

bool TryToSetDefaultPrinter()
{
    const QStringList names = platform::printerNames();
    if (names.isEmpty())
        return false;
    platform::TMessageBoxRequest box;
    box.text = "Selecting default printer";
    box.caption = QApplication::applicationName().toStdString();
    box.flags = platform::kMbOk;
    platform::MessageBoxes().Show(box);
    return platform::setDefaultPrinterName(names.front());
}

bool IsPrinterAvailable()
{
    // The second call runs only when the current printer is not valid, so this query can open a
    // message box and change the program's printer.
    return platform::currentPrinterValid() || TryToSetDefaultPrinter();
}

// ---- Help ---------------------------------------------------------------------------------------

namespace {
// Only the last extension goes: "/opt/prog.v2.exe" gives "/opt/prog.v2".
QString ProgramPathWithoutExtension()
{
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    const QFileInfo fi(exe);
    return fi.absolutePath() + u'/' + fi.completeBaseName();
}
}  // namespace

std::string TKvHelpFile::RetrieveHelpFileName(const std::string& extension) const
{
    const QString base = ProgramPathWithoutExtension();
    std::string language = "EN";
    if (KvProgramSettings)
        language = KvProgramSettings->GetLanguageIdentifier(InterfaceLanguageIndex);
    // For program "prog", language "NL" and ".chm" this tries "progNL.chm", then falls back to
    // "prog.chm". The fallback is returned without a look at the disk, so callers test for
    // existence themselves.
    const QString localised = base + QString::fromStdString(language) + QString::fromStdString(extension);
    if (QFileInfo::exists(localised))
        return localised.toStdString();
    return (base + QString::fromStdString(extension)).toStdString();
}

void TKvHelpFile::SetHelpFileName()
{
    const std::string chm = RetrieveHelpFileName(".chm");
    const std::string hlp = RetrieveHelpFileName(".hlp");
    // The .chm file is preferred. When neither file exists the name still becomes the .hlp one,
    // which is why Exists looks at the disk again. The two availability flags keep the state found
    // at this call.
    HelpFileName = QFileInfo::exists(QString::fromStdString(chm)) ? chm : hlp;
    FWinHelpAvailable = QFileInfo::exists(QString::fromStdString(hlp));
    FHtmlHelpAvailable = QFileInfo::exists(QString::fromStdString(chm));
}

bool TKvHelpFile::Exists() const
{
    return !HelpFileName.empty() && QFileInfo::exists(QString::fromStdString(HelpFileName));
}

namespace {
QString HelpFolder()
{
    return ProgramPathWithoutExtension() + QStringLiteral(".help");
}
}  // namespace

bool TKvHelpFile::HelpInstalled() const
{
    return QFileInfo(HelpFolder()).isDir();
}

bool TKvHelpFile::HelpJump(int helpContext, const std::string& pageName) const
{
    // Help pages live in a folder beside the program.
    if (!HelpInstalled())
        return false;
    const QString folder = HelpFolder();
    // The page of the context number goes first, so context 120 opens "120.html"; the named page
    // is tried only when that one is missing. HelpFileName plays no part here.
    QString page = folder + u'/' + QString::number(helpContext) + QStringLiteral(".html");
    if (!QFileInfo::exists(page) && !pageName.empty())
        page = folder + u'/' + QString::fromStdString(pageName) + QStringLiteral(".html");
    return QFileInfo::exists(page) && QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

// A second call keeps the existing object. SetHelpFileName is not called here, so until someone
// does, HelpFileName is empty and Exists answers false.
void CreateKvHelpFile()
{
    if (!KvHelpFile)
        KvHelpFile = new TKvHelpFile();
}

void FreeKvHelpFile()
{
    delete KvHelpFile;
    // The null lets a later CreateKvHelpFile make a new object and makes a second free harmless.
    KvHelpFile = nullptr;
}

// ---- Version ------------------------------------------------------------------------------------

std::string TKvVersionInfo::GetFileVersion() const { return FileVersion; }
std::string TKvVersionInfo::GetProductName() const { return ProductName; }

int TKvVersionInfo::FindSecondDotPos(const std::string& text)
{
    const auto first = text.find('.');
    if (first == std::string::npos)
        return -1;
    const auto second = text.find('.', first + 1);
    return second == std::string::npos ? -1 : int(second) + 1;
}

std::string TKvVersionInfo::GetVersion() const
{
    const int pos = FindSecondDotPos(FileVersion);
    // Subtracting 1 turns the position back into an index, which is also the length before the
    // point: 5 gives 4 characters, "8.20".
    return pos < 0 ? std::string() : FileVersion.substr(0, size_t(pos - 1));
}

// The name set here is also the caption that TryToSetDefaultPrinter shows.
void TKvVersionInfo::CheckCaseSensitiveApplicationTitle() const
{
    if (!ProductName.empty() && QCoreApplication::instance())
        QCoreApplication::setApplicationName(QString::fromStdString(ProductName));
}

void CreateKvVersionInfo()
{
    if (!KvVersionInfo)
        KvVersionInfo = new TKvVersionInfo();
}

void FreeKvVersionInfo()
{
    delete KvVersionInfo;
    KvVersionInfo = nullptr;
}

void KvGrowToContents(QWidget* window)
{
    std::vector<std::pair<int, QWidget*>> widgets;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Child dialogs and other separate windows are no part of this window's layout.
        if (w->isWindow())
            continue;
        int depth = 0;
        for (QWidget* p = w; p && p != window; p = p->parentWidget())
            ++depth;
        widgets.emplace_back(depth, w);
    }
    // A direct child has depth 1. Going from high to low drops an inner widget's kept hint before
    // its parent's; the other way round, a parent could work out its size from an old inner one.
    std::stable_sort(widgets.begin(), widgets.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, w] : widgets)
        w->updateGeometry();
    // Lays out at once instead of waiting for the posted request, so that sizeHint below is
    // current.
    if (QLayout* top = window->layout())
        top->activate();
    // Never shrinks: a window of 400 x 300 with a hint of 500 x 200 becomes 500 x 300.
    window->resize(window->size().expandedTo(window->sizeHint()));
}

int KvTreeWidthForTexts(const QTreeWidget& tree)
{
    int widest = 0;
    // Visits items under collapsed parents too. The iterator takes a non-const tree, hence the
    // cast; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        // Starts at 1 so that a top-level item counts one indentation as well. With an indentation
        // of 20, an item two levels below it has depth 3 and its text starts at 60.
        int depth = 1;
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        widest = std::max(widest, depth * tree.indentation() + tree.fontMetrics().horizontalAdvance((*it)->text(0)));
    }
    // The item's own margins and the tree's frame.
    const int margins = 2 * tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 4;
    return widest + margins + 2 * tree.frameWidth();
}

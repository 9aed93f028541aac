// System information report from Linux sources (/proc, statvfs, Qt screens, printers).
#include "shell/OswSysInfo.h"

#include "graphctl/LumoraIds.h"
#include "reports/printing/OswPrinters.h"
#include "tablectl/NesvikIds.h"
#include "library/base/VekLib.h"
#include "library/gui/OswLib.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/Printers.h"
#include "shell/OswVersion.h"
#include "shell/TOswRegistry.h"
#include "shell/TfrmStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QLocale>
#include <QPrinter>
#include <QScreen>
#include <QSysInfo>

#include <sys/statvfs.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The format must hold exactly one conversion, and it must be for a long long (%lld), since a is
// the only argument passed on. Text longer than 255 characters is cut.
std::string Fmt(const char* fmt, long long a)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

// The value of "key: value" lines of a /proc file.
std::string ProcValue(const char* file, const std::string& key)
{
    // A file that cannot be opened yields no lines, so the caller gets an empty string, just as
    // for a key that is absent or has no value.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string k = line.substr(0, colon);
        // /proc/cpuinfo pads its keys before the colon, so "model name\t" must lose its tab before
        // it can equal "model name".
        while (!k.empty() && (k.back() == ' ' || k.back() == '\t'))
            k.pop_back();
        // The first match ends the search. /proc/cpuinfo repeats its keys for each processor, so
        // the value is that of the first one listed.
        if (k == key) {
            std::string v = line.substr(colon + 1);
            const auto b = v.find_first_not_of(" \t");
            return b == std::string::npos ? std::string() : v.substr(b);
        }
    }
    return {};
}

// Clears ok when the key has no value but does not set it otherwise, so one flag, true at the
// start, can collect the outcome of several calls.
long long ProcKB(const std::string& key, bool& ok)
{
    const std::string v = ProcValue("/proc/meminfo", key);
    if (v.empty()) {
        ok = false;
        return 0;
    }
    // atoll stops at the first character that is no digit: "16315488 kB" gives 16315488 and the
    // unit falls away.
    return std::atoll(v.c_str());
}

}  // namespace

const char* const kOswArdenoClassId = "{5A7E0D21-3B64-4C1F-9E42-0F6A8C1D7B30}";

std::string OswLumoraClassId()
{
    // Room for a class identifier in the braced form of kOswArdenoClassId, which is 38 characters,
    // and the closing zero.
    char id[40];
    lumora::CLSID_Lumora.toString(id);
    return id;
}

std::string OswNesvikClassId()
{
    char id[40];
    nesvik::CLSID_Nesvik.toString(id);
    return id;
}

std::string OswKiloBytesText(long long kb)
{
    // The system locale groups the digits, whatever default locale the program has set: 16315488
    // becomes "16.315.488 kB" on a Dutch desktop.
    return QLocale::system().toString(kb).toStdString() + " kB";
}

// Collects everything before any report text is made, so that OswSysInfoLines can format a filled
// record without asking the machine for these facts. What cannot be read stays empty or zero, or
// clears its own flag (bDiskOk, bMemoryOk), and the reading goes on.
TOswSysFacts OswReadSysFacts(QScreen* screen)
{
    TOswSysFacts f;
    f.sHostName = QSysInfo::machineHostName().toStdString();
    f.sOsName = QSysInfo::prettyProductName().toStdString();
    f.sKernel = (QSysInfo::kernelType() + " " + QSysInfo::kernelVersion()).toStdString();
    f.sCurrentDir = QDir::currentPath().toStdString();
    f.sTempDir = QDir::tempPath().toStdString();
    struct statvfs vfs {};
    // The disk figures are those of the file system that holds the temp directory, which may
    // differ from the one with the program or its data.
    if (statvfs(f.sTempDir.c_str(), &vfs) == 0) {
        f.bDiskOk = true;
        // Block counts are in units of f_frsize. The product is taken in double so that large
        // disks do not overflow: 4096 * 26214400 / 1048576 gives 102400 MB.
        f.dDiskTotalMB = std::round(double(vfs.f_frsize) * double(vfs.f_blocks) / 1048576.0);
        // f_bavail leaves out the blocks reserved for the superuser, so this is the space an
        // ordinary user can still fill.
        f.dDiskFreeMB = std::round(double(vfs.f_frsize) * double(vfs.f_bavail) / 1048576.0);
    } else {
        // errno has to be taken right after the failed statvfs, since later library calls may
        // overwrite it.
        f.nDiskError = errno;
    }
    f.sProgramVersion = kOswProductVersion;
    const std::pair<const char*, std::string> controls[] = {
        {"Ardeno", kOswArdenoClassId}, {"Lumora", OswLumoraClassId()}, {"Nesvik", OswNesvikClassId()}};
    for (const auto& [name, classId] : controls) {
        TOswSysFacts::TControl c{name, {}, {}, {}};
        // Without a registry the path stays empty, and an empty path skips the version lookups
        // below. The control is still added, so the report lists its name with blank values.
        if (gRegistry != nullptr)
            gRegistry->RegGetDLL32Path(classId, c.sPath);
        if (!c.sPath.empty()) {
            c.sFileVersion = VekGetVersion(c.sPath, 1);
            c.sProductVersion = VekGetVersion(c.sPath, 2);
        }
        f.controls.push_back(c);
    }
    f.sCpuArch = QSysInfo::currentCpuArchitecture().toStdString();
    f.sCpuModel = ProcValue("/proc/cpuinfo", "model name");
    // hardware_concurrency may return 0 when the number cannot be determined, and the report then
    // shows that 0.
    f.nCpuCount = static_cast<int>(std::thread::hardware_concurrency());
    // Shared by the four reads below: one missing key makes the whole memory part invalid, and the
    // report leaves out all its figures. A machine without swap still passes, because its swap
    // lines exist with the value 0.
    bool ok = true;
    f.nMemTotalKB = ProcKB("MemTotal", ok);
    f.nMemFreeKB = ProcKB("MemAvailable", ok);
    f.nSwapTotalKB = ProcKB("SwapTotal", ok);
    f.nSwapFreeKB = ProcKB("SwapFree", ok);
    f.bMemoryOk = ok;

    QList<QScreen*> screens = QGuiApplication::screens();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    // Moves the wanted screen to the front. Removing it first keeps it from being listed twice;
    // without any screen the pointer is still null here and the list stays empty.
    if (screen != nullptr) {
        screens.removeAll(screen);
        screens.prepend(screen);
    }
    for (QScreen* s : screens) {
        TOswSysFacts::TScreen t;
        t.sName = s->name().toStdString();
        // QScreen::size is in device-independent pixels, so the ratio is needed to get real ones:
        // 1280 x 720 at a ratio of 1.5 gives 1920 x 1080.
        const QSize px = s->size() * s->devicePixelRatio();
        t.nWidth = px.width();
        t.nHeight = px.height();
        t.nDepth = s->depth();
        t.nDpiX = qRound(s->logicalDotsPerInchX());
        t.nDpiY = qRound(s->logicalDotsPerInchY());
        f.screens.push_back(t);
    }

    // Without a printer all printer fields keep their defaults, and the empty name list makes the
    // report skip its printer section.
    if (platform::hasPrinter()) {
        for (const QString& p : platform::printerNames())
            f.printers.push_back(p.toStdString());
        f.sDefaultPrinter = platform::defaultPrinterName().toStdString();
        // When no printer object can be made, the resolutions stay 0; the report's conversion to
        // millimetres allows for that.
        if (auto pr = platform::createPrinter(QString::fromStdString(f.sDefaultPrinter))) {
            f.nPrinterDpiX = pr->logicalDpiX();
            f.nPrinterDpiY = pr->logicalDpiY();
            const QRectF paper = pr->paperRect(QPrinter::DevicePixel);
            const QRectF page = pr->pageRect(QPrinter::DevicePixel);
            f.nPaperHeight = qRound(paper.height());
            f.nPaperWidth = qRound(paper.width());
            f.nPageHeight = qRound(page.height());
            f.nPageWidth = qRound(page.width());
            // The offsets are the unprintable strips at the left and top, in printer pixels: paper
            // from 0 and page from 100 gives 100, which the report shows as 8 mm at 300 dpi.
            f.nOffsetLeft = qRound(page.left() - paper.left());
            f.nOffsetTop = qRound(page.top() - paper.top());
            f.nPrinterDepth = pr->depth();
        }
    }
    return f;
}

// Formats the report in a fixed order, with an empty line closing most sections. Besides f it
// reads the settings globals, the open construction and the printer setup functions, so the same
// facts can give other text after a settings change. Earlier contents of lines are dropped.
void OswSysInfoLines(const TOswSysFacts& f, std::vector<std::string>& lines,
                     const std::function<void(const std::string&)>& section)
{
    lines.clear();
    auto add = [&](const std::string& s) { lines.push_back(s); };
    // This local name hides the global OswShowStatus in the rest of the function, so every section
    // text passes through here. The leading :: below is needed to reach the global one from inside
    // the lambda.
    const auto OswShowStatus = [&section](const std::string& text) {
        if (section)
            section(text);
        else
            ::OswShowStatus(text);
    };

    OswShowStatus("Programma instellingen");
    add("[Quendal instellingen --------------------------------]");
    add("Huidige programma versie = " + OswLibGetVersionString(gnProgramVersionMajor, gnProgramVersionMinor, 1));
    add("Huidige bestand versie = " + OswLibGetVersionString(6, 10, 0));
    add(Fmt("Aantal keren programma gebruikt = %lld", gnNumRuns));
    add(Fmt("Aantal keren programma gebruikt huidige versie = %lld", gnNumRunsCurrentVersion));
    add("Nivo voor meldingen bij berekening = " + std::to_string(gnMessageLevel));
    if (gbSuperUserMode)
        add("Superuser mode aan");
    if (gbBenchmarkMode)
        add("Benchmark mode aan");
    add("Beschikbare rechten:");
    const std::pair<TUserRight, const char*> rights[] = {
        {urPrint, "  Afdrukken"},
        {urSave, "  Opslaan constructies"},
        {urExport, "  Exporteren"},
        {urSend, "  E-mail verzenden"},
        {urEditSettings, "  Programma instellingen wijzigen"},
        {urSaveDefaultSettings, "  Programma standaard instellingen wijzigen"},
        {urEditMaterials, "  Materialenbestand wijzigen"},
        {urEditProfiles, "  Profielenbestand wijzigen"},
        {urEditStandardLoadings, "  Standaard belastingen bestand wijzigen"},
    };
    // Only rights the user holds get a line; a missing line means the right is not granted.
    for (const auto& [r, text] : rights)
        if (HasUserRight(gUserRights, r))
            add(text);
    add("");

    OswShowStatus("Machine instellingen");
    add("[Quendal machine instellingen ------------------------]");
    add("Basis directory = " + gsBasisDirectory);
    add("Data directory = " + gsDataDirectory);
    add("Programma directory = " + gsExeDirectory);
    add("Programma naam = " + gsExeName);
    add("Programma versie = " + f.sProgramVersion);
    for (const auto& c : f.controls) {
        add(std::string(c.sName) + " pad = " + c.sPath);
        add("  Bestandsversie = " + c.sFileVersion);
        add("  Productversie = " + c.sProductVersion);
    }
    add("");

    OswShowStatus("Bestand instellingen");
    add("[Quendal bestand instellingen ------------------------]");
    TProbSpec p;
    // With no construction open, the two version lines below are still written, from the values a
    // new TProbSpec starts with.
    if (gpConstruction != nullptr)
        gpConstruction->CGetProbSpec(p);
    char buf[256];
    // %.2d pads the minor version to two digits, so major 6 and minor 5 read "6.05" and cannot be
    // taken for 6.50.
    std::snprintf(buf, sizeof buf, "Bestand gemaakt met programma versie = %d.%.2d", p.nCreatedWithProgamMajorVersion,
                  p.nCreatedWithProgamMinorVersion);
    add(buf);
    std::snprintf(buf, sizeof buf, "Bestand versie = %d.%.2d", p.nFileMajorVersion, p.nFileMinorVersion);
    add(buf);
    add("");

    OswShowStatus("Systeem instellingen");
    add("[Systeem instellingen ---------------------------------]");
    add("Operating system:");
    add("  Computer naam = " + f.sHostName);
    add("  " + f.sOsName);
    add("  Kernel = " + f.sKernel);
    add("  Current directory = " + f.sCurrentDir);
    add("  Temp directory = " + f.sTempDir);
    if (f.bDiskOk) {
        std::snprintf(buf, sizeof buf, "    Totale diskruimte = %g MB", f.dDiskTotalMB);
        add(buf);
        std::snprintf(buf, sizeof buf, "    Totale vrije diskruimte = %g MB", f.dDiskFreeMB);
        add(buf);
    } else {
        add(Fmt("    Fout %lld bij opvragen diskruimte", f.nDiskError));
    }

    OswShowStatus("Processor instellingen (kan 10 seconden duren)");
    add("Processor:");
    add("  Processor type = " + (f.sCpuArch.empty() ? std::string("Unknown") : f.sCpuArch));
    // ProcValue gives an empty string where /proc/cpuinfo has no "model name" line, as on many ARM
    // machines.
    add("  Processor level = " + (f.sCpuModel.empty() ? std::string("Unknown") : f.sCpuModel));
    add("  Aantal processoren = " + std::to_string(f.nCpuCount));

    OswShowStatus("Geheugen instellingen");
    add("Geheugen:");
    if (f.bMemoryOk) {
        add("  Totaal fysiek geheugen = " + OswKiloBytesText(f.nMemTotalKB));
        add("  Vrij fysiek geheugen = " + OswKiloBytesText(f.nMemFreeKB));
        // Physical memory and swap together: 16000000 kB of memory with 2000000 kB of swap is
        // shown as 18000000 kB.
        add("  Totaal geheugen (incl. virtueel) = " + OswKiloBytesText(f.nMemTotalKB + f.nSwapTotalKB));
        add("  Vrij geheugen (incl. virtueel) = " + OswKiloBytesText(f.nMemFreeKB + f.nSwapFreeKB));
    }

    add("Scherm gegevens:");
    OswShowStatus("Grafische kaart instellingen");
    for (const auto& s : f.screens) {
        // The name only helps to tell several screens apart, so a single screen is listed without
        // it.
        if (f.screens.size() > 1)
            add("  Scherm = " + s.sName);
        add("  Horizontale resolutie = " + std::to_string(s.nWidth));
        add("  Verticale resolutie = " + std::to_string(s.nHeight));
        add("  Bits per pixel = " + std::to_string(s.nDepth));
        add("  Pixels per inch X = " + std::to_string(s.nDpiX));
        add("  Pixels per inch Y = " + std::to_string(s.nDpiY));
    }
    add("");

    if (!f.printers.empty()) {
        OswShowStatus("Default printer instellingen");
        add("[Printer instellingen ---------------------------------]");
        add("Default printer gegevens:");
        add("  Printer naam = " + f.sDefaultPrinter);
        add(Fmt("  Pixels per inch X = %lld pixels", f.nPrinterDpiX));
        add(Fmt("  Pixels per inch Y = %lld pixels", f.nPrinterDpiY));
        // An inch is 25.4 mm: 7016 pixels at 600 dpi is 297.01, rounded to 297. A resolution of 0,
        // left when no printer object could be made, gives 0 instead of a division by zero.
        auto mm = [](int px, int dpi) { return dpi > 0 ? static_cast<int>(std::lround(px * 25.4 / dpi)) : 0; };
        // Each size is paired with the resolution of its own direction: heights and the top offset
        // with Y, widths and the left offset with X. The two can differ on a printer, so a wrong
        // pairing would give wrong millimetres.
        const std::tuple<const char*, int, int> sizes[] = {
            {"  Werkelijke hoogte papier = ", f.nPaperHeight, f.nPrinterDpiY},
            {"  Werkelijke breedte papier = ", f.nPaperWidth, f.nPrinterDpiX},
            {"  Bedrukbare hoogte papier = ", f.nPageHeight, f.nPrinterDpiY},
            {"  Bedrukbare breedte papier = ", f.nPageWidth, f.nPrinterDpiX},
            {"  Vrije ruimte links = ", f.nOffsetLeft, f.nPrinterDpiX},
            {"  Vrije ruimte top = ", f.nOffsetTop, f.nPrinterDpiY},
        };
        for (const auto& [text, px, dpi] : sizes) {
            std::snprintf(buf, sizeof buf, "%s%d pixels, %d mm", text, px, mm(px, dpi));
            add(buf);
        }
        add("  Bits per pixel = " + std::to_string(f.nPrinterDepth));
        // Setup 1 holds the page settings for reports and setup 2 those for drawings. These
        // margins come from the program's own printer setup, not from the facts in f.
        for (const auto& [setup, title] : {std::pair{1, "  Papier instelling rapporten:"},
                                           std::pair{2, "  Papier instelling tekeningen:"}}) {
            add(title);
            add("    Ori\xC3\xAB" "ntatie = " + OswPrinterGetOrientationStr(setup).toStdString());
            add(Fmt("    Linkermarge = %lld mm", OswPrinterGetLeftMarginMM(setup)));
            add(Fmt("    Bovenmarge = %lld mm", OswPrinterGetTopMarginMM(setup)));
            add(Fmt("    Rechtermarge = %lld mm", OswPrinterGetRightMarginMM(setup)));
            add(Fmt("    Ondermarge = %lld mm", OswPrinterGetBottomMarginMM(setup)));
        }
    }
    add("Beschikbare printers:");
    if (f.printers.empty()) {
        add("  Geen printers aanwezig");
    } else {
        int n = 0;
        for (const auto& name : f.printers) {
            OswShowStatus(Fmt("Printer instellingen %lld", ++n));
            // The default printer is recognised by its name alone, so sDefaultPrinter must be
            // spelled exactly as in the printer list to get the mark.
            add("  Printer naam = " + std::string(name == f.sDefaultPrinter ? "(Default) " : "") + name);
        }
    }
    add("");
}

// Reads first and formats afterwards: the facts are complete before OswSysInfoLines reports its
// first section, so time spent on slow printers or disks passes before any section text appears.
void OswGetSysInfo(std::vector<std::string>& lines, QScreen* screen)
{
    // This first result is the one handed back to VekCursorSet at the end; the calls in the
    // section callback drop theirs.
    const int cursor = VekCursorWait();
    // The status window may not exist, so each use of it is guarded and the report is made without
    // it just the same.
    TfrmStatus* status = frmStatus;
    if (status != nullptr)
        status->ShowProgress(QStringLiteral("Opvragen instellingen"));
    const auto section = [status](const std::string& text) {
        VekCursorWait();
        ::OswShowStatus(text);
        if (status != nullptr) {
            status->Memo()->appendPlainText(QString::fromStdString(text));
            // Lets the status window repaint between sections. User input stays queued meanwhile,
            // so a click or key cannot start another command while the report is half made.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    OswSysInfoLines(OswReadSysFacts(screen), lines, section);
    ::OswShowStatus("Productondersteuning");
    VekCursorSet(cursor);
    if (status != nullptr)
        status->CloseProgress();
}

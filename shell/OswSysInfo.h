// System information report: program settings, machine, operating system, processor, memory,
// disk, screens and printers, as text lines for the support dialog and the problem report.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QScreen;

// Machine facts the report shows; read from the running system by OswReadSysFacts.
struct TOswSysFacts {
    std::string sHostName;
    std::string sOsName;         // e.g. "Debian GNU/Linux 12 (bookworm)"
    std::string sKernel;         // kernel type and version
    std::string sCurrentDir;
    std::string sTempDir;
    bool bDiskOk = false;
    int nDiskError = 0;
    double dDiskTotalMB = 0;
    double dDiskFreeMB = 0;
    std::string sCpuArch;
    std::string sCpuModel;
    int nCpuCount = 0;
    bool bMemoryOk = false;
    long long nMemTotalKB = 0, nMemFreeKB = 0, nSwapTotalKB = 0, nSwapFreeKB = 0;
    struct TScreen {
        std::string sName;
        int nWidth = 0, nHeight = 0, nDepth = 0, nDpiX = 0, nDpiY = 0;
    };
    std::string sProgramVersion;  // product version of the program
    struct TControl {
        const char* sName;  // "Ardeno", "Lumora", "Nesvik"
        std::string sPath;  // registered library, empty when not registered
        std::string sFileVersion, sProductVersion;
    };
    std::vector<TControl> controls;
    std::vector<TScreen> screens;  // the first is the one the dialog is on
    std::vector<std::string> printers;
    std::string sDefaultPrinter;
    int nPrinterDpiX = 0, nPrinterDpiY = 0;
    int nPaperHeight = 0, nPaperWidth = 0, nPageHeight = 0, nPageWidth = 0, nOffsetLeft = 0, nOffsetTop = 0;
    int nPrinterDepth = 0;
};

// Reads the facts of this machine; screen is the dialog's screen (nullptr: the primary one).
TOswSysFacts OswReadSysFacts(QScreen* screen);

// Class identifiers under which the report looks up the three controls' libraries: the frame
// control's (which is no registered library here), and those Lumora and Nesvik register.
extern const char* const kOswArdenoClassId;
std::string OswLumoraClassId();
std::string OswNesvikClassId();

// Report lines from the settings globals, the open project's header and the facts. Each section
// starts with its status text passed to `section` (default: the main window's status bar).
void OswSysInfoLines(const TOswSysFacts& facts, std::vector<std::string>& lines,
                     const std::function<void(const std::string&)>& section = {});

// Reads the facts and writes the report, with the hourglass and the status window showing the
// section being read; the status bar ends with "Productondersteuning".
void OswGetSysInfo(std::vector<std::string>& lines, QScreen* screen = nullptr);

// Value in kB with the user's thousands separators and " kB".
std::string OswKiloBytesText(long long kb);

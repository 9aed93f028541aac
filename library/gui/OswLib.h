// The program's own helper routines between the settings variables and the windows: start-up
// texts and date formats, the title-block texts, status text, version caption, pixel sizes,
// colours, the world-settings check and docking a window into a panel.
#pragma once

#include "model/OswDate.h"
#include "model/OswVar.h"

#include <array>
#include <functional>
#include <string>

class QLocale;
class QString;
class QWidget;

// The user's company identification (title block and problem report), kept with the program's
// settings and edited in the setup dialog.
constexpr int kUserCompanyNumberLength = 9;
constexpr int kUserCompanyNameLength = 65;
constexpr int kUserCompanyTextLength = 80;
struct TOswUserCompany {
    std::string sNumber;   // at most 9 characters
    std::string sName;     // at most 65
    std::string sContact;  // the rest at most 80
    std::string sAddress;
    std::string sZip;
    std::string sCity;
    std::string sCountry;
    std::string sPhone;

    bool operator==(const TOswUserCompany&) const = default;
};
extern TOswUserCompany gUserCompany;
// The company texts cut to their lengths.
TOswUserCompany OswUserCompanyCut(const TOswUserCompany& company);

// Message-box caption texts and the date and time formats of the user.
void OswLibInit();
// A Qt date or time pattern in the program's date-time codes (see oswdate::FormatDateTime).
std::string OswProgramDateFormat(const QString& qtFormat);
// The day and month names of a locale, for the date-time codes ddd, dddd, mmm and mmmm.
oswdate::TDateNames OswDateNames(const QLocale& locale);
// Today's date and time texts in the formats taken by OswLibInit.
void OswUpdateDateTime();
// The 21 title-block texts of the print frame.
void OswFrameLegendInit();
// The title-block texts of the user's company (2, 3, 4, 6 and 13) from gUserCompany.
void OswFrameLegendCompany();

// Status bar text of the main window; the main window installs the sink.
void OswShowStatus(const std::string& text);
void OswSetStatusSink(std::function<void(const std::string&)> sink);

// "Versie 8.20", with kind != 0 followed by " Nederlands".
std::string OswLibGetVersionString(int major, int minor, int kind);
bool OswHeaderFooterElementPrinted(int element);

// Millimetre sizes to device pixels (x resolution for elements 1..11, y for 12..24).
void OswLibCalcCanvasElements(int ppiX, int ppiY, const std::array<double, 25>& sizes, std::array<int, 25>& pixels);
// Widths in 0.01 mm to odd pixel widths of at least 1.
void OswLibCalcLineWidthPixel(int ppi, const std::array<int, 12>& widths, std::array<int, 12>& pixels);
TColor OswLibGetColor(int item);
int OswLibGetLineWidth(int element);
int OswLibSetLineWidthIndex(int element, int widthIndex);

// World limits and grid steps in m: orders x, widens spans below 0.1, bounds grid steps below.
bool OswValidateWorldSettings(double& x1, double& x2, double& y1, double& y2, double& gridX, double& gridY);

// Name of an operating-system version record (Windows numbering).
struct TOswOSVersionInfo {
    int nMajor = 0;
    int nMinor = 0;
    int nPlatformId = 2;
};
std::string OswWindowsVersion(const TOswOSVersionInfo& info);
bool IsWindows64();

// Makes the window fill the panel and shows it.
void DockFormOnWinControl(QWidget* form, QWidget* panel);

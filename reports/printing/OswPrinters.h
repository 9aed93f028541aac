// The program's two page setups (1 reports and lists, 2 drawings) and its questions to the
// current printer: availability, duplex, device capabilities, unprintable border, client area
// and the margin check before a print job. Margins are whole millimetres.
#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class TfrmPrintMargins;

// Device capability indexes answered by the printer device.
enum : int {
    HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90,
    PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113,
};
// Duplex values of a printer's device mode.
enum : int { DMDUP_SIMPLEX = 1, DMDUP_VERTICAL = 2, DMDUP_HORIZONTAL = 3 };

// The current printer as the printing code sees it. Pixel values are of the printer in its
// current orientation; offsets are those of the printable area on the paper.
class IOswPrinterDevice {
public:
    virtual ~IOswPrinterDevice() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool SupportsDuplex() const = 0;
    // The duplex value of the current device mode; 0 when the printer has none.
    virtual int DuplexMode() const = 0;
    virtual int GetDeviceCaps(int index) const = 0;
    // Orientation of the printer (not of a page setup): 0 portrait, 1 landscape.
    virtual int Orientation() const = 0;
    virtual void SetOrientation(int orientation) = 0;
};

// The device in use: the current printer of the platform unless a test put another in place.
IOswPrinterDevice& OswPrinterDevice();
// Replaces the device (tests); null restores the platform's.
void OswPrinterSetDevice(std::unique_ptr<IOswPrinterDevice> device);

// Printer queries.
bool OswPrinterIsAvailable();
bool OswPrinterSupportsDuplex();
bool OswPrinterIsDuplexOn();
int OswPrinterGetPrinterCaps(int index);

// Page setups; a setup number other than 1 or 2 throws std::out_of_range (a programming
// error), except in OswPrinterGetOrientation, which answers portrait above 2.
int OswPrinterGetOrientationInt(int setup);
QPageLayout::Orientation OswPrinterGetOrientation(int setup);
QString OswPrinterGetOrientationStr(int setup);
void OswPrinterSetOrientationInt(int setup, int value);  // 0 or 1; another value changes nothing
int OswPrinterGetLeftMarginMM(int setup);
int OswPrinterGetTopMarginMM(int setup);
int OswPrinterGetRightMarginMM(int setup);
int OswPrinterGetBottomMarginMM(int setup);
// A margin below 3 mm is stored as 3.
void OswPrinterSetLeftMarginMM(int setup, int mm);
void OswPrinterSetTopMarginMM(int setup, int mm);
void OswPrinterSetRightMarginMM(int setup, int mm);
void OswPrinterSetBottomMarginMM(int setup, int mm);
void OswPrinterStoreValues();
void OswPrinterReStoreValues();

// Geometry of the current printer (pixels from the printable area's origin).
void OswPrinterGetPrintAreaMM(int& left, int& right, int& top, int& bottom);
int OswPrinterGetClientLeft(int setup);
int OswPrinterGetClientTop(int setup);
int OswPrinterGetClientWidth(int setup);
int OswPrinterGetClientHeight(int setup);
int OswPrinterGetClientWidthMM(int setup);
int OswPrinterGetClientHeightMM(int setup);
bool OswCheckPrintPageSize(int widthMM, int heightMM);

// True when printing may go on: the margins clear the unprintable border, or the user said
// print anyway or adjust (then the margins are raised).
bool OswPrinterCheckMargins(int setup);
// Raises each margin that lies inside the unprintable border; true when one changed.
bool OswPrinterAutoAdjustMargins(int setup);

// How the margin warning is shown: returns the dialog's modal result (tests answer it; a
// null function restores the modal dialog).
using TPrintMarginsRunner = std::function<int(TfrmPrintMargins&)>;
void OswPrinterSetMarginsDialogRunner(TPrintMarginsRunner runner);

// Page setups, printer queries and the margin check.
#include "reports/printing/OswPrinters.h"

#include "platform/gui/Printers.h"
#include "reports/printing/TfrmPrintMargins.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

// Keeps two page setups, each with four margins in millimetres and an orientation, and combines
// them with the pixel capabilities of the current printer. One static state holds the setups,
// their saved copy, the device and the margin dialog runner. Printer questions go through
// OswPrinterDevice(), which makes the platform device on first use unless another was put in
// place. The orientation of a setup and that of the device are separate, so a caller passes the
// first to the device before it asks for geometry. Client positions are pixels counted from the
// corner of the printable area.
constexpr double kInchPerMM = 0.039370079;
constexpr int kMinMarginMM = 3;
constexpr int kMinPageSizeMM = 100;

// Rounds to the nearest integer, halves to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Both setups start with these values. Orientation is 0 for portrait and 1 for landscape.
struct TPageSetup {
    std::array<int, 4> margin{30, 10, 10, 10};  // left, top, right, bottom
    int orientation = 0;
};
// The order must match the margin array, which is indexed with these values.
enum { kLeft, kTop, kRight, kBottom };

// Slot 0 of both arrays stays unused so that the setup number is the index. Until the first store,
// saved holds the defaults, so a restore then brings those back.
struct TPrinterState {
    std::array<TPageSetup, 3> setup;  // 1..2
    std::array<TPageSetup, 3> saved;
    std::unique_ptr<IOswPrinterDevice> device;
    TPrintMarginsRunner runner;
};

TPrinterState& State()
{
    static TPrinterState s;
    return s;
}

// The check comes before the index, so a wrong number throws instead of touching slot 0 or memory
// past the array.
TPageSetup& Setup(int setup)
{
    if (setup != 1 && setup != 2) throw std::out_of_range("page setup " + std::to_string(setup));
    return State().setup[static_cast<std::size_t>(setup)];
}

// There is a lower limit but no upper one: 1 is stored as 3 and 12 stays 12.
void SetMargin(int setup, int side, int mm) { Setup(setup).margin[side] = std::max(mm, kMinMarginMM); }

// The platform's current printer, set up anew when the printer or its chosen paper changes.
class QtPrinterDevice final : public IOswPrinterDevice {
public:
    bool IsAvailable() const override { return platform::hasPrinter(); }
    bool SupportsDuplex() const override
    {
        const QPrinter* p = Printer();
        // Output to a file, such as PDF, counts as having no duplex.
        if (!p || p->outputFormat() != QPrinter::NativeFormat) return false;
        for (QPrinter::DuplexMode m : QPrinterInfo(*p).supportedDuplexModes())
            if (m == QPrinter::DuplexLongSide || m == QPrinter::DuplexShortSide) return true;
        return false;
    }
    int DuplexMode() const override
    {
        const QPrinter* p = Printer();
        if (!p) return 0;
        switch (p->duplex()) {
        case QPrinter::DuplexLongSide: return DMDUP_VERTICAL;
        case QPrinter::DuplexShortSide: return DMDUP_HORIZONTAL;
        // One-sided and automatic duplex both answer simplex, while a missing printer answers 0
        // above.
        default: return DMDUP_SIMPLEX;
        }
    }
    int GetDeviceCaps(int index) const override
    {
        const QPrinter* p = Printer();
        if (!p) return 0;
        // Paper is the whole sheet and page the part inside its margins, so the difference of
        // their corners is the printable area's offset.
        const QRectF paper = p->paperRect(QPrinter::DevicePixel);
        const QRectF page = p->pageRect(QPrinter::DevicePixel);
        switch (index) {
        case LOGPIXELSX:
        // Qt gives one resolution, which serves both axes.
        case LOGPIXELSY: return p->resolution();
        case PHYSICALWIDTH: return RoundEven(paper.width());
        case PHYSICALHEIGHT: return RoundEven(paper.height());
        case PHYSICALOFFSETX: return RoundEven(page.left() - paper.left());
        case PHYSICALOFFSETY: return RoundEven(page.top() - paper.top());
        case HORZRES: return RoundEven(page.width());
        case VERTRES: return RoundEven(page.height());
        case HORZSIZE: return RoundEven(p->pageRect(QPrinter::Millimeter).width());
        case VERTSIZE: return RoundEven(p->pageRect(QPrinter::Millimeter).height());
        default: return 0;
        }
    }
    int Orientation() const override { return orientation_; }
    void SetOrientation(int orientation) override
    {
        if (orientation != 0 && orientation != 1) return;
        // Kept even when no printer exists yet, because Printer() applies it to each one it
        // creates.
        orientation_ = orientation;
        if (printer_) printer_->setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

private:
    QPrinter* Printer() const
    {
        const QString name = platform::defaultPrinterName();
        if (name.isEmpty()) return nullptr;
        const QPageSize paper = platform::chosenPageSize();
        // The cached printer is reused until the name or the chosen paper differs. After a failed
        // creation printer_ is null, so the next question tries again.
        if (!printer_ || name != name_ || !(paper == paper_)) {
            printer_ = platform::createPrinter(name);
            name_ = name;
            paper_ = paper;
            if (printer_)
                printer_->setPageOrientation(orientation_ == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        }
        // The device keeps ownership, and the pointer is good only until a later call sets up
        // another printer.
        return printer_.get();
    }

    int orientation_ = 0;
    mutable std::unique_ptr<QPrinter> printer_;
    mutable QString name_;
    mutable QPageSize paper_;  // chosen in a printer dialog when the printer was set up
};

int Caps(int index) { return OswPrinterDevice().GetDeviceCaps(index); }
// Pixels per millimetre: 600 dpi gives 600 * 0.039370079 = 23.62. It is 0 without a printer, so
// code dividing by it checks first.
double PerMMX() { return Caps(LOGPIXELSX) * kInchPerMM; }
double PerMMY() { return Caps(LOGPIXELSY) * kInchPerMM; }

}  // namespace

// The reference dies when OswPrinterSetDevice replaces the device, so it should not be kept across
// that call.
IOswPrinterDevice& OswPrinterDevice()
{
    TPrinterState& s = State();
    if (!s.device) s.device = std::make_unique<QtPrinterDevice>();
    return *s.device;
}

void OswPrinterSetDevice(std::unique_ptr<IOswPrinterDevice> device) { State().device = std::move(device); }

bool OswPrinterIsAvailable() { return OswPrinterDevice().IsAvailable(); }
bool OswPrinterSupportsDuplex() { return OswPrinterDevice().SupportsDuplex(); }

bool OswPrinterIsDuplexOn()
{
    // Asked first, so a mode left on a printer without duplex does not count as on.
    if (!OswPrinterSupportsDuplex()) return false;
    const int mode = OswPrinterDevice().DuplexMode();
    return mode == DMDUP_VERTICAL || mode == DMDUP_HORIZONTAL;
}

int OswPrinterGetPrinterCaps(int index) { return Caps(index); }

// ---- Page setups ----

int OswPrinterGetOrientationInt(int setup) { return Setup(setup).orientation; }

QPageLayout::Orientation OswPrinterGetOrientation(int setup)
{
    // Numbers below 1 are not caught here and still throw in Setup().
    if (setup > 2) return QPageLayout::Portrait;
    return Setup(setup).orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QString OswPrinterGetOrientationStr(int setup)
{
    return OswPrinterGetOrientation(setup) == QPageLayout::Landscape ? QStringLiteral("Liggend")
                                                                      : QStringLiteral("Staand");
}

void OswPrinterSetOrientationInt(int setup, int value)
{
    // Looked up before the value is tested, so a wrong setup number throws even with a value that
    // would be ignored.
    TPageSetup& s = Setup(setup);
    if (value == 0 || value == 1) s.orientation = value;
}

int OswPrinterGetLeftMarginMM(int setup) { return Setup(setup).margin[kLeft]; }
int OswPrinterGetTopMarginMM(int setup) { return Setup(setup).margin[kTop]; }
int OswPrinterGetRightMarginMM(int setup) { return Setup(setup).margin[kRight]; }
int OswPrinterGetBottomMarginMM(int setup) { return Setup(setup).margin[kBottom]; }
void OswPrinterSetLeftMarginMM(int setup, int mm) { SetMargin(setup, kLeft, mm); }
void OswPrinterSetTopMarginMM(int setup, int mm) { SetMargin(setup, kTop, mm); }
void OswPrinterSetRightMarginMM(int setup, int mm) { SetMargin(setup, kRight, mm); }
void OswPrinterSetBottomMarginMM(int setup, int mm) { SetMargin(setup, kBottom, mm); }

// Both setups are saved together and one level deep: a second store overwrites the first.
void OswPrinterStoreValues() { State().saved = State().setup; }
void OswPrinterReStoreValues() { State().setup = State().saved; }

// ---- Geometry ----

// The unprintable border in mm; the right and bottom sides get one millimetre extra.
void OswPrinterGetPrintAreaMM(int& left, int& right, int& top, int& bottom)
{
    const double dpiX = Caps(LOGPIXELSX), dpiY = Caps(LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0) {
        // Without a resolution nothing can be converted. With zero borders the margin check then
        // passes without a dialog.
        left = right = top = bottom = 0;
        return;
    }
    // px * 25.4 / dpi, computed as one division of exact integers.
    const auto mm = [](int px, double dpi) { return px * 254.0 / (dpi * 10.0); };
    const double offsetX = mm(Caps(PHYSICALOFFSETX), dpiX);
    const double offsetY = mm(Caps(PHYSICALOFFSETY), dpiY);
    const double physicalWidth = mm(Caps(PHYSICALWIDTH), dpiX);
    const double physicalHeight = mm(Caps(PHYSICALHEIGHT), dpiY);
    const double pageWidth = mm(Caps(HORZRES), dpiX);
    const double pageHeight = mm(Caps(VERTRES), dpiY);
    // The added half lifts a fraction to the next millimetre: 100 px at 600 dpi is 4.23 mm, and
    // 4.73 rounds to 5. An offset of 0 gives 0.5, which rounds to the even 0.
    left = RoundEven(offsetX + 0.5);
    top = RoundEven(offsetY + 0.5);
    // With 4961 px of paper, 4761 px printable and left 5 at 600 dpi, this is 210.02 - 201 - 5 +
    // 0.5 = 4.52, rounded to 5, plus 1 gives 6.
    right = RoundEven(physicalWidth - std::trunc(pageWidth) - left + 0.5) + 1;
    bottom = RoundEven(physicalHeight - std::trunc(pageHeight) - top + 0.5) + 1;
}

int OswPrinterGetClientLeft(int setup)
{
    // Margins count from the paper edge and drawing from the printable corner, so the offset comes
    // off: 30 mm at 600 dpi is 709 px, less 100 gives 609. A margin inside the border gives a
    // negative value.
    return RoundEven(OswPrinterGetLeftMarginMM(setup) * PerMMX()) - Caps(PHYSICALOFFSETX);
}

int OswPrinterGetClientTop(int setup)
{
    return RoundEven(OswPrinterGetTopMarginMM(setup) * PerMMY()) - Caps(PHYSICALOFFSETY);
}

int OswPrinterGetClientWidth(int setup)
{
    // Taken from the whole paper, since both margins start at its edges: 4961 px less 945 px for
    // 30 + 10 mm leaves 4016.
    return Caps(PHYSICALWIDTH) -
           RoundEven((OswPrinterGetLeftMarginMM(setup) + OswPrinterGetRightMarginMM(setup)) * PerMMX());
}

int OswPrinterGetClientHeight(int setup)
{
    return Caps(PHYSICALHEIGHT) -
           RoundEven((OswPrinterGetTopMarginMM(setup) + OswPrinterGetBottomMarginMM(setup)) * PerMMY());
}

int OswPrinterGetClientWidthMM(int setup)
{
    const double perMM = PerMMX();
    return perMM > 0 ? RoundEven(OswPrinterGetClientWidth(setup) / perMM) : 0;
}

int OswPrinterGetClientHeightMM(int setup)
{
    const double perMM = PerMMY();
    return perMM > 0 ? RoundEven(OswPrinterGetClientHeight(setup) / perMM) : 0;
}

bool OswCheckPrintPageSize(int widthMM, int heightMM)
{
    return widthMM >= kMinPageSizeMM && heightMM >= kMinPageSizeMM;
}

// ---- Margin check ----

void OswPrinterSetMarginsDialogRunner(TPrintMarginsRunner runner) { State().runner = std::move(runner); }

bool OswPrinterCheckMargins(int setup)
{
    int left = 0, right = 0, top = 0, bottom = 0;
    OswPrinterGetPrintAreaMM(left, right, top, bottom);
    const TPageSetup& s = Setup(setup);
    // A margin equal to the border passes.
    if (s.margin[kLeft] >= left && s.margin[kRight] >= right && s.margin[kTop] >= top &&
        s.margin[kBottom] >= bottom)
        return true;
    TfrmPrintMargins dlg(QApplication::activeWindow());
    dlg.mnPrintAreaMMLeft = left;
    dlg.mnPrintAreaMMRight = right;
    dlg.mnPrintAreaMMTop = top;
    dlg.mnPrintAreaMMBottom = bottom;
    dlg.mnPageMMLeft = s.margin[kLeft];
    dlg.mnPageMMRight = s.margin[kRight];
    dlg.mnPageMMTop = s.margin[kTop];
    dlg.mnPageMMBottom = s.margin[kBottom];
    // An installed runner answers in place of the modal dialog and may set its fields in the same
    // way.
    const int result = State().runner ? State().runner(dlg) : dlg.exec();
    if (result != TfrmPrintMargins::mrOk) return false;
    // Without the adjust choice the margins stay as they are and the job still goes on.
    if (dlg.mbAutoAdjust) OswPrinterAutoAdjustMargins(setup);
    return true;
}

bool OswPrinterAutoAdjustMargins(int setup)
{
    int border[4] = {};
    // The function's arguments run left, right, top, bottom, unlike the array, so each is passed
    // by its side index.
    OswPrinterGetPrintAreaMM(border[kLeft], border[kRight], border[kTop], border[kBottom]);
    TPageSetup& s = Setup(setup);
    bool changed = false;
    for (int side : {kLeft, kTop, kRight, kBottom})
        if (s.margin[side] < border[side]) {
            // Margins are only raised: a left margin of 4 with a border of 5 becomes 5, and one of
            // 30 stays.
            SetMargin(setup, side, border[side]);
            changed = true;
        }
    return changed;
}

// What the drawing windows ask of their frame control: its set-up at creation, the legend
// control, the title block before an output, and the printing services the program supplies.
#pragma once

#include "platform/gui/DrawDevice.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QWidget;
class TArdenoCtrl;
class TConstruction;
class TLumoraCtrl;
struct TOswFont;

// At creation: children fill the page's drawing area, settings font 3 for the title block, the
// page orientation of the drawing setup (0 portrait, 1 landscape).
void OswFrameCtrlInit(TArdenoCtrl& frame, int orientation);
// The hidden legend control is drawn beside the title block.
void OswFrameSetLegend(TArdenoCtrl& frame, QWidget* legend);
// Today's date and the project texts into the title-block texts, then all of them into the frame.
void OswFrameFillTitleBlock(TArdenoCtrl& frame, TConstruction* model);
// The tip label emptied, moved just outside its parent's corner and hidden.
void OswHideTip(QLabel* tip);
// The legend's lines centred one under another from the top of r, in font (made smaller when
// the widest line would not fit the width).
void OswDrawLegendLines(platform::DrawDevice& dc, const platform::DevRect& r, const TOswFont& font,
                        const QStringList& lines);

// The printing side of a framed drawing, supplied by the program; an unset member does nothing.
struct TFrameOutput {
    // A device with the current printer's page and resolution; null without a printer.
    std::function<std::unique_ptr<platform::DrawDevice>()> ReferenceDevice;
    // Mode 1 previews (the user may print from there), mode 2 prints; both with the print
    // dialog, which offers the drawing's print scales when withScales is set.
    std::function<bool(TArdenoCtrl&, TLumoraCtrl&, int mode, bool withScales)> Frame;
    // False when the drawing page is smaller than the minimum and the user does not go on.
    std::function<bool()> CheckPageSize;
    // The drawing page setup to the printer and the frame control (before a copy).
    std::function<void(TArdenoCtrl&)> SetFrameProperties;
    // Orientation of the drawing page setup: 0 portrait, 1 landscape.
    std::function<int()> PageOrientation;

    int Orientation() const { return PageOrientation ? PageOrientation() : 0; }
    std::unique_ptr<platform::DrawDevice> Reference() const { return ReferenceDevice ? ReferenceDevice() : nullptr; }
};

// The framed drawing on the clipboard: orientation, title block and drawing page setup to the
// frame control first; a failure is shown in an error box. The frame control's code.
int OswFrameCopyToClipboard(TArdenoCtrl& frame, TConstruction* model, const TFrameOutput& output);
// The framed drawing as a placeable metafile, the title block filled first: the frame
// control's code, negative on failure.
int OswFrameWriteMetafile(TArdenoCtrl& frame, TConstruction* model, const TFrameOutput& output,
                          const QString& fileName, bool placeable);

// A graph control's world limits narrowed to its view for the time of an output, so that the
// output shows what is zoomed; the saved limits come back when the guard goes, whatever the
// way out, and the view on the screen stays as it was. A null control is left alone.
class TPrintLimitsGuard {
public:
    explicit TPrintLimitsGuard(TLumoraCtrl* ctrl);
    ~TPrintLimitsGuard();
    TPrintLimitsGuard(const TPrintLimitsGuard&) = delete;
    TPrintLimitsGuard& operator=(const TPrintLimitsGuard&) = delete;

private:
    TLumoraCtrl* ctrl_;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;  // FOldWLimitsLeft .. FOldWLimitsBottom
    std::int16_t hScroll_ = 0, vScroll_ = 0;                // scroll bar states (0 automatic)
};

// What the drawing windows ask of their frame control: its set-up at creation and the legend
// control before an output (the title-block texts: SetFrameLegend in OswFrameLegend.h).
#pragma once

class QWidget;
class TArdenoCtrl;

// At creation: children fill the page's drawing area, settings font 3 for the title block, the
// page orientation of the drawing setup (0 portrait, 1 landscape).
void OswFrameCtrlInit(TArdenoCtrl& frame, int orientation);
// The hidden legend control is drawn beside the title block.
void OswFrameSetLegend(TArdenoCtrl& frame, QWidget* legend);

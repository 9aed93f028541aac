// What the drawing windows ask of their frame control: its set-up at creation, the title-block
// texts and the legend control before an output.
#pragma once

class QWidget;
class TArdenoCtrl;

// At creation: children fill the page's drawing area, settings font 3 for the title block, the
// page orientation of the drawing setup (0 portrait, 1 landscape).
void OswFrameCtrlInit(TArdenoCtrl& frame, int orientation);
// Title-block text i (1..21) to the cell with dispatch id 8 + i; an empty text goes as " ".
void SetFrameLegend(TArdenoCtrl& frame);
// The hidden legend control is drawn beside the title block.
void OswFrameSetLegend(TArdenoCtrl& frame, QWidget* legend);

// Drawing of the frame on a graph control: members, hinges, supports, prescribed displacements,
// the loads of one load number, nodes and the printed scale legend; the selection highlight and
// the screen outline of a member load. The model is only read, through its accessors.
// Load numbers: 1..9 a load case, 10..18 a combination (its factors on the load cases).
// Symbol sizes and line widths come from ganCanvasElementPixels and ganLineWidthPixels, which
// the caller computes for the output device first.
#pragma once

#include "graphics/OswDrawLib.h"

#include <string>

class TConstruction;
class TLumoraCtrl;

// The whole frame for load number nLoadNr; bScaleLegend asks for the scale text on printed
// output, bMMGrid for the millimetre raster grid. Sets (and does not restore) TextAlign,
// LineWidth, the colours, the drawing font, the text background mode and the symbol slots. 0.
int CDraw(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, bool bScaleLegend, bool bMMGrid);
void DrawRastergrid(TLumoraCtrl& ctrl, bool bMMGrid);
// "Schaal is 1:N." (or the X and Y texts when they differ) for the control's current scales.
void ScaleLegend(TLumoraCtrl& ctrl, std::string& sText);
// The same text for scales in world metres per device inch.
std::string ScaleLegendText(double dScaleX, double dScaleY);

// Single items. CDrawNode: 0. CDrawMember: -1 when the member is not legal, 0 otherwise (a
// member with an end node number 0 is not drawn). CDrawSupport, CDrawPrescDisp: -1 when not
// legal or when their kind is switched off in the header, else 0. bNumbers off leaves the
// member number out whatever the header says.
int CDrawNode(const TConstruction& c, TLumoraCtrl& ctrl, int nNode);
int CDrawMember(const TConstruction& c, TLumoraCtrl& ctrl, int nMember, bool bEndMarks, bool bNumbers = true);
int CDrawSupport(const TConstruction& c, TLumoraCtrl& ctrl, int nSupport);
int CDrawPrescDisp(const TConstruction& c, TLumoraCtrl& ctrl, int nPrescDisp);

// Largest absolute point force F, distributed-load value Q and moment M of a load number
// (combination factors applied); each below 1e-8 becomes 1.0. Needs no control.
void FindMaxForces(const TConstruction& c, int nLoadNr, double& dFMax, double& dQMax, double& dMMax);

// Moments, point forces and distributed loads of a load number, scaled by the largest value.
void DrawLoadM(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, double dMax);
void DrawLoadF(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, double dMax);
void DrawLoadP(const TConstruction& c, TLumoraCtrl& ctrl, int nLoadNr, double dMax);

// The screen outline of member load nMemberLoad drawn with factor dFactor and largest
// distributed value dQMax; (dX, dY) gets its world reference point. Always true.
bool GetMemberLoadEnvelop(const TConstruction& c, TLumoraCtrl& ctrl, int nMemberLoad, double& dX, double& dY,
                          TLoadPolygon& polygon, double dFactor, double dQMax);

// The selection as inverted marks with a focus rectangle about their world rectangles; drawing
// it twice restores the picture. Outside a paint pass (bInPaint false) it brackets itself with
// BeginDraw/EndDraw. dFMax is not used. 0.
int CDrawSelection(const TConstruction& c, TLumoraCtrl& ctrl, bool bInPaint, double dFMax, double dQMax,
                   int nLoadNr);
int CDrawSelectedNode(const TConstruction& c, TLumoraCtrl& ctrl, int nItem);
int CDrawSelectedMember(const TConstruction& c, TLumoraCtrl& ctrl, int nItem);
int CDrawSelectedSupport(const TConstruction& c, TLumoraCtrl& ctrl, int nItem);
int CDrawSelectedPrescDisp(const TConstruction& c, TLumoraCtrl& ctrl, int nItem);
int CDrawSelectedNodeLoad(const TConstruction& c, TLumoraCtrl& ctrl, int nItem);
int CDrawSelectedMemberLoad(const TConstruction& c, TLumoraCtrl& ctrl, int nItem, double dFactor, double dQMax);

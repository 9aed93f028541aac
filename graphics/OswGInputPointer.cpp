// Pointer mode of the graphical input window.
#include "graphics/OswGInputPointer.h"

#include "graphics/dialogs/OswEditItem.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswDrawLib.h"
#include "graphics/OswGInput.h"
#include "graphics/OswSense.h"
#include "graphics/dialogs/OswEditItem.h"
#include "graphics/dialogs/TfrmEdit.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

// Handles the mouse and keys of input mode 0: selecting model items by click or band, dragging
// them, and editing or deleting them. A press decides between a drag and a band, moves redraw the
// outline, and the release applies the result to the model. The state lives in the globals below
// and in the model's own selection, so one window is served at a time. Highlight and band are
// toggled by drawing them again, so each must be erased before the data it is drawn from changes.
// OswInstallPointerHandlers must run first, as it resets the state and connects the handlers.
bool gbGInputDragging = false;
// The member end being dragged: 1 for the start node, 2 for the end node. It has meaning only
// while a member drag is going on.
int gnGInputDragEnd = 1;
// True from a press on empty canvas until the band is erased. After a right release it can stay
// true, so that the menu or the next press does the erasing.
bool gbGInputBand = false;
// Corner 1 is the press point and corner 2 the last mouse position. During a node drag X1, Y1
// serve as the grab point instead; the two uses do not meet, because a press that starts a drag
// starts no band.
TGInputDragLine gGInputBandRect;
// World positions of the reference point of a dragged member load: the one drawn last and the one
// before it.
TGInputPoint gGInputLoadPoint, gGInputOldLoadPoint;
// Set by a key press on the canvas and cleared by a release. A release without a press here, such
// as that of a key pressed in another window, then does nothing.
bool gbGInputKeyPending = false;
bool gbGInputCtrlDown = false;
// The cursor at the time of the press, put back at the release whatever the drag has shown
// meanwhile.
int gnGInputSavedCursor = crDefault;

namespace {

// Button numbers as the mouse handlers receive them.
constexpr int kLeft = 1, kRight = 2;
// A bit in the shift state, not a value to compare with: 3 & 2 gives 2, so Ctrl counts as held,
// while 1 & 2 gives 0.
constexpr int kShiftCtrl = 2;
constexpr int kCursorDrag = -23, kCursorDropOk = -24, kCursorDropNotOk = -25;
constexpr int kVkReturn = 13, kVkControl = 17, kVkEscape = 27, kVkDelete = 46;

// The pointer mode's menus (made when first shown) and the one that the next right click shows.
enum class TCanvasMenu { Draw, Edit, Select };
struct TPointerMenus {
    TLazyMenu mnuEdit, mnuSelect;
    // Written by each mouse move and read at the right release, so the menu follows what lay under
    // the mouse at the last move.
    TCanvasMenu canvas = TCanvasMenu::Draw;
};
TPointerMenus gMenus;
const QString kProperties = QStringLiteral("&Eigenschappen");

// "Eigenschappen" edits one item only.
void EnableProperties(TfrmGInput& w, const TConstruction& c)
{
    // The action is looked up by its text, so kProperties must be the same string that the
    // installer passes when it makes the item.
    if (TLazyAction* item = w.Item(kProperties)) item->SetEnabled(c.SelectionGetNum() < 2);
}

// Member-load drag: the load's outline at the press, drawn shifted with the reference point.
TLoadPolygon gLoadOutline{};
// The load's own reference point at the press. The outline is shifted by the distance from here,
// so this stays fixed during the drag.
TGInputPoint gLoadReference;

// A mouse event carries the state of Ctrl; it also mends the key flag, whose release the canvas
// misses when it loses the focus while Ctrl is held.
bool CtrlHeld(int shift)
{
    // The event's state overwrites the flag both ways, so a stale "held" ends at the next press or
    // click that asks for it.
    gbGInputCtrlDown = (shift & kShiftCtrl) != 0;
    return gbGInputCtrlDown;
}

bool CtrlHeld()
{
    // For callers without a mouse event, such as a menu choice. Either source is enough: the flag
    // kept by the canvas or the state that Qt reports.
    return gbGInputCtrlDown || (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

void SetCursor(int cursor)
{
    // Moves call this again and again, so the cursor is set only when it differs from the one
    // shown.
    if (VekScreenCursor() != cursor) VekCursorSet(cursor);
}

// World coordinates, read at the moment of the call and subject to the control's snapping at that
// time. The x and y that the handlers receive are window pixels and serve only the tip and the
// menu.
TGInputPoint Mouse(TLumoraCtrl& g) { return {g.WMouseLocationX(), g.WMouseLocationY()}; }

// Draws the selection highlight, or erases it when it is shown.
void ToggleHighlight(TfrmGInput& w)
{
    // With an empty selection nothing is drawn. Callers that change the selection toggle once
    // before the change, to erase the old highlight, and once after it, to draw the new one.
    TConstruction* c = OswGInputModel();
    if (c && c->SelectionGetNum() > 0)
        CDrawSelection(*c, *w.Graph(), false, gdGInputMaxF, gdGInputMaxQ, gnGInputLoadNum);
}

TDrawSelection First(const TConstruction& c)
{
    // For an empty selection the entry keeps its default values, so callers that go on to read the
    // model with it test it with Legal first.
    TDrawSelection e;
    if (c.SelectionGetNum() > 0) c.SelectionGetFirst(e);
    return e;
}

// The entry still names an item of the model that can be drawn.
bool Legal(const TConstruction& c, const TDrawSelection& e)
{
    // An entry holds only a type and a number, which may no longer fit the model. Node numbers run
    // from 1 to the node count. A member load is accepted only if its member is legal too, since
    // its outline is drawn along that member.
    switch (e.SelectionType) {
    case 1: return e.SelectionNr >= 1 && e.SelectionNr <= c.CGetNum(ikNode);
    case 2: return c.CheckLegalMember(e.SelectionNr);
    case 4: return c.CheckLegalSupport(e.SelectionNr);
    case 5: return c.CheckLegalPrescDisp(e.SelectionNr);
    case 6: return c.CheckLegalNodeLoad(e.SelectionNr);
    case 7: return c.CheckLegalMemberLoad(e.SelectionNr) && c.CheckLegalMember(c.CGetMemberLoadMember(e.SelectionNr));
    default: return false;
    }
}

bool HitUnderMouse(TfrmGInput& w, TDrawSelection& hit)
{
    return gSense->SenseAll(OswGInputModel(), *w.Graph(), gdGInputMaxQ, gnGInputLoadNum, hit);
}

// The node of a support, prescribed displacement or node load.
int ItemNode(const TConstruction& c, const TDrawSelection& e)
{
    // Other types give 0, which is no node number, as nodes count from 1.
    switch (e.SelectionType) {
    case 4: return c.CGetSupportNode(e.SelectionNr);
    case 5: return c.CGetPrescDispNode(e.SelectionNr);
    case 6: return c.CGetNodeLoadNode(e.SelectionNr);
    default: return 0;
    }
}

// The drag handle of a support, prescribed displacement or node load at world point p.
TRect NodeItemHandle(const TConstruction& c, TLumoraCtrl& g, const TDrawSelection& e, const TGInputPoint& p)
{
    TRect r;
    const int i = e.SelectionNr;
    switch (e.SelectionType) {
    case 4: RectSupportDrag(g, true, c.CGetSupportType(i), p.X, p.Y, r); break;
    // The sign of the value is passed apart from the type, so a negative displacement gets its own
    // handle; DrawNodeItemOutline must pass the same arguments for handle and outline to agree.
    case 5: RectPrescDispDrag(g, true, c.CGetPrescDispType(i), c.CGetPrescDispValue(i) < 0, p.X, p.Y, r); break;
    case 6: RectNodeLoadDrag(g, true, c.CGetNodeLoadType(i), c.CGetNodeLoadValue(i), p.X, p.Y, r); break;
    default: break;
    }
    return r;
}

void DrawNodeItemOutline(const TConstruction& c, TLumoraCtrl& g, const TDrawSelection& e, const TGInputPoint& p)
{
    const int i = e.SelectionNr;
    switch (e.SelectionType) {
    case 4: DrawDragSupport(g, c.CGetSupportType(i), p.X, p.Y); break;
    case 5: DrawDragPrescDisp(g, c.CGetPrescDispType(i), c.CGetPrescDispValue(i) < 0, p.X, p.Y); break;
    case 6: DrawDragNodeLoad(g, c.CGetNodeLoadType(i), c.CGetNodeLoadValue(i), p.X, p.Y); break;
    default: break;
    }
}

// The member load's outline moved from its reference point to p.
void DrawMemberLoadOutline(TLumoraCtrl& g, const TGInputPoint& p)
{
    // The outline is in pixels and the points are in world units, so both points are converted
    // before subtracting. With the reference at screen x 100 and p at 130, each corner moves 30
    // pixels to the right.
    const QPoint d(g.WorldToScreenX(p.X) - g.WorldToScreenX(gLoadReference.X),
                   g.WorldToScreenY(p.Y) - g.WorldToScreenY(gLoadReference.Y));
    // A copy is shifted, so each move starts from the outline at the press and rounding does not
    // add up.
    TLoadPolygon shifted = gLoadOutline;
    for (QPoint& q : shifted) q += d;
    DrawDragMemberLoad(g, shifted);
}

// Every selected node's outline at its offset from the grab point, moved to p.
void DrawNodeOutlines(const TConstruction& c, TLumoraCtrl& g, const TGInputPoint& p)
{
    for (int i = 1; i <= c.SelectionGetNum(); ++i) {
        TDrawSelection e;
        c.SelectionGet(i, e);
        if (!Legal(c, e)) continue;
        // With the grab point at (2, 3) and p at (5, 4), a node at (1, 1) is drawn at (4, 2). The
        // offsets come from the node's coordinates in the model, which therefore stay unchanged
        // until the drop.
        DrawDragNode(g, c.CGetNodeX(e.SelectionNr) - gGInputBandRect.X1 + p.X,
                     c.CGetNodeY(e.SelectionNr) - gGInputBandRect.Y1 + p.Y);
    }
}

void StartDrag(int cursor)
{
    gbGInputDragging = true;
    VekCursorSet(cursor);
}

// ---- Press --------------------------------------------------------------------------------------

void StartDragOfSelection(TfrmGInput& w, const TConstruction& c, const TDrawSelection& first)
{
    // Sets gbGInputDragging only if the mouse is on a handle of the selection; otherwise the press
    // remains a plain click or a band. The first entry decides what kind of drag it is.
    TLumoraCtrl& g = *w.Graph();
    const TGInputPoint m = Mouse(g);
    if (!Legal(c, first)) return;
    TRect r;
    switch (first.SelectionType) {
    case 1:
        // DrawNodeOutlines and Drop use the number of each entry as a node number, so the
        // selection's type must be nodes before such a drag may start.
        if (c.SelectionGetType() != 1) return;
        // Any selected node can be the grip, not just the first. The loop ends at the first one
        // hit, as StartDrag sets the flag that it tests.
        for (int i = 1; i <= c.SelectionGetNum() && !gbGInputDragging; ++i) {
            TDrawSelection e;
            c.SelectionGet(i, e);
            if (!Legal(c, e)) continue;
            RectNodeDrag(g, r, c.CGetNodeX(e.SelectionNr), c.CGetNodeY(e.SelectionNr));
            if (!gSense->SenseRect(g, r)) continue;
            StartDrag(kCursorDrag);
            // The grab point stays fixed for the whole drag, while gGInputDragLine follows the
            // mouse. Both start at the mouse position and not at the node, so the nodes do not
            // jump at the first move.
            gGInputDragLine.X1 = gGInputBandRect.X1 = m.X;
            gGInputDragLine.Y1 = gGInputBandRect.Y1 = m.Y;
        }
        break;
    case 2: {
        const int a = c.CGetMemberStartNode(first.SelectionNr), b = c.CGetMemberEndNode(first.SelectionNr);
        gGInputDragLine = {c.CGetNodeX(a), c.CGetNodeY(a), c.CGetNodeX(b), c.CGetNodeY(b)};
        // The start node is tested first, so it wins when the two handles overlap on the screen.
        RectNodeDrag(g, r, gGInputDragLine.X1, gGInputDragLine.Y1);
        if (gSense->SenseRect(g, r)) {
            gnGInputDragEnd = 1;
            StartDrag(kCursorDropNotOk);
            break;
        }
        RectNodeDrag(g, r, gGInputDragLine.X2, gGInputDragLine.Y2);
        if (gSense->SenseRect(g, r)) {
            gnGInputDragEnd = 2;
            StartDrag(kCursorDropNotOk);
        }
        break;
    }
    case 4:
    case 5:
    case 6: {
        const int n = ItemNode(c, first);
        // The drag starts from the node and not from the mouse, because the handle is laid out
        // relative to the node.
        gGInputDragLine.X1 = c.CGetNodeX(n);
        gGInputDragLine.Y1 = c.CGetNodeY(n);
        if (gSense->SenseRect(g, NodeItemHandle(c, g, first, {gGInputDragLine.X1, gGInputDragLine.Y1})))
            StartDrag(kCursorDropOk);
        break;
    }
    case 7:
        // Fills the drag's own reference point and outline, which DrawMemberLoadOutline reads
        // until the release.
        GetMemberLoadEnvelop(c, g, first.SelectionNr, gLoadReference.X, gLoadReference.Y, gLoadOutline, 1.0,
                             gdGInputMaxQ);
        gGInputLoadPoint = gGInputOldLoadPoint = gLoadReference;
        RectMemberLoadDrag(g, true, gLoadOutline, r);
        if (gSense->SenseRect(g, r)) StartDrag(kCursorDropOk);
        break;
    default: break;
    }
}

// Draws the band, or erases it.
void DrawBand(TLumoraCtrl& g)
{
    const TGInputDragLine& b = gGInputBandRect;
    // The second rectangle is all zeros here, as there is no previous band to replace;
    // PointerMouseMove passes one.
    g.BeginDraw();
    g.WDrawDragRect(1, b.X1, b.Y1, b.X2, b.Y2, 0, 0, 0, 0);
    g.EndDraw();
}

void PointerMouseDown(TfrmGInput& w, int button, int shift)
{
    TConstruction* c = OswGInputModel();
    if (!c) return;
    TLumoraCtrl& g = *w.Graph();
    // Saved before a drag can change the cursor; PointerMouseUp restores it.
    gnGInputSavedCursor = VekScreenCursor();
    // A band left on the screen by a dismissed menu goes with the next press.
    if (gbGInputBand) DrawBand(g);
    gbGInputDragging = false;
    gbGInputBand = false;
    const TDrawSelection first = First(*c);
    TDrawSelection hit;
    const bool isHit = HitUnderMouse(w, hit);
    // With Ctrl held a press never drags, which leaves Ctrl with the left button free for adding
    // and removing items.
    if (button == kLeft && !CtrlHeld(shift) && c->SelectionGetNum() > 0) StartDragOfSelection(w, *c, first);
    // A right press on an unselected item selects that item alone, so the menu acts on what was
    // clicked. On an item that is already selected the whole selection is kept, which lets the
    // menu delete several items at once.
    if (button == kRight && isHit && !c->SelectionItemIsInSelection(hit)) {
        ToggleHighlight(w);
        c->SelectionClear();
        c->SelectionSet(hit);
        ToggleHighlight(w);
    }
    // Both buttons can draw a band: the left one selects nodes at the release, the right one leads
    // to the Select menu.
    if ((button == kLeft || button == kRight) && !gbGInputDragging && !isHit) {
        const TGInputPoint m = Mouse(g);
        gGInputBandRect = {m.X, m.Y, m.X, m.Y};
        gbGInputBand = true;
    }
}

// ---- Move ---------------------------------------------------------------------------------------

QString TipText(const TDrawSelection& hit)
{
    const char* text = nullptr;
    switch (hit.SelectionType) {
    case 1: text = "Knoop %1"; break;
    case 2: text = "Staaf %1"; break;
    case 4: text = "Oplegging %1"; break;
    case 5: text = "Voorgeschreven verplaatsing %1"; break;
    case 6: text = "Knoopbelasting %1"; break;
    case 7: text = "Staafbelasting %1"; break;
    default: return {};
    }
    return QString::fromUtf8(text).arg(hit.SelectionNr);
}

void DragMove(TfrmGInput& w, const TConstruction& c, const TDrawSelection& first)
{
    TLumoraCtrl& g = *w.Graph();
    const TGInputPoint m = Mouse(g);
    // Each outline is drawn at its last position and then at the new one, so the stored position
    // must match what was drawn last. Changing it anywhere else during a drag would leave marks on
    // the canvas.
    g.BeginDraw();
    switch (first.SelectionType) {
    case 1: {
        // Later positions snap while snapping is on; the press point was taken unsnapped.
        if (g.IsSnapOn() != w.IsSnapOn()) g.SetIsSnapOn(w.IsSnapOn());
        gGInputOldDragLine.X1 = gGInputDragLine.X1;
        gGInputOldDragLine.Y1 = gGInputDragLine.Y1;
        DrawNodeOutlines(c, g, {gGInputOldDragLine.X1, gGInputOldDragLine.Y1});
        gGInputDragLine.X1 = m.X;
        gGInputDragLine.Y1 = m.Y;
        DrawNodeOutlines(c, g, m);
        break;
    }
    case 2: {
        TGInputDragLine& l = gGInputDragLine;
        DrawDragMember(g, l.X1, l.Y1, l.X2, l.Y2);
        (gnGInputDragEnd == 1 ? l.X1 : l.X2) = m.X;
        (gnGInputDragEnd == 1 ? l.Y1 : l.Y2) = m.Y;
        const int n = OswGInputNodeUnderMouse(w);
        // Off a node, or on the node at the member's other end, a drop is refused; Drop applies
        // the same test. For a member from node 3 to node 5 with end 2 dragged, node 3 is refused
        // and node 5 changes nothing.
        const bool refused = n <= 0 || (gnGInputDragEnd == 2 && n == c.CGetMemberStartNode(first.SelectionNr)) ||
                             (gnGInputDragEnd == 1 && n == c.CGetMemberEndNode(first.SelectionNr));
        SetCursor(refused ? kCursorDropNotOk : kCursorDropOk);
        DrawDragMember(g, l.X1, l.Y1, l.X2, l.Y2);
        break;
    }
    case 4:
    case 5:
    case 6:
        DrawNodeItemOutline(c, g, first, {gGInputDragLine.X1, gGInputDragLine.Y1});
        gGInputDragLine.X1 = m.X;
        gGInputDragLine.Y1 = m.Y;
        SetCursor(OswGInputNodeUnderMouse(w) > 0 ? kCursorDropOk : kCursorDropNotOk);
        DrawNodeItemOutline(c, g, first, m);
        break;
    case 7:
        gGInputOldLoadPoint = gGInputLoadPoint;
        DrawMemberLoadOutline(g, gGInputOldLoadPoint);
        gGInputLoadPoint = m;
        SetCursor(OswGInputMemberUnderMouse(w) > 0 ? kCursorDropOk : kCursorDropNotOk);
        DrawMemberLoadOutline(g, gGInputLoadPoint);
        break;
    default: break;
    }
    g.EndDraw();
}

// The cursor says whether a press here would start a drag of the selection.
void ShowDragCursor(TfrmGInput& w, const TConstruction& c, const TDrawSelection& first, const TDrawSelection& hit,
                    bool isHit)
{
    if (!Legal(c, first)) return;
    TLumoraCtrl& g = *w.Graph();
    bool over = false;
    switch (first.SelectionType) {
    case 1: over = OswGInputNodeUnderMouse(w) == first.SelectionNr; break;
    case 2: {
        const int n = OswGInputNodeUnderMouse(w);
        over = n > 0 && (n == c.CGetMemberStartNode(first.SelectionNr) || n == c.CGetMemberEndNode(first.SelectionNr));
        break;
    }
    case 4:
    case 5:
    case 6:
    case 7: {
        // The handle counts only if the hit test finds this very item, so another item lying on
        // top does not show the drag cursor.
        if (!isHit || hit.SelectionType != first.SelectionType || hit.SelectionNr != first.SelectionNr) break;
        TRect r;
        if (first.SelectionType == 7) {
            double x = 0, y = 0;
            TLoadPolygon p;
            // Local variables take the result, so the outline and reference point kept for a drag
            // are not overwritten by a hover.
            GetMemberLoadEnvelop(c, g, first.SelectionNr, x, y, p, 1.0, gdGInputMaxQ);
            RectMemberLoadDrag(g, true, p, r);
        } else {
            const int n = ItemNode(c, first);
            r = NodeItemHandle(c, g, first, {c.CGetNodeX(n), c.CGetNodeY(n)});
        }
        over = gSense->SenseRect(g, r);
        break;
    }
    default: break;
    }
    SetCursor(over ? kCursorDrag : crDefault);
}

void PointerMouseMove(TfrmGInput& w, int x, int y)
{
    TConstruction* c = OswGInputModel();
    if (!c) return;
    TLumoraCtrl& g = *w.Graph();
    TDrawSelection hit;
    // No hit test while a band is drawn, so no tip appears and the menu is not set to Edit.
    const bool isHit = !gbGInputBand && HitUnderMouse(w, hit);
    gMenus.canvas = isHit ? TCanvasMenu::Edit : TCanvasMenu::Draw;
    w.ShowTip(isHit ? TipText(hit) : QString(), x, y);
    if (gbGInputBand) {
        gMenus.canvas = TCanvasMenu::Select;
        const TGInputPoint m = Mouse(g);
        TGInputDragLine& b = gGInputBandRect;
        g.BeginDraw();
        // Passes the new band together with the old one that it replaces, so corner 2 may be
        // stored only after this call.
        g.WDrawDragRect(1, b.X1, b.Y1, m.X, m.Y, b.X1, b.Y1, b.X2, b.Y2);
        g.EndDraw();
        b.X2 = m.X;
        b.Y2 = m.Y;
    }
    const TDrawSelection first = First(*c);
    if (gbGInputDragging) {
        if (Legal(*c, first)) DragMove(w, *c, first);
    } else if (c->SelectionGetNum() > 0) {
        ShowDragCursor(w, *c, first, hit, isHit);
    }
}

// ---- Rubber-band selection ----------------------------------------------------------------------

TWRect Band()
{
    const TGInputDragLine& b = gGInputBandRect;
    TWRect r;
    // The corners are not sorted: a band pulled from (5, 4) to (2, 1) gives Left 5 and Right 2.
    r.Left = b.X1;
    r.Right = b.X2;
    r.Top = b.Y1;
    r.Bottom = b.Y2;
    return r;
}

void AddNodesInBand(TfrmGInput& w, TConstruction& c)
{
    TLumoraCtrl& g = *w.Graph();
    const TWRect band = Band();
    for (int n = 1; n <= c.CGetNum(ikNode); ++n) {
        const double x = c.CGetNodeX(n), y = c.CGetNodeY(n);
        if (!VekWPointInRect(band, x, y)) continue;
        TDrawSelection e;
        e.SelectionType = 1;
        e.SelectionNr = n;
        // The handle has a fixed place on the screen, so the screen rectangle is made first and
        // the world rectangle derived from it. For members it is the other way round.
        RectNodeDrag(g, e.SelectionSRect, x, y);
        OswAssignSRectToWRect(g, e.SelectionWRect, e.SelectionSRect);
        c.SelectionAdd(e);
    }
}

void AddMembersInBand(TfrmGInput& w, TConstruction& c)
{
    TLumoraCtrl& g = *w.Graph();
    const TWRect band = Band();
    for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
        if (!c.CheckLegalMember(m)) continue;
        const int a = c.CGetMemberStartNode(m), b = c.CGetMemberEndNode(m);
        TDrawSelection e;
        e.SelectionType = 2;
        e.SelectionNr = m;
        // Left and Top come from the start node and Right and Bottom from the end node, so Left
        // exceeds Right for a member that runs from right to left.
        e.SelectionWRect.Left = c.CGetNodeX(a);
        e.SelectionWRect.Right = c.CGetNodeX(b);
        e.SelectionWRect.Top = c.CGetNodeY(a);
        e.SelectionWRect.Bottom = c.CGetNodeY(b);
        if (!VekWRectInRect(e.SelectionWRect, band)) continue;
        OswAssignWRectToSRect(g, e.SelectionSRect, e.SelectionWRect);
        c.SelectionAdd(e);
    }
}

// kinds: 1 nodes, 2 members, 3 both; the highlight then shows the whole selection.
void SelectInBand(TfrmGInput& w, int kinds)
{
    TConstruction* c = OswGInputModel();
    if (!c) return;
    // The kinds are bits: 3 & 1 and 3 & 2 are both non-zero, so 3 runs both passes. The caller
    // must have erased the old highlight, because the toggle below draws the new one.
    if (kinds & 1) AddNodesInBand(w, *c);
    if (kinds & 2) AddMembersInBand(w, *c);
    ToggleHighlight(w);
    w.ShowStatusSelectRectangle();
    EnableProperties(w, *c);
}

void mnuSelectClick(TfrmGInput& w, int kinds)
{
    TConstruction* c = OswGInputModel();
    if (!c) return;
    // Erases the old highlight while the selection that it was drawn from still exists. The band
    // itself is gone by now, but its corners remain in gGInputBandRect for SelectInBand.
    ToggleHighlight(w);
    if (!CtrlHeld()) c->SelectionClear();
    gbGInputBand = false;
    SelectInBand(w, kinds);
}

// ---- Release ------------------------------------------------------------------------------------

// The item alone selected, with the rectangles of its hit test.
void SelectAlone(TfrmGInput& w, TConstruction& c, int kind, int nr)
{
    TLumoraCtrl& g = *w.Graph();
    TDrawSelection e;
    e.SelectionType = kind;
    e.SelectionNr = nr;
    // The sense calls are used for the rectangle that they fill in, not for a hit; the item has
    // just moved, so its earlier rectangle no longer fits.
    switch (kind) {
    case 2: gSense->SenseMember(&c, g, nr, e.SelectionSRect); break;
    case 4: gSense->SenseSupport(&c, g, nr, e.SelectionSRect); break;
    case 5: gSense->SensePrescDisp(&c, g, nr, e.SelectionSRect); break;
    case 6: gSense->SenseNodeLoad(&c, g, gnGInputLoadNum, nr, e.SelectionSRect); break;
    case 7: gSense->SenseMemberLoad(&c, g, gdGInputMaxQ, gnGInputLoadNum, nr, e.SelectionSRect); break;
    default: break;
    }
    OswAssignSRectToWRect(g, e.SelectionWRect, e.SelectionSRect);
    c.SelectionSet(e);
}

void Drop(TfrmGInput& w, TConstruction& c, const TDrawSelection& first)
{
    TLumoraCtrl& g = *w.Graph();
    const int nr = first.SelectionNr;
    switch (first.SelectionType) {
    case 1: {
        // Must come before the coordinates change, since the outlines are computed from them and
        // would otherwise be drawn elsewhere than at the last move.
        DrawNodeOutlines(c, g, {gGInputDragLine.X1, gGInputDragLine.Y1});
        const TGInputPoint m = Mouse(g);
        // One shift for all nodes, so their mutual distances stay the same. Grabbed at (2, 3) and
        // released at (5, 4), it is (3, 1).
        const double dx = m.X - gGInputBandRect.X1, dy = m.Y - gGInputBandRect.Y1;
        for (int i = 1; i <= c.SelectionGetNum(); ++i) {
            TDrawSelection e;
            c.SelectionGet(i, e);
            if (!Legal(c, e)) continue;
            c.CSetNodeX(e.SelectionNr, c.CGetNodeX(e.SelectionNr) + dx);
            c.CSetNodeY(e.SelectionNr, c.CGetNodeY(e.SelectionNr) + dy);
            // The entry is a local copy, so its shifted world rectangle has to be written back to
            // the selection.
            VekPanWRect(e.SelectionWRect, dx, dy);
            c.SelectionSetWRect(i, e.SelectionWRect);
        }
        break;
    }
    case 2: {
        const int n = OswGInputNodeUnderMouse(w);
        const int a = c.CGetMemberStartNode(nr), b = c.CGetMemberEndNode(nr);
        // An end on the member's own other node would make a member of length 0.
        if (n <= 0 || (gnGInputDragEnd == 2 && n == a) || (gnGInputDragEnd == 1 && n == b)) break;
        if (gnGInputDragEnd == 1)
            c.CSetMemberStartNode(nr, n);
        else
            c.CSetMemberEndNode(nr, n);
        SelectAlone(w, c, 2, nr);
        break;
    }
    case 4:
    case 5:
    case 6: {
        const int n = OswGInputNodeUnderMouse(w);
        // Released away from a node, the item stays on its old node and the selection is kept.
        if (n <= 0) break;
        if (first.SelectionType == 4) c.CSetSupportNode(nr, n);
        if (first.SelectionType == 5) c.CSetPrescDispNode(nr, n);
        if (first.SelectionType == 6) c.CSetNodeLoadNode(nr, n);
        SelectAlone(w, c, first.SelectionType, nr);
        break;
    }
    case 7: {
        const int m = OswGInputMemberUnderMouse(w);
        if (m <= 0) break;
        c.CSetMemberLoadMember(nr, m);
        SelectAlone(w, c, 7, nr);
        break;
    }
    default: break;
    }
}

void ShowSelectionStatus(TfrmGInput& w, const TConstruction& c)
{
    if (c.SelectionGetNum() < 2) {
        // One entry is named in the status; with none, after Ctrl removed the last one,
        // PointerMouseUp replaces this text.
        const TDrawSelection first = First(c);
        w.ShowStatusDrag(first.SelectionType, first.SelectionNr);
    } else {
        w.ShowStatusMultipleSelect();
    }
}

void Click(TfrmGInput& w, TConstruction& c, int shift)
{
    const bool ctrl = CtrlHeld(shift);
    // Remembered before the selection can be cleared, because the last branch needs to know
    // whether a highlight was erased.
    const bool kept = c.SelectionGetNum() > 0;
    if (kept) {
        ToggleHighlight(w);
        if (!ctrl) c.SelectionClear();
    }
    TDrawSelection hit;
    if (HitUnderMouse(w, hit)) {
        if (ctrl) {
            // Ctrl with a click switches the item: position 0 or less means it was not selected,
            // so it is added; otherwise it is removed.
            const int i = c.SelectionFind(hit);
            if (i > 0)
                c.SelectionDelete(i);
            else
                c.SelectionAdd(hit);
        } else {
            c.SelectionSet(hit);
        }
        ToggleHighlight(w);
        ShowSelectionStatus(w, c);
    } else {
        // Ctrl with a click on nothing leaves the selection as it was, so the highlight erased
        // above is drawn again.
        if (ctrl && kept) ToggleHighlight(w);
        w.ShowStatusEdit(gnGInputMode);
    }
}

void PointerMouseUp(TfrmGInput& w, int button, int shift, int x, int y)
{
    TConstruction* c = OswGInputModel();
    if (!c) return;
    TLumoraCtrl& g = *w.Graph();
    if (gbGInputBand) {
        // A left release selects the nodes in the band at once. With the right button the band
        // stays, and the menu below chooses what it selects.
        if (button == kLeft) {
            ToggleHighlight(w);
            if (!CtrlHeld(shift)) c->SelectionClear();
            gbGInputBand = false;
            // Erases with the corners of the last move, so it must come before corner 2 takes the
            // release point.
            DrawBand(g);
            const TGInputPoint m = Mouse(g);
            gGInputBandRect.X2 = m.X;
            gGInputBandRect.Y2 = m.Y;
            SelectInBand(w, 1);
        }
    } else if (gbGInputDragging) {
        const TDrawSelection first = First(*c);
        g.BeginDraw();
        c->CProjectChanged();
        // The drag changes the model only here; the moves before it just drew outlines.
        if (Legal(*c, first)) Drop(w, *c, first);
        w.FIsRefreshOutputFormsNeeded = true;
        g.EndDraw();
        w.Repaint();
        // A node drag may have switched snapping on in the control. It goes off after Drop has
        // read the mouse, so that the next press point is again taken unsnapped.
        g.SetIsSnapOn(false);
    } else if (button == kLeft && !gbGInputDblClick) {
        // (The release of a double click leaves the selection as the dialog left it.)
        Click(w, *c, shift);
    }
    if (c->SelectionGetNum() == 0) w.ShowStatusEdit(gnGInputMode);
    EnableProperties(w, *c);
    VekCursorSet(gnGInputSavedCursor);
    gbGInputDragging = false;
    if (button == kRight) {
        // The canvas menu that the last move chose.
        QMenu* menu = gMenus.canvas == TCanvasMenu::Edit     ? gMenus.mnuEdit.Get()
                      : gMenus.canvas == TCanvasMenu::Select ? gMenus.mnuSelect.Get()
                                                             : nullptr;
        if (!menu) menu = w.DrawMenu();
        menu->popup(g.Window()->mapToGlobal(QPoint(x, y)));
    }
}

// ---- Keys and double click ----------------------------------------------------------------------

void CtlGrDrawKeyDown(std::int16_t key)
{
    // Keys act at their release; the press only records that it happened here.
    gbGInputKeyPending = true;
    if (key == kVkControl) gbGInputCtrlDown = true;
}

void CtlGrDrawKeyUp(TfrmGInput& w, std::int16_t key)
{
    if (gbGInputKeyPending) {
        TConstruction* c = OswGInputModel();
        switch (key) {
        case kVkReturn: OswGInputEditItem(w); break;
        case kVkEscape:
            if (c && c->SelectionGetNum() > 0) {
                // Erased first, as with an empty selection the toggle would draw nothing and the
                // old highlight would stay.
                ToggleHighlight(w);
                c->SelectionClear();
            }
            break;
        case kVkDelete: OswGInputDeleteItem(w); break;
        default: break;
        }
    }
    gbGInputKeyPending = false;
    if (key == kVkControl) gbGInputCtrlDown = false;
}

// Mode 0's part of a double click; the window has set the double-click flags.
void PointerDblClick(TfrmGInput& w)
{
    if (!OswGInputModel()) return;
    TDrawSelection hit;
    // The hit only shows that there is an item here. The one edited is the first of the selection.
    if (!HitUnderMouse(w, hit)) return;
    // The press of the double click is no drag.
    gbGInputDragging = false;
    OswGInputEditItem(w);
}

void RefreshAfterChange(TfrmGInput& w, TConstruction& c)
{
    c.CProjectChanged();
    // The window's host callbacks are optional, so each is tested before it is called.
    if (w.host.RefreshTables) w.host.RefreshTables();
}

}  // namespace

// ---- Deleting and editing -----------------------------------------------------------------------

void OswGInputDeleteItem(TfrmGInput& w)
{
    TConstruction* c = OswGInputModel();
    if (!c || c->SelectionGetNum() == 0) return;
    c->SelectionStatusInit();
    bool anyDeleted = false;
    // Deletions remove the entries of dependent items and renumber the others: the count is
    // read again for every entry.
    for (int i = 1; i <= c->SelectionGetNum(); ++i) {
        TDrawSelection e;
        c->SelectionGet(i, e);
        c->SelectionStatusChange(i, TSelectionStatus::ssInProces);
        const int nr = e.SelectionNr;
        // Asks only when other items would go too and the setting wants it. Answering no skips
        // this entry, and the loop goes on with the next.
        auto confirmed = [&](int dependants, const char* text) {
            if (dependants <= 0 || !gbGInputConfirmMultiDelete) return true;
            const std::string question = QString::fromUtf8(text).arg(nr).arg(dependants).toStdString();
            return VekMessageDlg(&w, question, 3, platform::kMbYesNo | platform::kMbIconQuestion) == platform::kIdYes;
        };
        switch (e.SelectionType) {
        case 1:
            if (nr >= 1 && nr <= c->CGetNum(ikNode) &&
                confirmed(c->CheckNodeDependencies(nr),
                          "Als u de gekozen knoop (%1) verwijdert, dan worden %2 van deze knoop afhankelijke "
                          "element(en) ook verwijderd. Wilt u doorgaan ?"))
                anyDeleted = c->DeleteNode(nr) || anyDeleted;
            break;
        case 2:
            if (nr >= 1 && nr <= c->CGetNum(ikMember) &&
                confirmed(c->CheckMemberDependencies(nr),
                          "Als u de gekozen staaf (%1) verwijdert, dan worden %2 van deze staaf afhankelijke "
                          "element(en) ook verwijderd. Wilt u doorgaan ?"))
                anyDeleted = c->DeleteMember(nr) || anyDeleted;
            break;
        case 4: anyDeleted = c->DeleteSupport(nr) || anyDeleted; break;
        case 5: anyDeleted = c->DeletePrescDisp(nr) || anyDeleted; break;
        case 6: anyDeleted = c->DeleteNodeLoad(nr) || anyDeleted; break;
        case 7: anyDeleted = c->DeleteMemberLoad(nr) || anyDeleted; break;
        default: break;
        }
        c->SelectionStatusChange(i, TSelectionStatus::ssProcessed);
    }
    // With nothing deleted the selection stays as it is. The Delete key leaves it so, while the
    // menu item clears it afterwards through OswGInputResetPointerMouseState.
    if (!anyDeleted) return;
    w.ShowTip(QString(), 0, 0);  // it named a deleted item
    // No toggle is needed to erase the highlight here, as the whole window is repainted below,
    // after FindMaxima has renewed the maxima used for drawing.
    c->SelectionClear();
    RefreshAfterChange(w, *c);
    if (w.host.RefreshGraphicForms) w.host.RefreshGraphicForms();
    w.ShowStatusEdit(gnGInputMode);
    w.FindMaxima();
    w.Repaint();
}

void OswGInputEditItem(TfrmGInput& w)
{
    w.ShowTip(QString(), 0, 0);
    TConstruction* c = OswGInputModel();
    if (!c || c->SelectionGetNum() == 0) return;
    const TDrawSelection first = First(*c);
    // Only the first entry is edited, also when the Return key comes here with several selected.
    // The selection is cleared on OK only; after a cancel it stays.
    if (Legal(*c, first) && OswEditItem(&w, first.SelectionType, first.SelectionNr) == TfrmEdit::mrOk) {
        c->SelectionClear();
        RefreshAfterChange(w, *c);
        if (w.host.RefreshGOutputs) w.host.RefreshGOutputs();
        w.FindMaxima();
        w.Repaint();
    }
    VekCursorSet(crDefault);
}

void OswGInputResetPointerMouseState(TfrmGInput& w)
{
    TConstruction* c = OswGInputModel();
    // A highlight or band on the screen goes with a repaint.
    const bool shown = gbGInputBand || (c && c->SelectionGetNum() > 0);
    if (c) c->SelectionClear();
    if (gbGInputDragging) VekCursorSet(crDefault);
    gbGInputDragging = false;
    gbGInputBand = false;
    // Gives the control the window's snap setting again, which a node drag may have changed. The
    // window may not have a control yet.
    if (w.Graph()) w.SetControlSnap();
    if (shown) w.Repaint();
}

void OswInstallPointerHandlers(TfrmGInput& w)
{
    // The globals outlive the window, so a new one must not inherit a drag or a held key from the
    // one before.
    gbGInputDragging = gbGInputBand = gbGInputKeyPending = gbGInputCtrlDown = false;
    auto& h = w.ModeHandlers[0];
    h.MouseDown = [&w](int button, int shift, int, int) { PointerMouseDown(w, button, shift); };
    h.MouseMove = [&w](int, int, int x, int y) { PointerMouseMove(w, x, y); };
    h.MouseUp = [&w](int button, int shift, int x, int y) { PointerMouseUp(w, button, shift, x, y); };
    h.DblClick = [&w] { PointerDblClick(w); };
    w.ResetPointerState = [&w] { OswGInputResetPointerMouseState(w); };

    // The handlers and actions hold a reference to the window, so they must not be called after it
    // is gone.
    auto add = [&w](TLazyMenu& menu, const QString& text, const QString& hint, std::function<void()> f) {
        TLazyAction* a = w.AddItem(text, std::move(f));
        a->SetStatusTip(hint);
        menu.Add(a);
        return a;
    };
    gMenus.mnuEdit.Reset(&w, QStringLiteral("mnuEdit"));
    add(gMenus.mnuEdit, QStringLiteral("&Verwijderen"), QStringLiteral("Verwijder gekozen element"), [&w] {
        OswGInputDeleteItem(w);
        // The reset clears the selection even if the user declined the deletion.
        OswGInputResetPointerMouseState(w);
    });
    add(gMenus.mnuEdit, kProperties, QStringLiteral("Bewerken gekozen element"), [&w] {
        OswGInputEditItem(w);
        OswGInputResetPointerMouseState(w);
    });
    gMenus.mnuEdit.OnMade = [&w](QMenu* menu) {
        // A menu is made at its first showing, so the signal can be connected only then. The
        // change below counts for the next right click, as the menu now opening has already been
        // chosen.
        QObject::connect(menu, &QMenu::aboutToShow, &w, [] {
            if (TConstruction* c = OswGInputModel(); !c || c->SelectionGetNum() == 0) gMenus.canvas = TCanvasMenu::Draw;
        });
    };
    gMenus.mnuSelect.Reset(&w, QStringLiteral("mnuSelect"));
    add(gMenus.mnuSelect, QStringLiteral("Selecteer alles"), {}, [&w] { mnuSelectClick(w, 3); });
    add(gMenus.mnuSelect, QStringLiteral("Selecteer knopen"), {}, [&w] { mnuSelectClick(w, 1); });
    add(gMenus.mnuSelect, QStringLiteral("Selecteer staven"), {}, [&w] { mnuSelectClick(w, 2); });
    gMenus.mnuSelect.OnMade = [&w](QMenu* menu) {
        QObject::connect(menu, &QMenu::aboutToShow, &w, [&w] {
            // The test keeps an already erased band from being drawn again. Only the flag is
            // cleared: the items of this menu still need the corners.
            if (!gbGInputBand) return;
            gbGInputBand = false;
            DrawBand(*w.Graph());
        });
    };
    gMenus.canvas = TCanvasMenu::Draw;

    if (TLumoraCtrl* g = w.Graph()) {
        // A null key pointer is passed on as 0, which matches none of the keys handled here.
        g->OnKeyDown = [](std::int16_t* key, std::int16_t) { CtlGrDrawKeyDown(key ? *key : 0); };
        g->OnKeyUp = [&w](std::int16_t* key, std::int16_t) { CtlGrDrawKeyUp(w, key ? *key : 0); };
    }
}

// Placing items with the mouse: nodes, members (by drag or two clicks, with automatic nodes),
// and supports, prescribed displacements, node loads and member loads on the item under the mouse.
#include "graphics/OswGInputPlace.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswDrawLib.h"
#include "graphics/OswGInput.h"
#include "graphics/OswSense.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <functional>

bool gbGInputButtonDown = false;
bool gbGInputDblClick = false;
int gnGInputMemberStart = -1;
bool gbGInputStartNodeMade = false, gbGInputEndNodeMade = false;
TGInputDragLine gGInputDragLine, gGInputOldDragLine;

namespace {

constexpr int kLeft = 1, kRight = 2;
// Screen cursors of the program: put (a click makes a node), put on a target, no target.
constexpr int kCursorPointer = -22, kCursorPut = -26, kCursorPutOk = -27, kCursorPutNotOk = -28;

bool MouseInWorld(TfrmGInput& w, double& x, double& y)
{
    TLumoraCtrl& g = *w.Graph();
    x = g.WMouseLocationX();
    y = g.WMouseLocationY();
    return IsInWorld(g, x, y);
}

// Tip "Knoop n" or "Staaf n" beside the mouse; none when nr is no item.
void ShowItemTip(TfrmGInput& w, const char* what, int nr, int x, int y)
{
    w.ShowTip(nr > 0 ? QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(nr) : QString(), x, y);
}

// Cursor over empty canvas in member mode.
int MemberFreeCursor() { return gbGInputAutoNode ? kCursorPut : kCursorPutNotOk; }

void ShowStartStatus(TfrmGInput& w)
{
    if (gnGInputMemberStart > 0)
        w.ShowStatus(QStringLiteral("Staaf plaatsen. Beginknoop is %1. Kies eindknoop van staaf.").arg(gnGInputMemberStart));
    else
        w.ShowStatusEdit(2);
}

// ---- Appending items ----------------------------------------------------------------------------

std::string FullTableText(int kind)
{
    switch (kind) {
    case ikNode: return "Kan knoop niet toevoegen";
    case ikMember: return "Kan staaf niet toevoegen";
    case ikSupport: return "Kan oplegging niet toevoegen";
    case ikPrescDisp: return "Kan voorgeschreven verplaatsing niet toevoegen";
    case ikNodeLoad: return "Kan knoopbelasting niet toevoegen";
    default: return "Kan staafbelasting niet toevoegen";
    }
}

// Appends an item of the kind and lets init set every field of its slot (a slot may still hold
// an item deleted before). Returns its number, or -1 after the message when the table is full.
int AppendItem(int kind, const std::function<void(TConstruction&, int)>& init)
{
    TConstruction* c = OswGInputModel();
    if (!c) return -1;
    const int n = c->CGetNum(kind) + 1;
    if (n > c->CGetMaxNum(kind)) {
        VekDispError(FullTableText(kind));
        return -1;
    }
    c->CSetNum(kind, n);
    c->CProjectChanged();
    init(*c, n);
    return n;
}

void DeleteItemOfKind(TConstruction& c, int kind, int nr)
{
    switch (kind) {
    case ikNode: c.DeleteNode(nr); break;
    case ikMember: c.DeleteMember(nr); break;
    case ikSupport: c.DeleteSupport(nr); break;
    case ikPrescDisp: c.DeletePrescDisp(nr); break;
    case ikNodeLoad: c.DeleteNodeLoad(nr); break;
    case ikMemberLoad: c.DeleteMemberLoad(nr); break;
    default: break;
    }
}

// The dialog of a placed item when the settings ask for it; false when it was cancelled.
bool KeptAfterDialog(TfrmGInput& w, int kind, int nr)
{
    return !gabGInputEditOnPlace[static_cast<std::size_t>(kind)] || OswGInputEditPlaced(&w, kind, nr);
}

// Load case of a new load: the shown load when it is a load case, else case 1.
int NewLoadCase(const TConstruction& c)
{
    return gnGInputLoadNum >= 1 && gnGInputLoadNum <= c.CGetNum(ikLoadCase) ? gnGInputLoadNum : 1;
}

int AddNode(TfrmGInput& w, double x, double y, bool edit)
{
    int n = AppendItem(ikNode, [x, y](TConstruction& c, int i) {
        c.CSetNodeX(i, x);
        c.CSetNodeY(i, y);
    });
    if (n < 1) return -1;
    if (edit && !KeptAfterDialog(w, ikNode, n)) {
        OswGInputModel()->DeleteNode(n);
        n = -1;
    }
    w.RefreshOutputForms();
    w.Repaint();
    return n;
}

// ---- Nodes --------------------------------------------------------------------------------------

// Press of the modes that place on release: the left button counts unless a zoom is armed.
void LeftPress(TfrmGInput& w, int button)
{
    if (button == kLeft && !w.Graph()->IsMouseBusy()) gbGInputButtonDown = true;
}

void NodeMouseUp(TfrmGInput& w)
{
    if (!gbGInputButtonDown || gbGInputDblClick) return;
    gbGInputButtonDown = false;
    double x = 0, y = 0;
    if (MouseInWorld(w, x, y) && OswGInputAddNode(w, x, y) > 0) OswGInputModel()->CProjectChanged();
}

// ---- Members ------------------------------------------------------------------------------------

// The node at the mouse for a member end: the node there, else with automatic nodes a new one
// (flag set, no node dialog); 0 or less when none.
int MemberEnd(TfrmGInput& w, bool& made)
{
    int n = OswGInputNodeUnderMouse(w);
    double x = 0, y = 0;
    if (n <= 0 && gbGInputAutoNode && MouseInWorld(w, x, y)) {
        n = AddNode(w, x, y, false);
        made = n > 0;
    }
    return n;
}

// Removes a start node made for a member that is not made after all.
void UndoStart()
{
    TConstruction* c = OswGInputModel();
    if (c && gbGInputStartNodeMade && gnGInputMemberStart > 0) c->DeleteNode(gnGInputMemberStart);
    gbGInputStartNodeMade = false;
    gnGInputMemberStart = -1;
}

void UndoEnd(int end)
{
    TConstruction* c = OswGInputModel();
    if (c && gbGInputEndNodeMade && end > 0) c->DeleteNode(end);
    gbGInputEndNodeMade = false;
}

void MakeMember(TfrmGInput& w, int start, int end)
{
    const int m = AppendItem(ikMember, [start, end](TConstruction& c, int i) {
        c.CSetMemberStartNode(i, start);
        c.CSetMemberEndNode(i, end);
        c.CSetMemberProfileName(i, gsDefaultProfile);
        c.CSetMemberProfileNr(i, 0);
        c.CSetMemberType(i, 1);
    });
    if (m < 1 || !KeptAfterDialog(w, ikMember, m)) {
        // The member goes, then the nodes made for it, end node first so that the start node's
        // number stays valid.
        if (m >= 1) OswGInputModel()->DeleteMember(m);
        UndoEnd(end);
        UndoStart();
    }
    w.RefreshOutputForms();
    gbGInputStartNodeMade = gbGInputEndNodeMade = false;
}

void DrawLine(TfrmGInput& w, bool erase)
{
    TLumoraCtrl& g = *w.Graph();
    g.BeginDraw();
    if (erase)
        DrawDragMember(g, gGInputOldDragLine.X1, gGInputOldDragLine.Y1, gGInputOldDragLine.X2, gGInputOldDragLine.Y2);
    DrawDragMember(g, gGInputDragLine.X1, gGInputDragLine.Y1, gGInputDragLine.X2, gGInputDragLine.Y2);
    g.EndDraw();
    gGInputOldDragLine = gGInputDragLine;
}

// The rubber line from the start node to the mouse, drawn over the old one.
void FollowMouse(TfrmGInput& w)
{
    TConstruction* c = OswGInputModel();
    if (!c || gnGInputMemberStart <= 0) return;
    gGInputDragLine = {c->CGetNodeX(gnGInputMemberStart), c->CGetNodeY(gnGInputMemberStart),
                       w.Graph()->WMouseLocationX(), w.Graph()->WMouseLocationY()};
    DrawLine(w, true);
}

void StartAtMouse(TfrmGInput& w)
{
    gbGInputStartNodeMade = false;
    gnGInputMemberStart = MemberEnd(w, gbGInputStartNodeMade);
    if (gnGInputMemberStart <= 0) gnGInputMemberStart = -1;
    if (TConstruction* c = OswGInputModel(); c && gnGInputMemberStart > 0) {
        const double x = c->CGetNodeX(gnGInputMemberStart), y = c->CGetNodeY(gnGInputMemberStart);
        gGInputDragLine = gGInputOldDragLine = {x, y, x, y};
    }
}

// Ends the member at the mouse: made when the end is another node, else the start is undone.
void EndAtMouse(TfrmGInput& w)
{
    gbGInputEndNodeMade = false;
    const int end = MemberEnd(w, gbGInputEndNodeMade);
    if (end > 0 && end != gnGInputMemberStart)
        MakeMember(w, gnGInputMemberStart, end);
    else
        UndoStart();
    gnGInputMemberStart = -1;
}

void MemberMouseDown(TfrmGInput& w, int button)
{
    if (w.Graph()->IsMouseBusy()) return;
    if (!gbGInputMemberPutDrag) {
        if (button == kLeft) gbGInputButtonDown = true;
        return;
    }
    double x = 0, y = 0;
    if (button != kLeft || !MouseInWorld(w, x, y)) return;
    StartAtMouse(w);
    if (gnGInputMemberStart > 0) gbGInputButtonDown = true;
    ShowStartStatus(w);
}

void MemberMouseMove(TfrmGInput& w, int x, int y)
{
    if (w.Graph()->IsMouseBusy()) return;
    const int n = OswGInputNodeUnderMouse(w);
    ShowItemTip(w, "Knoop", n, x, y);
    if (gbGInputMemberPutDrag && gbGInputButtonDown) {
        // During the drag the screen cursor tells whether the release makes a member.
        VekCursorSet(n > 0 && n != gnGInputMemberStart ? kCursorPutOk : MemberFreeCursor());
        FollowMouse(w);
        return;
    }
    w.Graph()->ChangeCursor(0, n > 0 ? kCursorPutOk : MemberFreeCursor());
    if (!gbGInputMemberPutDrag && gnGInputMemberStart > 0) FollowMouse(w);
}

void MemberMouseUp(TfrmGInput& w, int button)
{
    if (w.Graph()->IsMouseBusy()) return;
    double x = 0, y = 0;
    const bool inWorld = MouseInWorld(w, x, y);
    if (gbGInputMemberPutDrag) {
        if (gbGInputButtonDown && !gbGInputDblClick) {
            if (inWorld)
                EndAtMouse(w);
            else
                UndoStart();
            gbGInputButtonDown = false;
            w.ShowStatusEdit(2);
        }
        gnGInputMemberStart = -1;
    } else if (button == kRight) {
        UndoStart();
    } else if (!inWorld) {
        UndoStart();
        w.ShowStatusEdit(2);
    } else if (gbGInputButtonDown && !gbGInputDblClick) {
        if (gnGInputMemberStart <= 0)
            StartAtMouse(w);
        else
            EndAtMouse(w);
        gGInputDragLine = gGInputOldDragLine = {};
        ShowStartStatus(w);
    }
    gbGInputButtonDown = false;
    w.ShowTip(QString(), 0, 0);
    VekCursorSet(crDefault);
    w.FindMaxima();
    w.Repaint();
}

// ---- Supports, prescribed displacements, node loads, member loads -------------------------------

// One placing mode whose item goes onto the node (or, for member loads, the member) under the mouse.
struct TItemPlacing {
    int kind;
    bool onMember;
    std::function<void(TConstruction&, int nr, int target)> init;
};

const TItemPlacing& ItemPlacing(int mode)
{
    static const TItemPlacing kPlacings[4] = {
        {ikSupport, false,
         [](TConstruction& c, int i, int node) {
             c.CSetSupportNode(i, node);
             c.CSetSupportType(i, 4);
         }},
        {ikPrescDisp, false,
         [](TConstruction& c, int i, int node) {
             c.CSetPrescDispNode(i, node);
             c.CSetPrescDispType(i, 2);
             c.CSetPrescDispValue(i, 0.0);
         }},
        {ikNodeLoad, false,
         [](TConstruction& c, int i, int node) {
             c.CSetNodeLoadNode(i, node);
             c.CSetNodeLoadLCase(i, NewLoadCase(c));
             c.CSetNodeLoadType(i, 1);
             c.CSetNodeLoadValue(i, 1.0);
         }},
        {ikMemberLoad, true,
         [](TConstruction& c, int i, int member) {
             c.CSetMemberLoadMember(i, member);
             c.CSetMemberLoadLCase(i, NewLoadCase(c));
             c.CSetMemberLoadType(i, 7);
             c.CSetMemberLoadPlace1(i, 0.0);
             c.CSetMemberLoadValue1(i, 5.0);
             c.CSetMemberLoadPlace2(i, 1.0);
             c.CSetMemberLoadValue2(i, 5.0);
             c.CSetMemberLoadFieldWidth(i, 0.0);
             c.CSetMemberLoadFieldLoad(i, 0.0);
             c.CSetMemberLoadUsesFieldWidth(i, false);
             c.CSetMemberLoadStandardLoadName(i, std::string());
         }},
    };
    return kPlacings[mode - 3];
}

int TargetUnderMouse(TfrmGInput& w, const TItemPlacing& p)
{
    return p.onMember ? OswGInputMemberUnderMouse(w) : OswGInputNodeUnderMouse(w);
}

void ItemMouseMove(TfrmGInput& w, int mode, int x, int y)
{
    const TItemPlacing& p = ItemPlacing(mode);
    const int target = TargetUnderMouse(w, p);
    w.Graph()->ChangeCursor(0, target > 0 ? kCursorPutOk : kCursorPutNotOk);
    ShowItemTip(w, p.onMember ? "Staaf" : "Knoop", target, x, y);
}

void ItemMouseUp(TfrmGInput& w, int mode)
{
    if (w.Graph()->IsMouseBusy() || !gbGInputButtonDown) return;
    const TItemPlacing& p = ItemPlacing(mode);
    const int target = TargetUnderMouse(w, p);
    if (!gbGInputDblClick && target > 0) {
        const int nr = AppendItem(p.kind, [&p, target](TConstruction& c, int i) { p.init(c, i, target); });
        if (nr >= 1) {
            if (!KeptAfterDialog(w, p.kind, nr)) DeleteItemOfKind(*OswGInputModel(), p.kind, nr);
            // Member loads refresh the other windows when the mouse event is done.
            if (p.onMember)
                w.FIsRefreshOutputFormsNeeded = true;
            else
                w.RefreshOutputForms();
        }
    }
    gbGInputButtonDown = false;
    w.ShowTip(QString(), 0, 0);
    VekCursorSet(crDefault);
    w.FindMaxima();
    w.Repaint();
}

}  // namespace

void OswResetMemberPlacing()
{
    gnGInputMemberStart = -1;
    gbGInputStartNodeMade = gbGInputEndNodeMade = false;
    gbGInputButtonDown = false;
    gGInputDragLine = gGInputOldDragLine = {};
}

int OswInputModeCursor(int mode)
{
    switch (mode) {
    case 0: return kCursorPointer;
    case 1: return kCursorPut;
    case 2: return MemberFreeCursor();
    default: return kCursorPutNotOk;
    }
}

int OswGInputAddNode(TfrmGInput& w, double x, double y) { return AddNode(w, x, y, true); }

void OswInstallPlacingHandlers(TfrmGInput& w)
{
    auto& nodes = w.ModeHandlers[1];
    nodes.MouseDown = [&w](int button, int, int, int) { LeftPress(w, button); };
    nodes.MouseUp = [&w](int, int, int, int) { NodeMouseUp(w); };
    auto& members = w.ModeHandlers[2];
    members.MouseDown = [&w](int button, int, int, int) { MemberMouseDown(w, button); };
    members.MouseMove = [&w](int, int, int x, int y) { MemberMouseMove(w, x, y); };
    members.MouseUp = [&w](int button, int, int, int) { MemberMouseUp(w, button); };
    for (int mode = 3; mode <= 6; ++mode) {
        auto& items = w.ModeHandlers[static_cast<std::size_t>(mode)];
        items.MouseDown = [&w](int button, int, int, int) { LeftPress(w, button); };
        items.MouseMove = [&w, mode](int, int, int x, int y) { ItemMouseMove(w, mode, x, y); };
        items.MouseUp = [&w, mode](int, int, int, int) { ItemMouseUp(w, mode); };
    }
}

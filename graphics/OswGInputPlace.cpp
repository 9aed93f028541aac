// Placing nodes and members with the mouse.
#include "graphics/OswGInputPlace.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswDrawLib.h"
#include "graphics/OswGInput.h"
#include "graphics/OswSense.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <QMenu>

bool gbGInputButtonDown = false;
bool gbGInputDblClick = false;
int gnGInputMemberStart = -1;
bool gbGInputStartNodeMade = false, gbGInputEndNodeMade = false;
TGInputDragLine gGInputDragLine, gGInputOldDragLine;

namespace {

constexpr int kLeft = 1, kRight = 2;

TConstruction* Model()
{
    return gpConstruction && gpConstruction->CProjectIsOpen() ? gpConstruction : nullptr;
}

void RefreshWindows(TfrmGInput& w)
{
    if (w.host.RefreshTables) w.host.RefreshTables();
    if (w.host.RefreshGOutputs) w.host.RefreshGOutputs();
}

// The node under the mouse, 0 or less when none.
int NodeUnderMouse(TfrmGInput& w)
{
    TRect r{};
    return gSense->SenseNode(Model(), *w.Graph(), -1, r);
}

bool MouseInWorld(TfrmGInput& w, double& x, double& y)
{
    TLumoraCtrl& g = *w.Graph();
    x = g.WMouseLocationX();
    y = g.WMouseLocationY();
    return IsInWorld(g, x, y);
}

void ShowNodeTip(TfrmGInput& w, int node, int x, int y)
{
    w.ShowTip(node > 0 ? QStringLiteral("Knoop %1").arg(node) : QString(), x, y);
}

void ShowStartStatus(TfrmGInput& w)
{
    if (gnGInputMemberStart > 0)
        w.ShowStatus(QStringLiteral("Staaf plaatsen. Beginknoop is %1. Kies eindknoop van staaf.").arg(gnGInputMemberStart));
    else
        w.ShowStatusEdit(2);
}

// ---- Nodes --------------------------------------------------------------------------------------

void NodeMouseDown(TfrmGInput& w, int button)
{
    if (button == kLeft && !w.Graph()->IsMouseBusy()) gbGInputButtonDown = true;
}

void NodeMouseUp(TfrmGInput& w)
{
    if (!gbGInputButtonDown || gbGInputDblClick) return;
    gbGInputButtonDown = false;
    double x = 0, y = 0;
    if (MouseInWorld(w, x, y)) OswGInputAddNode(w, x, y);
}

// ---- Members ------------------------------------------------------------------------------------

// The node at the mouse for a member end: the node there, else with automatic nodes a new one
// (flag set); 0 or less when none.
int MemberEnd(TfrmGInput& w, bool& made)
{
    int n = NodeUnderMouse(w);
    double x = 0, y = 0;
    if (n <= 0 && gbGInputAutoNode && MouseInWorld(w, x, y)) {
        n = OswGInputAddNode(w, x, y);
        made = n > 0;
    }
    return n;
}

// Removes a start node made for a member that is not made after all.
void UndoStart()
{
    TConstruction* c = Model();
    if (c && gbGInputStartNodeMade && gnGInputMemberStart > 0) c->DeleteNode(gnGInputMemberStart);
    gbGInputStartNodeMade = false;
    gnGInputMemberStart = -1;
}

void UndoEnd(int end)
{
    TConstruction* c = Model();
    if (c && gbGInputEndNodeMade && end > 0) c->DeleteNode(end);
    gbGInputEndNodeMade = false;
}

void MakeMember(TfrmGInput& w, int start, int end)
{
    TConstruction* c = Model();
    if (!c) return;
    const int m = c->CGetNum(ikMember) + 1;
    if (m > c->CGetMaxNum(ikMember)) {
        // The nodes made for it go again, end node first.
        UndoEnd(end);
        UndoStart();
        VekDispError("Kan staaf niet toevoegen");
    } else {
        c->CSetNum(ikMember, m);
        c->CProjectChanged();
        c->CSetMemberStartNode(m, start);
        c->CSetMemberEndNode(m, end);
        c->CSetMemberProfileName(m, gsDefaultProfile);
        c->CSetMemberProfileNr(m, 0);
        c->CSetMemberType(m, 1);
    }
    RefreshWindows(w);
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
    TConstruction* c = Model();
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
    if (TConstruction* c = Model(); c && gnGInputMemberStart > 0) {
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
    ShowNodeTip(w, NodeUnderMouse(w), x, y);
    if (gbGInputMemberPutDrag ? gbGInputButtonDown : gnGInputMemberStart > 0) FollowMouse(w);
}

void MemberMouseUp(TfrmGInput& w, int button)
{
    if (w.Graph()->IsMouseBusy()) return;
    TConstruction* c = Model();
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
    if (c) w.Repaint();
}

}  // namespace

void OswResetMemberPlacing()
{
    gnGInputMemberStart = -1;
    gbGInputStartNodeMade = gbGInputEndNodeMade = false;
    gbGInputButtonDown = false;
    gGInputDragLine = gGInputOldDragLine = {};
}

int OswGInputAddNode(TfrmGInput& w, double x, double y)
{
    TConstruction* c = Model();
    if (!c) return -1;
    const int n = c->CGetNum(ikNode) + 1;
    if (n > c->CGetMaxNum(ikNode)) {
        VekDispError("Kan knoop niet toevoegen");
        return -1;
    }
    c->CSetNum(ikNode, n);
    c->CProjectChanged();
    c->CSetNodeX(n, x);
    c->CSetNodeY(n, y);
    RefreshWindows(w);
    w.Repaint();
    return n;
}

void OswInstallPlacingHandlers(TfrmGInput& w)
{
    auto& nodes = w.ModeHandlers[1];
    nodes.MouseDown = [&w](int button, int, int, int) { NodeMouseDown(w, button); };
    nodes.MouseUp = [&w](int, int, int, int) { NodeMouseUp(w); };
    auto& members = w.ModeHandlers[2];
    members.MouseDown = [&w](int button, int, int, int) { MemberMouseDown(w, button); };
    members.MouseMove = [&w](int, int, int x, int y) { MemberMouseMove(w, x, y); };
    members.MouseUp = [&w](int button, int, int, int) { MemberMouseUp(w, button); };
}

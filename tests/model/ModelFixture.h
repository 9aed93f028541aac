// Shared helpers of the model tests: a fresh model with default settings, and small builders.
#pragma once

#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <gtest/gtest.h>

// The Add helpers append an item to the model and return its number, so a test can build a frame
// step by step and pass the numbers on.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's settings are global and outlive a test, whereas the fixture with its model
        // is created anew for each one. Without this reset, a setting changed in one test would
        // leak into the next.
        OswVarSetDefaults();
        c.CFrameInit();
    }

    int AddNode(double x, double y)
    {
        // The number used is the one CSetNum returns, not the one requested. The setters and the
        // caller therefore follow what the model reports.
        const int n = c.CSetNum(ikNode, c.CGetNum(ikNode) + 1);
        c.CSetNodeX(n, x);
        c.CSetNodeY(n, y);
        return n;
    }
    // No profile is assigned here, so a test that needs one must set it on the returned member.
    int AddMember(int a, int b)
    {
        const int m = c.CSetNum(ikMember, c.CGetNum(ikMember) + 1);
        c.CSetMemberStartNode(m, a);
        c.CSetMemberEndNode(m, b);
        c.CSetMemberType(m, 1);
        return m;
    }
    int AddSupport(int node, int kind)
    {
        const int s = c.CSetNum(ikSupport, c.CGetNum(ikSupport) + 1);
        c.CSetSupportNode(s, node);
        c.CSetSupportType(s, kind);
        return s;
    }
    int AddPrescDisp(int node, int dir, double v)
    {
        const int p = c.CSetNum(ikPrescDisp, c.CGetNum(ikPrescDisp) + 1);
        c.CSetPrescDispNode(p, node);
        c.CSetPrescDispType(p, dir);
        c.CSetPrescDispValue(p, v);
        return p;
    }
    int AddNodeLoad(int lcase, int node, int dir, double v)
    {
        const int l = c.CSetNum(ikNodeLoad, c.CGetNum(ikNodeLoad) + 1);
        c.CSetNodeLoadLCase(l, lcase);
        c.CSetNodeLoadNode(l, node);
        c.CSetNodeLoadType(l, dir);
        c.CSetNodeLoadValue(l, v);
        return l;
    }
    // The second place and value are written even when left out, so they are then explicitly zero.
    int AddMemberLoad(int lcase, int member, int kind, double p1, double v1, double p2 = 0, double v2 = 0)
    {
        const int l = c.CSetNum(ikMemberLoad, c.CGetNum(ikMemberLoad) + 1);
        c.CSetMemberLoadLCase(l, lcase);
        c.CSetMemberLoadMember(l, member);
        c.CSetMemberLoadType(l, kind);
        c.CSetMemberLoadPlace1(l, p1);
        c.CSetMemberLoadValue1(l, v1);
        c.CSetMemberLoadPlace2(l, p2);
        c.CSetMemberLoadValue2(l, v2);
        return l;
    }
    // Builds a selection entry without touching the model. The status defaults to not processed,
    // so a test passes a status only when it expects or needs another one.
    static TDrawSelection Sel(int kind, int nr, TSelectionStatus st = TSelectionStatus::ssNotProcessed)
    {
        TDrawSelection e;
        e.SelectionType = kind;
        e.SelectionNr = nr;
        e.SelectionStatus = st;
        return e;
    }

    TConstruction c;
};

// Small frames built in code for the analysis tests.
#pragma once

#include "model/TConstruction.h"

#include <initializer_list>

// Apart from Cases, the public methods append one item and return its number, which later calls
// take as their node, member or section argument. The model is public, for settings that have no
// method here.
class TFrameBuilder {
public:
    TConstruction c;

    TFrameBuilder() { c.CFrameInit(); }

    int Node(double x, double y)
    {
        const int i = Add(ikNode);
        c.CSetNodeX(i, x);
        c.CSetNodeY(i, y);
        return i;
    }
    int Section(double E, double A, double I, double W = 0.0, const char* name = "")
    {
        const int i = Add(ikSection);
        c.CSetSectionE(i, E);
        c.CSetSectionA(i, A);
        c.CSetSectionI(i, I);
        c.CSetSectionW(i, W);
        c.CSetSectionName(i, name);
        return i;
    }
    // The default section 1 is the first one added by Section, so a frame with a single section
    // need not name it.
    int Member(int s, int e, int type = 1, int section = 1)
    {
        const int i = Add(ikMember);
        c.CSetMemberStartNode(i, s);
        c.CSetMemberEndNode(i, e);
        c.CSetMemberType(i, type);
        c.CSetMemberProfileNr(i, section);
        return i;
    }
    int Support(int node, int kind)
    {
        const int i = Add(ikSupport);
        c.CSetSupportNode(i, node);
        c.CSetSupportType(i, kind);
        return i;
    }
    int PrescDisp(int node, int dir, double v)
    {
        const int i = Add(ikPrescDisp);
        c.CSetPrescDispNode(i, node);
        c.CSetPrescDispType(i, dir);
        c.CSetPrescDispValue(i, v);
        return i;
    }
    int NodeLoad(int lc, int node, int dir, double v)
    {
        const int i = Add(ikNodeLoad);
        c.CSetNodeLoadLCase(i, lc);
        c.CSetNodeLoadNode(i, node);
        c.CSetNodeLoadType(i, dir);
        c.CSetNodeLoadValue(i, v);
        return i;
    }
    // The second place and value stay zero for load kinds that need only one point.
    int MemberLoad(int lc, int member, int kind, double a, double P, double b = 0.0, double Q = 0.0)
    {
        const int i = Add(ikMemberLoad);
        c.CSetMemberLoadLCase(i, lc);
        c.CSetMemberLoadMember(i, member);
        c.CSetMemberLoadType(i, kind);
        c.CSetMemberLoadPlace1(i, a);
        c.CSetMemberLoadValue1(i, P);
        c.CSetMemberLoadPlace2(i, b);
        c.CSetMemberLoadValue2(i, Q);
        return i;
    }
    // This sets the total number of load cases and does not add to it, so a second call replaces
    // the first.
    void Cases(int n) { c.CSetNum(ikLoadCase, n); }
    // Factors are assigned to load cases from 1 upwards: {1.2, 1.5} gives case 1 the factor 1.2
    // and case 2 the factor 1.5. Cases beyond the list keep what a new combination starts with.
    int Combination(std::initializer_list<double> factors)
    {
        const int k = Add(ikLoadCombination);
        int j = 1;
        for (double f : factors)
            c.CSetLoadingCombinationFactor(k, j++, f);
        return k;
    }

private:
    // The count is raised before the caller fills the item, and the new count is also the item's
    // number: with two nodes present the next is 3. Numbers stay valid as long as nothing is
    // removed from the model.
    int Add(TItemKind kind)
    {
        const int n = c.CGetNum(kind) + 1;
        c.CSetNum(kind, n);
        return n;
    }
};

// Hit-testing: which frame item lies under the control's last (snapped) mouse position.
// Items are tested in rising number; the first hit wins. With nGiven >= 1 a routine returns the
// rectangle of that item without testing the mouse. Results: the item number, or -1 (also
// without a model).
#pragma once

#include "library/base/VekLib.h"
#include "model/TDrawSelection.h"

#include <QPoint>

#include <array>

class TConstruction;
class TLumoraCtrl;

class TSense {
public:
    TSense() { Create(); }
    // Triggers 5 and 3 pixels, all six kinds switched on.
    void Create();

    int nNodeTrigger = 5;    // half side of a node's test box, pixels
    int nMemberTrigger = 3;  // half width of a member's test band, pixels
    // 1 node, 2 member, 3 support, 4 prescribed displacement, 5 node load, 6 member load.
    std::array<bool, 7> bSenseSwitch{};

    // Kind 1..6; another kind is ignored.
    void SetSenseSwitch(int nKind, bool bOn);
    // The mouse point lies in the pixel rectangle.
    bool SenseRect(TLumoraCtrl& ctrl, const TRect& rect) const;

    // Nodes first, then members, supports, prescribed displacements, node loads and member loads
    // of load number nLoadNr, each when switched on. On a hit fills type, number and both
    // rectangles (the status stays as it was) and returns true; else type and number are 0.
    bool SenseAll(TConstruction* model, TLumoraCtrl& ctrl, double dQMax, int nLoadNr, TDrawSelection& selection) const;

    int SenseNode(TConstruction* model, TLumoraCtrl& ctrl, int nGiven, TRect& rect) const;
    int SenseMember(TConstruction* model, TLumoraCtrl& ctrl, int nGiven, TRect& rect) const;
    int SenseSupport(TConstruction* model, TLumoraCtrl& ctrl, int nGiven, TRect& rect) const;
    int SensePrescDisp(TConstruction* model, TLumoraCtrl& ctrl, int nGiven, TRect& rect) const;
    int SenseNodeLoad(TConstruction* model, TLumoraCtrl& ctrl, int nLoadNr, int nGiven, TRect& rect) const;
    int SenseMemberLoad(TConstruction* model, TLumoraCtrl& ctrl, double dQMax, int nLoadNr, int nGiven,
                        TRect& rect) const;

    // The control's last mouse position in pixels.
    static QPoint MousePoint(TLumoraCtrl& ctrl);
};

// The factor with which load case nCase shows under load number nLoadNr: 1 for the case itself,
// a combination's factor for its cases, else 0.
double LoadCaseShownFactor(const TConstruction& c, int nCase, int nLoadNr);

// Member loads of one member and one load number as a sorted table of events along the member,
// shared by the extreme moments, the deformed-shape drawing and the member result detail.
#pragma once

#include <utility>
#include <vector>

class TConstruction;

// One breakpoint: place x (fraction of the length), concentrated force F, concentrated moment M,
// jump q of the load intensity and jump s of its slope per unit fraction.
struct TLoadEvent {
    double x = 0, F = 0, M = 0, q = 0, s = 0;
};

// (load case, factor) pairs that make up a load number: a case alone with factor 1, or the cases
// of a combination whose factor is not exactly 0, in case order.
std::vector<std::pair<int, double>> LoadList(TConstruction& model, int loadNum);

// The loads of one member with their factors applied: transverse (local y) or axial (local x)
// components. Every member load counts; there is no fixed limit.
struct TMemberLoadLists {
    std::vector<std::pair<double, double>> moments;  // (place, moment)
    std::vector<std::pair<double, double>> points;   // (place, force)
    struct Dist {
        double a, P, b, Q;
    };
    std::vector<Dist> distributed;
    void Clear()
    {
        moments.clear();
        points.clear();
        distributed.clear();
    }
};

// c, s: direction cosines of the member axis. candidates, when given, are the numbers of the
// member loads to look at (those of this member, ascending); otherwise all are scanned.
void CollectTransverseLoads(TConstruction& model, int member, const std::vector<std::pair<int, double>>& list,
                            double c, double s, TMemberLoadLists& out, const std::vector<int>* candidates = nullptr);
void CollectAxialLoads(TConstruction& model, int member, const std::vector<std::pair<int, double>>& list, double c,
                       double s, TMemberLoadLists& out, const std::vector<int>* candidates = nullptr);

// The member-load numbers of every member (index = member number), ascending.
std::vector<std::vector<int>> MemberLoadsByMember(TConstruction& model);

// Builds the event table: row 0 = (0, F0, M0, 0, 0), the load rows sorted by place, the end row
// at place 1 = (1, F1, M1, 0, 0); rows closer than 1e-8 are merged into the first. Returns the
// index of the last row (the number of segments).
int BuildEventTable(const TMemberLoadLists& loads, double F0, double M0, double F1, double M1,
                    std::vector<TLoadEvent>& table);

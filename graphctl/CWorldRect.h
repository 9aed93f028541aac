// World rectangle of the graph control: x1, y1 the low corner, x2, y2 the high corner.
#pragma once

#include <cmath>

// World coordinates beyond this size are refused, from the dispatch interface and from a property
// stream alike: the widths, scales and scroll positions made from them must stay finite.
inline constexpr double kMaxWorldCoordinate = 1.0e15;
inline bool IsUsableWorldCoordinate(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxWorldCoordinate; }

struct CWorldRect {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;

    CWorldRect() = default;
    CWorldRect(double ax1, double ay1, double ax2, double ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}

    double Width() const { return x2 - x1; }
    double Height() const { return y2 - y1; }
    // The low corner stays; returns the new extent.
    double SetWidth(double w)
    {
        x2 = x1 + w;
        return Width();
    }
    double SetHeight(double h)
    {
        y2 = y1 + h;
        return Height();
    }
    void Offset(double dx, double dy)
    {
        x1 += dx;
        x2 += dx;
        y1 += dy;
        y2 += dy;
    }
    bool IsUsable() const
    {
        return IsUsableWorldCoordinate(x1) && IsUsableWorldCoordinate(y1) && IsUsableWorldCoordinate(x2) &&
               IsUsableWorldCoordinate(y2);
    }
    // Edges included.
    bool Contains(double x, double y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
    friend bool operator==(const CWorldRect&, const CWorldRect&) = default;
};

// World point of the graph control: two doubles in the host's world units.
#pragma once

struct CWorldPoint {
    double x = 0.0;
    double y = 0.0;

    CWorldPoint() = default;
    CWorldPoint(double px, double py) : x(px), y(py) {}

    CWorldPoint operator+(const CWorldPoint& d) const { return {x + d.x, y + d.y}; }
    CWorldPoint operator-(const CWorldPoint& o) const { return {x - o.x, y - o.y}; }
    CWorldPoint& operator+=(const CWorldPoint& d)
    {
        x += d.x;
        y += d.y;
        return *this;
    }
    CWorldPoint& operator-=(const CWorldPoint& d)
    {
        x -= d.x;
        y -= d.y;
        return *this;
    }
    friend bool operator==(const CWorldPoint&, const CWorldPoint&) = default;
};

// Pictograms of supports, hinges, displacements and loads for the type choices.
#include "graphics/dialogs/OswItemPictures.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// The shapes below use fixed coordinates made for this square; changing the size does not scale
// them.
constexpr int kSize = 44;
const QColor kInk(0x20, 0x20, 0x20);
const QColor kLoad(0xC0, 0x20, 0x20);
const QColor kDisp(0x10, 0x60, 0xC0);

// A new pixmap has undefined contents, so it is cleared to transparent before anything is painted.
QPixmap Blank(int w = kSize, int h = kSize)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// Leaves the brush empty: polygons and circles are outlines unless a helper sets its own brush.
void Begin(QPainter& p, const QColor& colour, qreal width = 1.6)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// An arrow from a to b with its head at b.
void Arrow(QPainter& p, QPointF a, QPointF b, qreal head = 5)
{
    p.drawLine(a, b);
    // Taken from b back to a, so the angle points along the shaft away from the tip. QLineF counts
    // angles counter-clockwise with y upward, hence the minus before the sine below. An arrow from
    // (0,0) to (10,0) has angle 180, and its head corners, 25 degrees to either side, come at
    // about (5.5, -2.1) and (5.5, 2.1).
    const QLineF line(b, a);
    // A line without length has no direction, so no head is drawn.
    if (line.length() < 1e-6)
        return;
    const qreal angle = qDegreesToRadians(line.angle());
    QPainterPath tip;
    tip.moveTo(b);
    for (int side : {-1, 1}) {
        const qreal t = angle + side * qDegreesToRadians(25.0);
        tip.lineTo(b + QPointF(head * qCos(t), -head * qSin(t)));
    }
    tip.closeSubpath();
    // The filled brush is for the head alone; without the restore, shapes drawn later would be
    // filled too.
    p.save();
    p.setBrush(p.pen().color());
    p.drawPath(tip);
    p.restore();
}

// An arc arrow about c; clockwise on the screen when cw.
void ArcArrow(QPainter& p, QPointF c, qreal r, bool cw)
{
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Both arcs pass over the top and stay open at the bottom. Clockwise starts at 200 degrees,
    // lower left, and travels -220 to end at -20, lower right; the other one runs the same path
    // backwards.
    const int start = cw ? 200 : -20;  // degrees, counter-clockwise from 3 o'clock
    const int span = cw ? -220 : 220;
    // drawArc takes sixteenths of a degree, and a positive span runs counter-clockwise.
    p.drawArc(box, start * 16, span * 16);
    const qreal end = qDegreesToRadians(qreal(start + span));
    const QPointF tip(c.x() + r * qCos(end), c.y() - r * qSin(end));
    // Tangent along the direction of travel.
    const qreal dir = end + (cw ? -M_PI / 2 : M_PI / 2);
    // The shaft is 4 long and the head 5, so in effect only a head is added at the end of the arc.
    const QPointF back = tip - QPointF(4 * qCos(dir), -4 * qSin(dir));
    Arrow(p, back, tip, 5);
}

void Node(QPainter& p, QPointF at)
{
    p.save();
    p.setBrush(kInk);
    p.setPen(QPen(kInk, 1));
    p.drawEllipse(at, 2.5, 2.5);
    p.restore();
}

// The white fill hides the line underneath, so a hinge has to be drawn after its member.
void Hinge(QPainter& p, QPointF at)
{
    p.save();
    p.setBrush(Qt::white);
    p.setPen(QPen(kInk, 1.4));
    p.drawEllipse(at, 3.5, 3.5);
    p.restore();
}

// Ground hatching below a line from x1 to x2 at height y.
void Ground(QPainter& p, qreal x1, qreal x2, qreal y)
{
    // Drawn with the caller's pen; only the hatching uses the thin one.
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    p.save();
    p.setPen(QPen(kInk, 1));
    // Strokes start 3 in from the left and repeat every 5: a ground from 11 to 33 gets them at 14,
    // 19, 24 and 29.
    for (qreal x = x1 + 3; x <= x2; x += 5)
        p.drawLine(QPointF(x, y), QPointF(x - 4, y + 4));
    p.restore();
}

// Ground hatching left of a vertical line at x from y1 to y2.
void Wall(QPainter& p, qreal x, qreal y1, qreal y2)
{
    p.drawLine(QPointF(x, y1), QPointF(x, y2));
    p.save();
    p.setPen(QPen(kInk, 1));
    for (qreal y = y1 + 3; y <= y2; y += 5)
        p.drawLine(QPointF(x, y), QPointF(x - 4, y + 4));
    p.restore();
}

const QPointF kMemberBegin(6, 34);
const QPointF kMemberEnd(38, 14);

// Point at a fraction of the member: 0 is the begin, 1 the end, and 0.5 gives (22, 24).
QPointF Along(qreal t) { return kMemberBegin + t * (kMemberEnd - kMemberBegin); }

// Unit normal of the sloped member, pointing up-left on the screen.
QPointF Normal()
{
    // d is (32, -20) with length about 37.7, so the normal is about (-0.53, -0.85). Positive
    // multiples of it lie above the member, where the loads are drawn.
    const QPointF d = kMemberEnd - kMemberBegin;
    const qreal l = std::hypot(d.x(), d.y());
    return QPointF(d.y() / l, -d.x() / l);
}

QPointF Unit()
{
    const QPointF d = kMemberEnd - kMemberBegin;
    return d / std::hypot(d.x(), d.y());
}

}  // namespace

QPixmap OswMemberTypePicture(int type)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    Begin(p, kInk, 2.2);
    const QPointF a(6, 22), b(38, 22);
    p.drawLine(a, b);
    // 1 has no hinge, 2 one at the begin, 3 one at the end and 4 both; any other number is drawn
    // like 1.
    const bool beginHinge = type == 2 || type == 4;
    const bool endHinge = type == 3 || type == 4;
    // A hinge is set 4 inward, so its circle of radius 3.5 leaves the end of the line visible.
    if (beginHinge) Hinge(p, a + QPointF(4, 0)); else Node(p, a);
    if (endHinge) Hinge(p, b - QPointF(4, 0)); else Node(p, b);
    return pm;
}

QPixmap OswSupportTypePicture(int type)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    Begin(p, kInk);
    const QPointF n(22, 14);
    switch (type) {
    case 1: {  // roller against a wall: ux = 0
        // Set lower and more to the left than n, as this support extends sideways: triangle base
        // at x = 9, rollers around 6, wall at 3.
        const QPointF m(18, 22);
        QPolygonF tri{m, m + QPointF(-9, -7), m + QPointF(-9, 7)};
        p.drawPolygon(tri);
        p.drawEllipse(QPointF(m.x() - 12, m.y() - 4), 2, 2);
        p.drawEllipse(QPointF(m.x() - 12, m.y() + 4), 2, 2);
        Wall(p, m.x() - 15, m.y() - 10, m.y() + 10);
        Node(p, m);
        break;
    }
    case 2: {  // roller on the ground: uy = 0
        // The same stack downward from n: triangle base at y = 24, rollers around 27, ground at
        // 30.
        QPolygonF tri{n, n + QPointF(-7, 10), n + QPointF(7, 10)};
        p.drawPolygon(tri);
        p.drawEllipse(QPointF(n.x() - 4, n.y() + 13), 2, 2);
        p.drawEllipse(QPointF(n.x() + 4, n.y() + 13), 2, 2);
        Ground(p, n.x() - 11, n.x() + 11, n.y() + 16);
        Node(p, n);
        break;
    }
    case 3: {  // hinge
        QPolygonF tri{n, n + QPointF(-8, 12), n + QPointF(8, 12)};
        p.drawPolygon(tri);
        Ground(p, n.x() - 11, n.x() + 11, n.y() + 12);
        Node(p, n);
        break;
    }
    // Also drawn for any number outside 1..3.
    default: {  // clamp
        p.setPen(QPen(kInk, 2.2));
        p.drawLine(n + QPointF(0, -6), n + QPointF(0, 10));
        p.setPen(QPen(kInk, 1.6));
        Ground(p, n.x() - 11, n.x() + 11, n.y() + 10);
        Node(p, n);
        break;
    }
    }
    return pm;
}

namespace {

// A node with an arrow or arc of a direction 1..3; y and the rotation follow the axis.
QPixmap DirectionPicture(int type, bool yUp, const QColor& colour, bool towardsNode)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    Begin(p, colour, 1.8);
    const QPointF n(22, 22);
    if (type == 1) {
        // Arrows stop or start 4 from the centre, clear of the node's radius of 2.5. A load points
        // at the node, a displacement away from it.
        if (towardsNode) Arrow(p, n + QPointF(-18, 0), n + QPointF(-4, 0));
        else Arrow(p, n + QPointF(4, 0), n + QPointF(18, 0));
    } else if (type == 2) {
        // Screen y grows downward, so an upward axis flips the sign: a displacement then runs from
        // (22, 18) to (22, 4), and a load from (22, 40) to (22, 26).
        const qreal s = yUp ? -1 : 1;  // positive y on the screen
        if (towardsNode) Arrow(p, n + QPointF(0, -s * 18), n + QPointF(0, -s * 4));
        else Arrow(p, n + QPointF(0, s * 4), n + QPointF(0, s * 18));
    } else {
        // A positive rotation goes counter-clockwise with y up and clockwise with y down;
        // towardsNode has no effect here.
        ArcArrow(p, n, 11, !yUp);
    }
    Node(p, n);
    return pm;
}

}  // namespace

QPixmap OswPrescDispTypePicture(int type, bool yUp) { return DirectionPicture(type, yUp, kDisp, false); }

QPixmap OswNodeLoadTypePicture(int type, bool yUp) { return DirectionPicture(type, yUp, kLoad, true); }

QPixmap OswMemberLoadTypePicture(int kind)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    Begin(p, kInk, 2.2);
    p.drawLine(kMemberBegin, kMemberEnd);
    Node(p, kMemberBegin);
    Node(p, kMemberEnd);
    // Changed only after the member and its nodes are drawn, so that those keep the ink colour.
    p.setPen(QPen(kLoad, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF mid = Along(0.5);
    const QPointF u = Unit(), nrm = Normal();
    // Kinds 2 to 5 are single arrows at mid-length: along the member, square to it, horizontal and
    // vertical. Kinds 6 to 9 repeat these four directions as rows of smaller arrows.
    switch (kind) {
    case 1: ArcArrow(p, mid, 8, true); break;
    case 2: Arrow(p, mid - 14 * u + 5 * nrm, mid + 5 * nrm); break;
    case 3: Arrow(p, mid + 16 * nrm, mid + 1.5 * nrm); break;
    case 4: Arrow(p, mid + QPointF(-16, -4), mid + QPointF(-2, -4)); break;
    case 5: Arrow(p, mid + QPointF(0, -16), mid + QPointF(0, -2)); break;
    case 10: {  // per projected height: horizontal arrows beside the member
        const qreal top = kMemberEnd.y(), bottom = kMemberBegin.y();
        p.drawLine(QPointF(30, top), QPointF(30, bottom));
        for (int i = 0; i < 4; ++i) {
            // Dividing by 3 puts the four arrows on both ends and the third points: y = 14, 20.7,
            // 27.3 and 34.
            const qreal y = top + i * (bottom - top) / 3;
            Arrow(p, QPointF(30, y), QPointF(41, y), 3.5);
        }
        break;
    }
    case 11: {  // per projected width: vertical arrows above the member
        const qreal left = kMemberBegin.x(), right = kMemberEnd.x();
        p.drawLine(QPointF(left, 3), QPointF(right, 3));
        for (int i = 0; i < 4; ++i) {
            const qreal x = left + i * (right - left) / 3;
            Arrow(p, QPointF(x, 3), QPointF(x, 11), 3.5);
        }
        break;
    }
    default:  // distributed over the member's length
        for (int i = 0; i < 4; ++i) {
            // Arrows at 0.12, 0.37, 0.62 and 0.87 of the length, which keeps them off the end
            // nodes.
            const QPointF at = Along(0.12 + 0.25 * i);
            switch (kind) {
            case 6: Arrow(p, at + 4 * nrm - 7 * u, at + 4 * nrm, 3.5); break;
            case 7: Arrow(p, at + 11 * nrm, at + 1.5 * nrm, 3.5); break;
            case 8: Arrow(p, at + QPointF(-10, -3), at + QPointF(-1.5, -3), 3.5); break;
            // Kind 9, and any number that has no case of its own.
            default: Arrow(p, at + QPointF(0, -10), at + QPointF(0, -1.5), 3.5); break;
            }
        }
        break;
    }
    return pm;
}

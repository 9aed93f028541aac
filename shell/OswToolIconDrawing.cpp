// Pictures of the main window's tool buttons, drawn as small line pictograms.
#include "shell/OswToolIconDrawing.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>
#include <utility>

namespace {

constexpr int kSize = kToolIconSize;

// The pen colour each picture starts with, set by OswDrawToolIcon.
const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kAccent(0x1E, 0x6F, 0xC8);
const QColor kWarm(0xD0, 0x60, 0x20);

// A sheet whose top right corner is cut off over 4 units. The outline uses the caller's pen, and
// the brush is still kPaper afterwards, so a picture that fills something else next must set its
// own brush.
void Page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(path);
}

void Lines(QPainter& p, qreal left, qreal right, qreal top, int count)
{
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 3 * i), QPointF(right, top + 3 * i));
}

void Window(QPainter& p, const QRectF& r)
{
    p.setBrush(kPaper);
    p.drawRect(r);
    // The title bar starts half a unit inside, because a line one unit wide at 2.5 covers 2 to 3.
    // The left and top outline thus stay visible beside the fill.
    p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 0.5, 3), kAccent);
}

// The lens is filled, so it hides what lies under it and must be drawn after the things it looks
// at, but before a sign inside it.
void Magnifier(QPainter& p, QPointF centre, qreal radius)
{
    p.setBrush(kPaper);
    p.drawEllipse(centre, radius, radius);
    QPen thick = p.pen();
    thick.setWidthF(2.5);
    // The thicker pen is for the handle only. Restoring gives the caller its own pen back, with
    // which sbZoomIn and sbZoomOut then draw their signs.
    p.save();
    p.setPen(thick);
    // On the diagonal the rim lies at 0.707 times the radius, so the handle starts just outside
    // it: for radius 7 at 5.04, where the rim is at 4.95.
    const qreal d = radius * 0.72;
    p.drawLine(centre + QPointF(d, d), centre + QPointF(d + 6, d + 6));
    p.restore();
}

// Drawn from back to front: the grey body covers the lower edge of the upper sheet, and the lower
// sheet then lies over the body.
void Printer(QPainter& p)
{
    p.setBrush(kPaper);
    p.drawRect(QRectF(7.5, 3.5, 9, 7));
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.drawRoundedRect(QRectF(3.5, 9.5, 17, 8), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7.5, 14.5, 9, 6));
}

// A bold character in the middle of the picture, in the application's font.
void Letter(QPainter& p, const QString& text, int pixelSize, const QColor& colour)
{
    // The bold font and the pen colour stay set on the painter, so this belongs at the end of a
    // picture. A size in pixels keeps the letter the same height whatever the screen's resolution.
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

using TPainter = std::function<void(QPainter&)>;

// Each picture, and whether it writes text in the application's font.
struct TPicture {
    // Takes the callable itself, so that a bare lambda in the table below turns into a picture in
    // one implicit conversion; by way of TPainter it would need two, which C++ does not allow
    // there. The second argument must be given as true for pictures that call Letter.
    template <class F>
    TPicture(F f, bool writesText = false) : paint(std::move(f)), text(writesText)
    {
    }
    TPainter paint;
    bool text;
};

// The one table behind the name list, the text query and the drawing, built at the first call and
// kept until the program ends. Names must be unique, as the map keeps one entry for each. A
// picture may leave pen, brush and font changed, because each drawing gets a new painter.
const std::map<std::string, TPicture>& Pictures()
{
    static const std::map<std::string, TPicture> pictures = {
        {"btnNew", [](QPainter& p) { Page(p, QRectF(5.5, 2.5, 13, 19)); }},
        {"btnOpen",
         [](QPainter& p) {
             p.setBrush(QColor(0xF0, 0xC8, 0x50));
             p.drawRect(QRectF(2.5, 6.5, 17, 13));
             p.setBrush(QColor(0xF8, 0xDC, 0x78));
             QPolygonF lid({QPointF(5.5, 10.5), QPointF(22.5, 10.5), QPointF(19.5, 19.5), QPointF(2.5, 19.5)});
             p.drawPolygon(lid);
         }},
        {"btnSave",
         [](QPainter& p) {
             p.setBrush(kAccent);
             p.drawRect(QRectF(3.5, 3.5, 17, 17));
             p.setBrush(kPaper);
             p.drawRect(QRectF(6.5, 3.5, 11, 6));
             p.drawRect(QRectF(6.5, 13.5, 11, 7));
         }},
        {"btnPrint", [](QPainter& p) { Printer(p); }},
        {"btnPreview",
         [](QPainter& p) {
             Page(p, QRectF(3.5, 2.5, 13, 18));
             // The page's lines come before the lens, which covers the ends of the lower ones.
             Lines(p, 6, 13, 7.5, 3);
             Magnifier(p, QPointF(14.5, 14.5), 4.5);
         }},
        {"sbPrintWindow",
         [](QPainter& p) {
             Printer(p);
             p.fillRect(QRectF(8, 4, 8, 2), kAccent);
         }},
        {"sbPreviewWindow",
         [](QPainter& p) {
             Window(p, QRectF(2.5, 3.5, 15, 13));
             Magnifier(p, QPointF(14.5, 14.5), 4.5);
         }},
        {"btnCut",
         [](QPainter& p) {
             p.drawLine(QPointF(7, 3), QPointF(15, 15));
             p.drawLine(QPointF(17, 3), QPointF(9, 15));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(7.5, 17.5), 3.5, 3.5);
             p.drawEllipse(QPointF(16.5, 17.5), 3.5, 3.5);
         }},
        {"btnCopy",
         [](QPainter& p) {
             Page(p, QRectF(3.5, 2.5, 11, 14));
             Page(p, QRectF(9.5, 7.5, 11, 14));
         }},
        {"btnPaste",
         [](QPainter& p) {
             p.setBrush(QColor(0xC8, 0x96, 0x5A));
             p.drawRoundedRect(QRectF(3.5, 4.5, 14, 17), 1.5, 1.5);
             p.setBrush(QColor(0xB0, 0xB0, 0xB0));
             p.drawRect(QRectF(7.5, 2.5, 6, 4));
             Page(p, QRectF(10.5, 9.5, 10, 12));
         }},
        {"sbLoadCases",
         [](QPainter& p) {
             // Three load arrows at x = 5, 11 and 17; the second loop adds their heads, which meet
             // the shafts at y = 11.
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QPointF(5 + 6 * i, 3), QPointF(5 + 6 * i, 11));
             for (int i = 0; i < 3; ++i) {
                 const qreal x = 5 + 6 * i;
                 p.drawLine(QPointF(x - 2, 9), QPointF(x, 11));
                 p.drawLine(QPointF(x + 2, 9), QPointF(x, 11));
             }
             QPen beam = p.pen();
             beam.setWidthF(2.5);
             beam.setColor(kAccent);
             p.setPen(beam);
             p.drawLine(QPointF(2, 14), QPointF(22, 14));
             // Back to the thin ink pen, or the two supports would get the beam's thick blue
             // outline.
             p.setPen(kInk);
             p.setBrush(kPaper);
             p.drawPolygon(QPolygonF({QPointF(4, 15.5), QPointF(1.5, 20.5), QPointF(6.5, 20.5)}));
             p.drawPolygon(QPolygonF({QPointF(20, 15.5), QPointF(17.5, 20.5), QPointF(22.5, 20.5)}));
         }},
        {"sbProperties",
         [](QPainter& p) {
             Page(p, QRectF(4.5, 2.5, 15, 19));
             Lines(p, 7.5, 16.5, 7.5, 4);
         }},
        {"sbTable",
         [](QPainter& p) {
             p.setBrush(kPaper);
             p.drawRect(QRectF(2.5, 4.5, 19, 15));
             p.fillRect(QRectF(3, 5, 18.5, 3.5), QColor(0xC8, 0xD8, 0xF0));
             // The height of 15 is split into four rows of 3.75, with lines at 8.25, 12 and 15.75;
             // the header fill ends at the first of them.
             for (int i = 1; i < 4; ++i)
                 p.drawLine(QPointF(2.5, 4.5 + 3.75 * i), QPointF(21.5, 4.5 + 3.75 * i));
             p.drawLine(QPointF(9, 4.5), QPointF(9, 19.5));
             p.drawLine(QPointF(15, 4.5), QPointF(15, 19.5));
         }},
        {"sbPlot",
         [](QPainter& p) {
             p.drawLine(QPointF(2, 12), QPointF(22, 12));
             QPainterPath moment;
             moment.moveTo(2, 12);
             // A quadratic curve goes only halfway to its control point: with the ends at 12 and
             // the control at 28, the lowest point is at 20. The fill closes the open path along
             // the axis, but the outline does not.
             moment.quadTo(12, 28, 22, 12);
             QPen pen(kWarm);
             pen.setWidthF(1.5);
             p.setPen(pen);
             p.setBrush(QColor(0xF5, 0xC8, 0xA8));
             p.drawPath(moment);
         }},
        {"sbZoomExtents",
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(6.5, 6.5, 11, 11));
             for (const QPointF& c : {QPointF(2, 2), QPointF(22, 2), QPointF(2, 22), QPointF(22, 22)}) {
                 // The signs point from each corner towards the middle: at (22, 2) they are -1 and
                 // 1, so the strokes run to (18, 2) and (22, 6).
                 const qreal sx = c.x() < 12 ? 1 : -1;
                 const qreal sy = c.y() < 12 ? 1 : -1;
                 p.drawLine(c, c + QPointF(4 * sx, 0));
                 p.drawLine(c, c + QPointF(0, 4 * sy));
             }
         }},
        {"sbZoomRect",
         [](QPainter& p) {
             QPen dash(kInk);
             dash.setStyle(Qt::DashLine);
             p.setPen(dash);
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(2.5, 2.5, 13, 11));
             // Magnifier draws with the current pen, so the dashes must be off before it is
             // called.
             p.setPen(kInk);
             Magnifier(p, QPointF(14, 14), 4.5);
         }},
        {"sbZoomIn",
         [](QPainter& p) {
             Magnifier(p, QPointF(10, 10), 7);
             p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
             p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
         }},
        {"sbZoomOut",
         [](QPainter& p) {
             Magnifier(p, QPointF(10, 10), 7);
             p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
         }},
        {"sbZoomBack",
         [](QPainter& p) {
             QPen pen(kAccent);
             pen.setWidthF(2.5);
             p.setPen(pen);
             QPainterPath arc;
             arc.moveTo(6, 9);
             arc.cubicTo(12, 3, 21, 7, 19, 15);
             p.setBrush(Qt::NoBrush);
             p.drawPath(arc);
             p.setBrush(kAccent);
             // Also replaces the wide pen of the arc, which would make the arrow head thicker and
             // blunt its points.
             p.setPen(kAccent);
             p.drawPolygon(QPolygonF({QPointF(2, 7), QPointF(9, 4), QPointF(8, 12)}));
         }},
        {"btnWinCascade",
         [](QPainter& p) {
             // Drawn from back to front, each filled window covering part of the one before it.
             Window(p, QRectF(2.5, 2.5, 13, 10));
             Window(p, QRectF(5.5, 6.5, 13, 10));
             Window(p, QRectF(8.5, 10.5, 13, 10));
         }},
        {"btnWinTileV",
         [](QPainter& p) {
             // This picture puts the two windows one above the other; btnWinTileH puts them side
             // by side.
             Window(p, QRectF(2.5, 2.5, 19, 9));
             Window(p, QRectF(2.5, 12.5, 19, 9));
         }},
        {"btnWinTileH",
         [](QPainter& p) {
             Window(p, QRectF(2.5, 2.5, 9, 19));
             Window(p, QRectF(12.5, 2.5, 9, 19));
         }},
        {"btnHelp",
         TPicture(
             [](QPainter& p) {
                 p.setBrush(kAccent);
                 p.setPen(kAccent);
                 p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
                 // Comes last, since the disc must lie under the letter and Letter changes the
                 // pen.
                 Letter(p, QStringLiteral("?"), 15, kPaper);
             },
             true)},
        // Pictures of the support dialog.
        {"imgAddress",
         [](QPainter& p) {
             p.setBrush(kPaper);
             p.drawRect(QRectF(5.5, 11.5, 13, 10));
             p.setBrush(kWarm);
             // The roof is drawn over the top edge of the walls, and the door after both.
             p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(12, 3.5), QPointF(21, 12)}));
             p.setBrush(kAccent);
             p.drawRect(QRectF(10.5, 15.5, 4, 6));
         }},
        {"imgPostAddress",
         [](QPainter& p) {
             p.setBrush(kPaper);
             p.drawRect(QRectF(2.5, 6.5, 19, 12));
             p.drawLine(QPointF(2.5, 6.5), QPointF(12, 13.5));
             p.drawLine(QPointF(21.5, 6.5), QPointF(12, 13.5));
         }},
        {"imgPhone",
         [](QPainter& p) {
             p.setBrush(kInk);
             p.drawRoundedRect(QRectF(3.5, 5.5, 17, 5), 2, 2);
             p.setBrush(kAccent);
             p.drawRoundedRect(QRectF(6.5, 10.5, 11, 9), 1.5, 1.5);
             p.setBrush(kPaper);
             p.drawEllipse(QPointF(12, 15), 2.5, 2.5);
         }},
        {"imgEMail",
         TPicture(
             [](QPainter& p) { Letter(p, QStringLiteral("@"), 19, kAccent); },
             true)},
        {"imgSuperUser",
         [](QPainter& p) {
             p.setBrush(kWarm);
             p.drawEllipse(QPointF(12, 8), 4.5, 4.5);
             // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so
             // this is the upper half of the ellipse: shoulders from y = 13.5 down to a flat edge
             // at 20.5.
             p.drawChord(QRectF(4.5, 13.5, 15, 14), 0, 180 * 16);
         }},
    };
    return pictures;
}

}  // namespace


// The names come in the map's sorted order, not in the order of the table's text, and
// OswDrawToolIcon has a picture for each.
std::vector<std::string> OswToolIconNames()
{
    std::vector<std::string> names;
    for (const auto& picture : Pictures())
        names.push_back(picture.first);
    return names;
}

// True for the pictures whose look depends on the application's font, which OswToolIconFontKey
// identifies. An unknown name gives false.
bool OswToolIconWritesText(const std::string& name)
{
    const auto it = Pictures().find(name);
    return it != Pictures().end() && it->second.text;
}

// Looks the name up and runs its picture on a fresh painter, with smooth edges and the ink pen as
// the starting state that the pictures rely on. An unknown name gives a null pixmap, which the
// caller can test with isNull.
QPixmap OswDrawToolIcon(const std::string& name)
{
    const auto it = Pictures().find(name);
    if (it == Pictures().end())
        return {};
    QPixmap pixmap(kToolIconSize, kToolIconSize);
    // A new QPixmap has undefined contents, so it must be cleared before painting; whatever a
    // picture leaves bare stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kInk);
    it->second.paint(p);
    return pixmap;
}

QString OswToolIconFontKey()
{
    // The key is a text made from the font's attributes, so it differs once the application's font
    // changes, and with it the letters in the pictures that write text.
    return QGuiApplication::font().key();
}

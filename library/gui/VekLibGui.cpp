// Window half of the base routines: message boxes and the screen cursor.
#include "library/gui/VekLibGui.h"

#include "library/base/VekLib.h"
#include "platform/gui/MessageBoxes.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>

#include <stdexcept>

// Shows message boxes through the platform layer and keeps the mouse cursor in step with a cursor
// number. VekCursorSet records the number and ApplyScreenCursor turns it into an override cursor,
// taking the shape from VekCursorShape. g_overrideActive tells whether this code has an override
// in place; it must match Qt's override stack, so the override is changed only there.
QWidget* VekMessageOwnerWindow = nullptr;
int VekLastCursor = 0;

namespace {

int g_screenCursor = crDefault;
bool g_overrideActive = false;

QHash<int, QCursor>& OwnShapes()
{
    static QHash<int, QCursor> shapes;
    return shapes;
}

void ApplyScreenCursor()
{
    // Without a GUI application Qt has no cursor to set; the number stays recorded for a later
    // call.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Taking the override away lets each widget show its own cursor again.
    if (g_screenCursor == crDefault) {
        if (g_overrideActive) {
            QGuiApplication::restoreOverrideCursor();
            g_overrideActive = false;
        }
        return;
    }
    const QCursor shape = VekCursorShape(g_screenCursor);
    // Changing the existing override instead of pushing another keeps one entry on Qt's stack, so
    // a single restore is enough after hourglass, then arrow.
    if (g_overrideActive) {
        QGuiApplication::changeOverrideCursor(shape);
    } else {
        QGuiApplication::setOverrideCursor(shape);
        g_overrideActive = true;
    }
}

}  // namespace

int VekMessageDlg(QWidget* owner, const std::string& text, int captionKind, unsigned flags, int /*unused*/)
{
    platform::TMessageBoxRequest request;
    request.owner = owner ? owner : VekMessageOwnerWindow;
    request.text = text;
    // Kinds 0 to 4 select strings 2 to 6, so an error, kind 1, gets string 3; another kind leaves
    // the caption empty.
    request.caption = (captionKind >= 0 && captionKind <= 4) ? VekLibString(captionKind + 2) : std::string();
    request.flags = flags;
    const int answer = platform::MessageBoxes().Show(request);
    // An answer outside 1 to 7, such as 0, counts as Cancel.
    return (answer >= 1 && answer <= 7) ? answer : platform::kIdCancel;
}

void VekDispError(const std::string& text) { VekMessageDlg(nullptr, text, 1, 0x10, 0); }
void VekDispWarning(const std::string& text) { VekMessageDlg(nullptr, text, 0, 0x30, 0); }
void VekDispMessage(const std::string& text) { VekMessageDlg(nullptr, text, 2, 0x40, 0); }

int VekScreenCursor() { return g_screenCursor; }

int VekCursorSet(int cursor)
{
    // Checked before anything is stored, so a refused number leaves the cursor and VekLastCursor
    // unchanged.
    if (cursor < -32768 || cursor > 32767)
        throw std::out_of_range("cursor number out of range");
    // The previous number is also returned, so a caller can pass it back to VekCursorSet when its
    // work is done.
    VekLastCursor = g_screenCursor;
    g_screenCursor = cursor;
    ApplyScreenCursor();
    return VekLastCursor;
}

int VekCursorWait() { return VekCursorSet(crHourGlass); }
// Asks for crArrow; the number that removes the override is crDefault.
int VekCursorNormal() { return VekCursorSet(crArrow); }

void VekSetCursorShape(int cursor, const QCursor& shape)
{
    OwnShapes().insert(cursor, shape);
    // A new shape for the cursor in use is shown at once rather than at the next change.
    if (cursor == g_screenCursor)
        ApplyScreenCursor();
}

QCursor VekCursorShape(int cursor)
{
    // Registered shapes come first, so they can also replace a built-in one.
    if (const auto it = OwnShapes().constFind(cursor); it != OwnShapes().constEnd())
        return *it;
    switch (cursor) {
    case crNone: return QCursor(Qt::BlankCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crIBeam: return QCursor(Qt::IBeamCursor);
    case -5:
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    case crUpArrow: return QCursor(Qt::UpArrowCursor);
    case crHourGlass:
    case crSQLWait: return QCursor(Qt::WaitCursor);
    case crDrag:
    case crMultiDrag: return QCursor(Qt::DragCopyCursor);
    case crNoDrop:
    case crNo: return QCursor(Qt::ForbiddenCursor);
    case crHSplit: return QCursor(Qt::SplitHCursor);
    case crVSplit: return QCursor(Qt::SplitVCursor);
    case crAppStart: return QCursor(Qt::BusyCursor);
    case crHelp: return QCursor(Qt::WhatsThisCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    // Numbers without a case, crArrow among them, get the arrow.
    default: return QCursor(Qt::ArrowCursor);
    }
}

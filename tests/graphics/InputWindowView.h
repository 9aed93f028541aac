// Showing the graphical input window in tests that drive it with the mouse.
#pragma once

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswGInput.h"

#include <QApplication>
#include <QPoint>
#include <QTest>

namespace frameview {

// Shows the input window at 900 x 700 on its input limits; answers where the canvas origin lies in
// the control's window (canvas pixels lie beside the rulers), found by moving the mouse there.
inline QPoint ShowInputWindow(TfrmGInput& w)
{
    w.resize(900, 700);
    w.show();
    w.ResetLimits();
    QApplication::processEvents();
    if (!w.Graph()) return {};
    QWidget* canvas = w.Graph()->Window();
    QTest::mouseMove(canvas, QPoint(210, 190));
    QTest::mouseMove(canvas, QPoint(200, 200));
    return QPoint(200 - w.Graph()->SMouseLocationX(), 200 - w.Graph()->SMouseLocationY());
}

}  // namespace frameview

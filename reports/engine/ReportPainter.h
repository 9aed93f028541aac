// Replays recorded report pages on a QPainter (preview, printer, pictures of pages).
#pragma once

#include "reports/engine/ReportDisplayList.h"

class QPainter;

namespace report {

// Draws the page with its top-left corner at the painter's origin, dotsPerInch device units
// per inch; the painter's state is restored afterwards.
void paintPage(QPainter& painter, const DisplayPage& page, double dotsPerInch);
// The page as a white image of dotsPerInch resolution.
QImage renderPage(const DisplayPage& page, double dotsPerInch);

}  // namespace report

// Replays recorded report pages on a QPainter (preview, printer, pictures of pages).
#pragma once

#include "reports/engine/ReportDisplayList.h"

class QPainter;
class QPrinter;

namespace report {

// Draws the page with its top-left corner at the painter's origin, dotsPerInch device units
// per inch; the painter's state is restored afterwards.
void paintPage(QPainter& painter, const DisplayPage& page, double dotsPerInch);
// The page as a white image of dotsPerInch resolution.
QImage renderPage(const DisplayPage& page, double dotsPerInch);
// Prints the printer's chosen page range (all pages where none is chosen) on the whole paper;
// a printer that cannot make copies itself gets the range once for every copy, and the paper
// turns with the pages. A page larger than the paper is printed smaller, whole. False when
// nothing was printed or the printer failed to start or end.
bool printDocument(QPrinter& printer, const DisplayDocument& document);
// True when the page was laid out for paper of this size (mm), either way round.
bool pageFitsPaper(const DisplayPage& page, double widthMM, double heightMM);

}  // namespace report

// The drawing windows' use of their frame control.
#include "graphics/OswFrameCtrl.h"

#include "model/OswVar.h"
#include "platform/gui/TArdenoCtrl.h"

#include <QFont>

namespace {
constexpr int kTitleFont = 3;  // "Teksten in afdrukkader"
}  // namespace

void OswFrameCtrlInit(TArdenoCtrl& frame, int orientation)
{
    frame.SetPrintClientFixEnabled(true);
    const TOswFont& f = gaFont[kTitleFont];
    QFont font(QString::fromStdString(f.Name));
    if (f.Size > 0) font.setPointSize(f.Size);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    frame.SetTextFont(font);
    frame.SetOrientation(static_cast<std::int16_t>(orientation));
}

void OswFrameSetLegend(TArdenoCtrl& frame, QWidget* legend)
{
    frame.SetLegendHandle(1, legend);
    frame.SetLegendAlign(1, 1);
}

// The drawing windows' use of their frame control.
#include "graphics/OswFrameCtrl.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswFrameLegend.h"
#include "library/gui/OswLib.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/TArdenoCtrl.h"

#include <QFont>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {
// Serves the drawing windows around their frame control: it sets up the title font and legend,
// refreshes the title block and sends the framed drawing to the clipboard or a metafile. Both
// output routines fill the title block first, so the output carries the current date and texts.
// The legend painter works on a bare device, and the guard at the end narrows a graph's limits for
// as long as it lives.
constexpr int kTitleFont = 3;  // "Teksten in afdrukkader"

}  // namespace

void OswFrameCtrlInit(TArdenoCtrl& frame, int orientation)
{
    frame.SetPrintClientFixEnabled(true);
    const TOswFont& f = gaFont[kTitleFont];
    QFont font(QString::fromStdString(f.Name));
    // QFont takes only point sizes above zero; for other values the default size stays.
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

// SetFrameLegend comes last because it passes on the texts that the steps before it renewed.
// Without a model the project texts stay as they were, but the date is still updated.
void OswFrameFillTitleBlock(TArdenoCtrl& frame, TConstruction* model)
{
    OswUpdateDateTime();
    if (model) model->SetFrameLegendTextFromProbSpec();
    SetFrameLegend(&frame);
}

int OswFrameCopyToClipboard(TArdenoCtrl& frame, TConstruction* model, const TFrameOutput& output)
{
    frame.SetOrientation(static_cast<std::int16_t>(output.Orientation()));
    OswFrameFillTitleBlock(frame, model);
    if (output.SetFrameProperties) output.SetFrameProperties(frame);
    // The reference device is a temporary that lives until the call returns; it is null without a
    // printer.
    const int r = frame.EMFCopyToClipboard(output.Reference().get(), false);
    if (r < 0) VekDispError(QString::fromUtf8("Fout %1 bij het kopiëren naar het klembord.").arg(r).toStdString());
    return r;
}

// Unlike the clipboard copy, this leaves orientation and page setup alone and shows no message, so
// the caller has to deal with a negative code.
int OswFrameWriteMetafile(TArdenoCtrl& frame, TConstruction* model, const TFrameOutput& output,
                          const QString& fileName, bool placeable)
{
    OswFrameFillTitleBlock(frame, model);
    return frame.EMFWriteAsPlaceable(output.Reference().get(), fileName, placeable);
}

void OswHideTip(QLabel* tip)
{
    if (!tip) return;
    tip->clear();
    tip->move(-tip->width(), -tip->height());
    tip->hide();
}

void OswDrawLegendLines(platform::DrawDevice& dc, const platform::DevRect& r, const TOswFont& font,
                        const QStringList& lines)
{
    if (r.isEmpty() || lines.isEmpty()) return;
    platform::LogFont f;
    if (!font.Name.empty()) f.face = QString::fromStdString(font.Name);
    f.weight = font.Bold ? 700 : 400;
    f.italic = font.Italic;
    f.underline = font.Underline;
    f.strikeOut = font.StrikeOut;
    const int pt = font.Size > 0 ? font.Size : 8;
    // A negative height asks for character height instead of cell height. For 8 points at 96 dpi,
    // 8 * 96 / 72 is 10.67, which gives -11.
    f.height = -std::max(1, static_cast<int>(std::lround(pt * dc.logPixelsY() / 72.0)));
    dc.selectFont(f);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, dc.textExtent(line).width());
    if (widest > r.width()) {
        // Scales the height by the width ratio: -11 with a widest line of 200 in a width of 100
        // gives -5.5, cut to -5. The limit of -1 matters because height 0 would select a default
        // size.
        f.height = std::min(-1, static_cast<int>(f.height * double(r.width()) / widest));
        dc.selectFont(f);
    }
    dc.setTextAlign(platform::TA_LEFT | platform::TA_TOP);
    dc.setBkMode(platform::TRANSPARENT);
    dc.setTextColor(0);
    int y = r.top;
    for (const QString& line : lines) {
        const QSize s = dc.textExtent(line);
        dc.textOut(r.left + (r.width() - s.width()) / 2, y, line);
        y += s.height();
    }
}

// The limit setters do not depend on the deformation switch, which is left alone: switching it
// lays the control out again and would move the view on the screen.
TPrintLimitsGuard::TPrintLimitsGuard(TLumoraCtrl* ctrl) : ctrl_(ctrl)
{
    if (!ctrl_) return;
    TLumoraCtrl& g = *ctrl_;
    left_ = g.WLimitsLeft(), right_ = g.WLimitsRight(), top_ = g.WLimitsTop(), bottom_ = g.WLimitsBottom();
    // The view is read before any setter runs, so the new limits come from the view as the user
    // had it.
    const double l = g.WViewLeft(), r = g.WViewRight(), t = g.WViewTop(), b = g.WViewBottom();
    // The scroll bars stay as they are: hiding them would widen the view on the screen.
    hScroll_ = g.SetHScrollBarState(g.HasHScrollBar() ? 1 : 2);
    vScroll_ = g.SetVScrollBarState(g.HasVScrollBar() ? 1 : 2);
    // Limits are only ever narrowed: 0..10 with a view of 2..5 becomes 2..5, while a view as wide
    // as the limits changes nothing. Absolute spans allow for an axis that runs backwards.
    if (std::fabs(right_ - left_) > std::fabs(r - l)) {
        g.SetWLimitsLeft(l);
        g.SetWLimitsRight(r);
    }
    if (std::fabs(bottom_ - top_) > std::fabs(b - t)) {
        g.SetWLimitsTop(t);
        g.SetWLimitsBottom(b);
    }
}

// The limits return before the scroll bar states, so a bar set back to automatic is judged against
// the full limits.
TPrintLimitsGuard::~TPrintLimitsGuard()
{
    if (!ctrl_) return;
    ctrl_->SetWLimitsLeft(left_);
    ctrl_->SetWLimitsRight(right_);
    ctrl_->SetWLimitsTop(top_);
    ctrl_->SetWLimitsBottom(bottom_);
    ctrl_->SetHScrollBarState(hScroll_);
    ctrl_->SetVScrollBarState(vScroll_);
}

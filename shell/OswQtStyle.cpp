// The program's stored colours and fonts as Qt colours and fonts.
#include "shell/OswQtStyle.h"

#include "platform/gui/SysColor.h"

// Builds Qt colours and fonts afresh from the stored values at each call, so a changed gaFont
// entry shows the next time OswSettingsFont runs.
QColor OswQColor(TColor c)
{
    // A set top byte marks a system colour, with its index in the low byte. Otherwise red is
    // lowest: 0x00FF8000 gives red 0, green 128, blue 255.
    if ((c & 0xFF000000u) != 0)
        c = platform::sysColor(int(c & 0xFF));
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QFont OswQFont(const TOswFont& f)
{
    QFont q(QString::fromStdString(f.Name));
    q.setPointSize(f.Size > 0 ? f.Size : 10);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.StrikeOut);
    return q;
}

QFont OswSettingsFont(int n)
{
    QFont font = OswQFont(gaFont[n]);
    if (gaFont[n].Name.empty())
        font.setFamily(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

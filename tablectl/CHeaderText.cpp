// Header text markup: parts, lines, widths and drawing in the two header fonts.
#include "tablectl/CHeaderText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace nesvik {

// Splits marked-up header text at its tags and measures or draws the parts line by line. NextPart
// is the scanner and position_ its only state; TextLineWidth and Draw both walk the text with it
// from the start, because the font chosen by a tag stays in force across line breaks. Text in a
// Symbol font is turned into Greek Unicode letters and shown in a substitute font, and measuring
// and drawing both do this so that the widths agree.
QString SymbolFontText(const QFont& font, const QString& text)
{
    if (font.family().compare(QLatin1String("Symbol"), Qt::CaseInsensitive) != 0)
        return text;
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    QString out = text;
    for (QChar& c : out) {
        // The distance from 'A' or 'a' picks the entry: 'G' is 6 and becomes gamma. Digits and
        // signs stay as they are.
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            c = QChar(upper[u - 'A']);
        else if (u >= 'a' && u <= 'z')
            c = QChar(lower[u - 'a']);
    }
    return out;
}

QFont SymbolFontShown(const QFont& font)
{
    if (font.family().compare(QLatin1String("Symbol"), Qt::CaseInsensitive) != 0)
        return font;
    // Copying the font keeps its size and style; just the family list changes.
    QFont shown = font;
    shown.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    return shown;
}

int CHeaderText::LineCount() const { return 1 + int(text_.count(QLatin1String("@N"))); }

int CHeaderText::FirstPart(QString& part)
{
    position_ = 0;
    return NextPart(part);
}

int CHeaderText::NextPart(QString& part)
{
    const QString rest = text_.mid(position_);
    int from = 0;
    for (;;) {
        const int i = rest.indexOf(QLatin1Char('@'), from);
        if (i < 0) {
            part = rest;
            // position_ stays put here, so a further call would return the last part again;
            // callers stop at kEnd.
            return kEnd;
        }
        static const struct {
            const char* tag;
            int code;
        } tags[] = {{"@N", kNewLine}, {"@F1", kFont1}, {"@F2", kFont2}};
        for (const auto& t : tags) {
            if (rest.mid(i).startsWith(QLatin1String(t.tag))) {
                part = rest.left(i);
                // i counts from position_, not from the start of the text. For "Net@Nkg" the first
                // part is "Net" and position_ becomes 5, the start of "kg".
                position_ += i + int(std::strlen(t.tag));
                return t.code;
            }
        }
        from = i + 1;  // a lone '@' stays part of the text
    }
}

int CHeaderText::TextLineWidth(const QFont& font1, const QFont& font2, int line)
{
    // Draw calls this in the middle of its own scan, so the position has to be put back or Draw
    // would lose its place.
    const int saved = position_;
    QString part;
    bool second = false;
    int n = 0, width = 0;
    int code = FirstPart(part);
    for (;;) {
        if (n == line) {
            const QFont& f = second ? font2 : font1;
            width += QFontMetrics(SymbolFontShown(f)).horizontalAdvance(SymbolFontText(f, part));
        }
        if (code == kEnd)
            break;
        if (code == kNewLine) {
            if (++n > line)
                break;
        } else {
            // The code names the tag that ended this part, so the font applies from the next part
            // on.
            second = code == kFont2;
        }
        code = NextPart(part);
    }
    position_ = saved;
    return width;
}

int CHeaderText::TextBlockWidth(const QFont& font1, const QFont& font2)
{
    int widest = 0;
    for (int n = 0; n < LineCount(); ++n)
        widest = std::max(widest, TextLineWidth(font1, font2, n));
    return widest;
}

void CHeaderText::Draw(QPainter& painter, const QFont& font1, const QFont& font2, int x0, int y0, int lineHeight)
{
    const int block = TextBlockWidth(font1, font2);
    QString part;
    bool second = false;
    int line = 0;
    int code = FirstPart(part);
    // Half the spare width goes to the left: a line of 50 in a block of 80 starts 15 pixels in.
    int x = x0 + (block - TextLineWidth(font1, font2, 0)) / 2;
    int y = y0;
    for (;;) {
        const QFont& f = second ? font2 : font1;
        const QString shown = SymbolFontText(f, part);
        if (!shown.isEmpty()) {
            painter.setFont(SymbolFontShown(f));
            const QFontMetrics fm(SymbolFontShown(f));
            // Both fonts use the ascent of font1, which puts them on one baseline when a line
            // mixes them.
            painter.drawText(x, y + QFontMetrics(font1).ascent(), shown);
            x += fm.horizontalAdvance(shown);
        }
        if (code == kEnd)
            break;
        if (code == kNewLine) {
            ++line;
            y += lineHeight;
            x = x0 + (block - TextLineWidth(font1, font2, line)) / 2;
        } else {
            second = code == kFont2;
        }
        code = NextPart(part);
    }
}

}  // namespace nesvik

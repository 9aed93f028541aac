// Header text markup of the table control: "@N" breaks the line, "@F1" and "@F2" switch between
// the two header fonts. A lone '@' that begins no tag is shown as it is.
#pragma once

#include <QFont>
#include <QString>

class QPainter;

namespace nesvik {

class CHeaderText {
public:
    enum Code { kEnd = 0, kFont1 = 1, kFont2 = 2, kNewLine = 3 };

    explicit CHeaderText(QString text) : text_(std::move(text)) {}
    virtual ~CHeaderText() = default;

    int LineCount() const;
    // The first or next part of the text and the code of what ends it.
    int FirstPart(QString& part);
    int NextPart(QString& part);
    int TextBlockWidth(const QFont& font1, const QFont& font2);
    int TextLineWidth(const QFont& font1, const QFont& font2, int line);
    // Draws the lines at (x0, y0), each centred in the block width, one line height apart.
    void Draw(QPainter& painter, const QFont& font1, const QFont& font2, int x0, int y0, int lineHeight);

private:
    QString text_;
    int position_ = 0;
};

// The text as a font named "Symbol" shows it: Latin letters stand for the Greek ones.
QString SymbolFontText(const QFont& font, const QString& text);
// The font that shows a "Symbol" font's text: a font with the Greek letters.
QFont SymbolFontShown(const QFont& font);

}  // namespace nesvik

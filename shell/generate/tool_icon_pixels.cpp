// Build step: draws every tool button picture once and writes its pixels as C++ source, so the
// program shows them without drawing them at each start; with them the disabled pictures the
// style makes of them, and what that depends on (style, Qt, the palette's disabled window colour).
//   tool_icon_pixels OUTPUT.inc
#include "shell/OswToolIconDrawing.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleOption>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A C++ string literal of the text, every byte outside plain letters and digits escaped.
std::string Literal(const QByteArray& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == ',') {
            out += c;
        } else {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            out += octal;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tool_icon_pixels OUTPUT\n");
        return 2;
    }
    QApplication app(argc, argv);
    // What a disabled icon's picture is made with (as an icon of pictures asks the style).
    QStyleOption option(0);
    option.palette = QGuiApplication::palette();
    const QStyle* style = QApplication::style();
    char window[16];
    std::snprintf(window, sizeof window, "0x%08xu", option.palette.color(QPalette::Disabled, QPalette::Window).rgba());
    std::string text = "// Made by the build (shell/generate/tool_icon_pixels.cpp): the pixels of the tool button\n"
                       "// pictures and of their disabled pictures, premultiplied ARGB, row by row.\n";
    text += "constexpr char kStoredIconFont[] = " + Literal(OswToolIconFontKey().toUtf8()) + ";\n";
    text += "constexpr char kStoredDisabledStyle[] = " + Literal(style->metaObject()->className()) + ";\n";
    text += "constexpr char kStoredDisabledQt[] = " + Literal(qVersion()) + ";\n";
    text += "constexpr quint32 kStoredDisabledWindow = " + std::string(window) + ";\n";
    text += "constexpr TStoredIcon kStoredIcons[] = {\n";
    auto pixels = [&text](const QImage& image, const char* end) {
        text += "{";
        for (int y = 0; y < kToolIconSize; ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < kToolIconSize; ++x) {
                char pixel[16];
                std::snprintf(pixel, sizeof pixel, "0x%08xu,", line[x]);
                text += pixel;
            }
            text += y + 1 < kToolIconSize ? "\n      " : end;
        }
    };
    for (const std::string& name : OswToolIconNames()) {
        const QPixmap picture = OswDrawToolIcon(name);
        const QImage image = picture.toImage();
        const QImage disabled = style->generatedIconPixmap(QIcon::Disabled, picture, &option).toImage();
        for (const QImage& i : {image, disabled}) {
            if (i.format() != QImage::Format_ARGB32_Premultiplied || i.width() != kToolIconSize ||
                i.height() != kToolIconSize || i.devicePixelRatio() != 1.0) {
                std::fprintf(stderr, "tool_icon_pixels: unexpected picture %s\n", name.c_str());
                return 1;
            }
        }
        text += "    {\"" + name + "\", " + (OswToolIconWritesText(name) ? "true" : "false") + ",\n     ";
        pixels(image, "},\n     ");
        pixels(disabled, "}},\n");
    }
    text += "};\n";
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out ? 0 : 1;
}

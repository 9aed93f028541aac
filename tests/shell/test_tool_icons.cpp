// Tool button pictures: what the program shows is what the drawing gives, pixel for pixel, at
// every size, ratio and mode, also under another application font, palette or style.
#include "shell/OswToolIconDrawing.h"
#include "shell/OswToolIcons.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace {

// Compares the shown icon of every picture with an icon made from its drawing.
void ExpectShownAsDrawn()
{
    // An empty list would let the loops below pass without one comparison, so it fails here. The
    // ASSERT leaves this helper but not the test that called it, so the caller still reaches its
    // clean-up.
    const std::vector<std::string> names = OswToolIconNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const QIcon shown = OswToolIcon(QString::fromStdString(name));
        // Drawn anew on each pass, so the reference picks up the font, palette and style set at
        // this moment.
        const QIcon drawn(OswDrawToolIcon(name));
        ASSERT_FALSE(shown.isNull());
        // Gives 3 ratios x 3 sizes x 4 modes x 2 states = 72 comparisons for each picture. Side 24
        // at ratio 1.5 asks for 36 device pixels.
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            for (const int side : {16, 24, 32}) {
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                        SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", side " << side << ", mode " << mode
                                                        << ", state " << state);
                        const QPixmap a = shown.pixmap(QSize(side, side), ratio, mode, state);
                        const QPixmap b = drawn.pixmap(QSize(side, side), ratio, mode, state);
                        // Compared apart from the pixels, because QImage equality leaves the
                        // device pixel ratio out.
                        EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio());
                        EXPECT_EQ(a.toImage().format(), b.toImage().format());
                        EXPECT_TRUE(a.toImage() == b.toImage());
                        EXPECT_EQ(shown.actualSize(QSize(side, side), mode, state),
                                  drawn.actualSize(QSize(side, side), mode, state));
                        EXPECT_EQ(shown.availableSizes(mode, state), drawn.availableSizes(mode, state));
                        // Paints off the origin, to compare placement and blending as well as the
                        // pixmaps. The ratio must be set before the painter is made, as the
                        // painter takes its scale from the image. The fill is needed because a new
                        // QImage has undefined pixels, which would make the comparison random.
                        auto painted = [&](const QIcon& icon) {
                            QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
                            image.setDevicePixelRatio(ratio);
                            image.fill(Qt::transparent);
                            QPainter p(&image);
                            icon.paint(&p, QRect(1, 2, side, side), Qt::AlignCenter, mode, state);
                            return image;
                        };
                        EXPECT_TRUE(painted(shown) == painted(drawn));
                    }
                }
            }
        }
    }
}

TEST(ToolIcons, ShownPicturesAreTheDrawnOnes)
{
    ExpectShownAsDrawn();
    // A name without a picture must give a null icon, not an empty drawing.
    EXPECT_TRUE(OswToolIcon(QStringLiteral("btnUnknown")).isNull());
}

TEST(ToolIcons, PicturesWithTextFollowTheApplicationFont)
{
    // The application font is global to the process, so it is kept here and put back after the
    // loop for the tests that follow.
    const QFont before = QGuiApplication::font();
    struct TCase {
        const char* name;
        QFont font;
    };
    const TCase cases[] = {
        {"larger bold", [&] {
             QFont f = before;
             f.setPointSize(14);
             f.setBold(true);
             return f;
         }()},
        {"serif", QFont(QStringLiteral("Serif"), 9)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::setFont(c.font);
        ExpectShownAsDrawn();
    }
    QGuiApplication::setFont(before);
}

// The disabled pictures are the style's, under any palette and style.
TEST(ToolIcons, DisabledPicturesFollowThePaletteAndTheStyle)
{
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    // Changes one colour of the disabled group. Qt's common style mixes that colour into the
    // disabled pictures it makes, so a picture made under the old palette would differ.
    dark.setColor(QPalette::Disabled, QPalette::Window, QColor(0x30, 0x40, 0x50));
    QApplication::setPalette(dark);
    {
        SCOPED_TRACE("another disabled window colour");
        ExpectShownAsDrawn();
    }
    QApplication::setPalette(before);
    // setStyle deletes the style it replaces, so the name is kept instead of the pointer, and a
    // new style is created from it below.
    const QString style = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    {
        SCOPED_TRACE("another style");
        ExpectShownAsDrawn();
    }
    QApplication::setStyle(QStyleFactory::create(style));
    // Run again after the way back, to catch pictures that still hold the look of the other style.
    ExpectShownAsDrawn();
}

}  // namespace

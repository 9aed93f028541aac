// Pictures of the main window's tool buttons: the pixels the build stored, or drawn.
#include "shell/OswToolIcons.h"

#include "shell/OswToolIconDrawing.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <string>
#include <iterator>
#include <map>

namespace {

struct TStoredIcon {
    const char* name;
    bool text;  // written in the application's font: valid only while that font is the stored one
    quint32 pixels[kToolIconSize * kToolIconSize];
};

#include "OswToolIconPixels.inc"

}  // namespace

QIcon OswToolIcon(const QString& buttonName)
{
    // The stored pixels are those the drawing gives (same code, same font); an unknown
    // name or another font draws.
    const std::string name = buttonName.toStdString();
    for (const TStoredIcon& icon : kStoredIcons) {
        if (name != icon.name)
            continue;
        if (icon.text && OswToolIconFontKey() != QLatin1String(kStoredIconFont))
            break;
        const QImage image(reinterpret_cast<const uchar*>(icon.pixels), kToolIconSize, kToolIconSize,
                           kToolIconSize * 4, QImage::Format_ARGB32_Premultiplied);
        return QIcon(QPixmap::fromImage(image));
    }
    const QPixmap drawn = OswDrawToolIcon(name);
    return drawn.isNull() ? QIcon() : QIcon(drawn);
}

namespace {

// The program icon, read from its pictures one size at a time when that size is first asked
// for: a window needs one or two of them, never all.
class TProgramIconEngine final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new TProgramIconEngine(*this); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = Fit(size);
        return QSize(side, side).boundedTo(size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = Fit(size);
        QIcon& picture = pictures_[side];
        if (picture.isNull())
            picture = QIcon(QPixmap(QStringLiteral(":/icons/ostra_%1.png").arg(side)));
        return picture.pixmap(actualSize(size, mode, state), mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kSides)
            sizes.append(QSize(side, side));
        return sizes;
    }

private:
    static constexpr int kSides[] = {16, 32, 48, 64};

    // The smallest picture at least as large as asked, else the largest.
    static int Fit(const QSize& size)
    {
        const int wanted = std::max(size.width(), size.height());
        for (int side : kSides)
            if (side >= wanted)
                return side;
        return kSides[std::size(kSides) - 1];
    }

    std::map<int, QIcon> pictures_;
};

}  // namespace

QIcon OswProgramIcon()
{
    return QIcon(new TProgramIconEngine);
}

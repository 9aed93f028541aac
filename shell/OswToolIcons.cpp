// Pictures of the main window's tool buttons: the pixels the build stored, or drawn.
#include "shell/OswToolIcons.h"

#include "shell/OswToolIconDrawing.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

struct TStoredIcon {
    const char* name;
    bool text;  // written in the application's font: valid only while that font is the stored one
    quint32 pixels[kToolIconSize * kToolIconSize];
    quint32 disabled[kToolIconSize * kToolIconSize];  // as the stored style made it of the pixels
};

#include "OswToolIconPixels.inc"

QImage StoredImage(const quint32* pixels)
{
    return QImage(reinterpret_cast<const uchar*>(pixels), kToolIconSize, kToolIconSize, kToolIconSize * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

// True while the style would make the stored disabled pictures: the same style of the same Qt,
// with the same disabled window colour.
bool StoredDisabledHolds()
{
    static const bool sameQt = qstrcmp(qVersion(), kStoredDisabledQt) == 0;
    if (!sameQt || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QStyle* style = QApplication::style();
    return style && qstrcmp(style->metaObject()->className(), kStoredDisabledStyle) == 0 &&
           QGuiApplication::palette().color(QPalette::Disabled, QPalette::Window).rgba() == kStoredDisabledWindow;
}

// An icon of one stored picture. It answers as an icon of that picture does. At full size (where
// that icon would not scale) it gives the picture itself, and while the stored disabled picture
// holds, that one instead of having the style make it; other requests go to an icon of the
// picture, made when first needed.
class TStoredIconEngine final : public QIconEngine {
public:
    explicit TStoredIconEngine(const TStoredIcon& stored)
        : stored_(&stored), picture_(QPixmap::fromImage(StoredImage(stored.pixels)))
    {
    }
    QIconEngine* clone() const override { return new TStoredIconEngine(*this); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QSize actual(kToolIconSize, kToolIconSize);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const bool full = size.width() >= kToolIconSize && size.height() >= kToolIconSize;
        if (full && mode == QIcon::Normal)
            return picture_;
        if (full && mode == QIcon::Disabled && StoredDisabledHolds()) {
            if (disabled_.isNull())
                disabled_ = QPixmap::fromImage(StoredImage(stored_->disabled));
            return disabled_;
        }
        if (icon_.isNull())
            icon_ = QIcon(picture_);
        return icon_.pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    // The picture is the icon's only one: normal, off.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && state == QIcon::Off)
            return {QSize(kToolIconSize, kToolIconSize)};
        return {};
    }

private:
    const TStoredIcon* stored_;
    QPixmap picture_;
    QIcon icon_;
    QPixmap disabled_;
};

}  // namespace

QIcon OswToolIcon(const QString& buttonName)
{
    // The stored pixels are those the drawing gives (same code, same font); an unknown
    // name or another font draws.
    for (const TStoredIcon& icon : kStoredIcons) {
        if (buttonName != QLatin1String(icon.name))
            continue;
        if (icon.text && OswToolIconFontKey() != QLatin1String(kStoredIconFont))
            break;
        return QIcon(new TStoredIconEngine(icon));
    }
    const QPixmap drawn = OswDrawToolIcon(buttonName.toStdString());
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

// Splash window: a drawn picture with the program's version.
#include "shell/TfrmSplash.h"

#include "library/gui/OswLib.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// Draws the start picture in code and shows it as a frameless window that stays on top. The
// constructor builds the picture, the version label and the timer; showing the window centres it,
// sets the version text and starts the timer. The timer or a mouse press then closes it, whichever
// comes first.
constexpr int kWidth = 496;
constexpr int kHeight = 300;

QPixmap SplashPicture()
{
    QPixmap pix(kWidth, kHeight);
    QPainter p(&pix);
    QLinearGradient g(0, 0, kWidth, kHeight);
    g.setColorAt(0, QColor(0, 64, 96));
    g.setColorAt(1, QColor(200, 220, 235));
    p.fillRect(pix.rect(), g);
    // A small portal frame as the picture.
    p.setPen(QPen(QColor(255, 255, 255), 4));
    p.drawLine(300, 170, 300, 60);
    p.drawLine(300, 60, 440, 60);
    p.drawLine(440, 60, 440, 170);
    p.setPen(QPen(QColor(220, 40, 40), 2));
    // Eight load lines, at x = 300, 320 and so on up to 440, ending 2 pixels above the beam at y =
    // 60.
    for (int x = 300; x <= 440; x += 20)
        p.drawLine(x, 40, x, 58);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 100, 280, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quendal"));
    return pix;
}

}  // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Quendal"));
    setFixedSize(kWidth, kHeight);
    imSplash = new QLabel(this);
    imSplash->setObjectName(QStringLiteral("imSplash"));
    imSplash->setGeometry(0, 0, kWidth, kHeight);
    imSplash->setPixmap(SplashPicture());
    imSplash->setScaledContents(true);
    // Lets mouse presses pass through the label to the window, whose mousePressEvent closes it.
    imSplash->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont f = lblVersion->font();
    f.setPixelSize(20);
    f.setBold(true);
    lblVersion->setFont(f);
    lblVersion->setAttribute(Qt::WA_TranslucentBackground);
    lblVersion->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblVersion->move(10, 205);
    tmrSplash = new QTimer(this);
    tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
    tmrSplash->setSingleShot(true);
    connect(tmrSplash, &QTimer::timeout, this, &QWidget::close);
}

void TfrmSplash::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // On a 1920 x 1080 screen at the origin the centres are (959, 539) and (247, 149), so the
    // window moves to (712, 390).
    if (const QScreen* s = screen())
        move(s->geometry().center() - rect().center());
    lblVersion->setText(QString::fromStdString(OswLibGetVersionString(gnProgramVersionMajor, gnProgramVersionMinor, 1)));
    // No layout manages the label, so it has to be sized to its new text here.
    lblVersion->adjustSize();
    tmrSplash->start(kTimeoutMs);
    // Paints now instead of waiting for the event loop, which start-up work may hold up.
    repaint();
}

void TfrmSplash::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    tmrSplash->stop();
    close();
}

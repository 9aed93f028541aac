// Demo of the graph control: registers it in a temporary configuration folder, creates it by
// ProgID, draws a test picture in its Paint event and writes the window as a PNG file.
// Usage: lumora_demo [output.png] [path of liblumora.so]
#include "graphctl/TLumoraCtrl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/gui/DrawDevice.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

platform::OleColor Rgb(int r, int g, int b) { return platform::OleColor{platform::rgb(r, g, b)}; }

// A small portal frame on supports, with a load arrow, a moment arc, a pie, a hatched box and
// texts: every kind of primitive once.
void DrawTestPicture(TLumoraCtrl& c)
{
    c.SetLineWidth(3);
    c.SetColorCanvasForeground(Rgb(0, 0, 160));
    c.WDrawSetPos(2.0, 1.0);
    c.WDrawLine(2.0, 5.0);
    c.WDrawLine(8.0, 5.0);
    c.WDrawLine(8.0, 1.0);

    c.SetLineWidth(1);
    c.SetColorCanvasForeground(Rgb(0, 120, 0));
    for (double x : {2.0, 8.0}) {
        double xs[3] = {x, x - 0.4, x + 0.4};
        double ys[3] = {1.0, 0.4, 0.4};
        c.WDrawPolygon(xs, ys, 3);
    }
    c.SetColorCanvasForeground(Rgb(200, 0, 0));
    c.WDrawSetPos(5.0, 6.5);
    c.WDrawLine(5.0, 5.2);
    double hx[3] = {5.0, 4.85, 5.15};
    double hy[3] = {5.05, 5.5, 5.5};
    c.WDrawPolygon(hx, hy, 3);
    c.WDrawArc(7.4, 4.4, 8.6, 5.6, 8.6, 5.0, 8.0, 5.6);  // counter-clockwise quarter
    c.SetColorCanvasForeground(Rgb(128, 0, 128));
    c.WDrawPie(0.4, 5.2, 1.6, 6.4, 1.6, 5.8, 1.0, 6.4);
    c.WDrawCircle(5.0, 3.0, 0.5, platform::BS_NULL);
    c.SetFillStyle(platform::BS_HATCHED);
    c.SetHatchStyle(platform::HS_DIAGCROSS, Rgb(255, 140, 0));
    c.WDrawRect(8.8, 0.5, 9.8, 1.5);
    c.SetFillStyle(platform::BS_SOLID);
    c.SetColorCanvasForeground(Rgb(0, 0, 0));
    for (double x : {2.0, 8.0}) {
        c.WDrawPointSized(x, 5.0, 7);
        c.WDrawPointSized(x, 1.0, 7);
    }
    c.SetTextAlign(platform::TA_LEFT | platform::TA_BOTTOM);
    c.WDrawText(2.2, 5.1, QStringLiteral("Lumora"));
    c.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    c.WDrawText(5.0, 6.95, QStringLiteral("F = 10 kN"));
    c.SetTextAlign(0);
    c.RDrawText(0.02, 0.05, QStringLiteral("versie ") + c.GetVersion());
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("lumora_demo.png");
#ifdef LUMORA_LIBRARY_PATH
    const char* library = argc > 2 ? argv[2] : LUMORA_LIBRARY_PATH;
#else
    const char* library = argc > 2 ? argv[2] : "liblumora.so";
#endif

    QTemporaryDir config;
    if (!config.isValid()) {
        std::fprintf(stderr, "cannot make a temporary configuration folder\n");
        return 1;
    }
    setenv("QUENDAL_CONFIG_DIR", config.path().toLocal8Bit().constData(), 1);

    platform::HRESULT hr = platform::registerServerLibrary(library);
    if (platform::Failed(hr)) {
        std::fprintf(stderr, "registration of %s failed: 0x%08X\n", library, static_cast<unsigned>(hr));
        return 1;
    }

    int rc = 0;
    {
        QWidget host;
        host.resize(640, 420);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        std::unique_ptr<TLumoraCtrl> ctrl = TLumoraCtrl::Create(&host, &hr, true);
        if (!ctrl) {
            std::fprintf(stderr, "creating %s failed: 0x%08X\n", lumora::kProgIdCtrl, static_cast<unsigned>(hr));
            rc = 1;
        } else {
            layout->addWidget(ctrl->Window());
            int paints = 0;
            ctrl->OnPaint = [&] {
                ++paints;
                DrawTestPicture(*ctrl);
            };
            ctrl->SetHRulerUnit(QStringLiteral("m"));
            ctrl->SetVRulerUnit(QStringLiteral("m"));
            ctrl->SetIsYReversed(true);
            ctrl->SetGridX(0.5);
            ctrl->SetGridY(0.5);
            ctrl->SetIsGridOn(true);
            ctrl->SetColorGrid(Rgb(120, 120, 120));
            ctrl->SetColorCanvasBackground(Rgb(255, 255, 240));
            ctrl->SetWLimitsLeft(0.0);
            ctrl->SetWLimitsTop(0.0);
            ctrl->SetWLimitsRight(10.0);
            ctrl->SetWLimitsBottom(7.0);
            // The view is set once the window has its size (a resize keeps the scale).
            host.show();
            app.processEvents();
            ctrl->ZoomLimits();
            app.processEvents();
            const QPixmap shot = ctrl->Window()->grab();
            if (!shot.save(out, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
                rc = 1;
            } else {
                std::printf("version %s, %d paint(s), picture %dx%d written to %s\n",
                            qPrintable(ctrl->GetVersion()), paints, shot.width(), shot.height(), qPrintable(out));
            }
        }
    }
    hr = platform::unregisterServerLibrary(library);
    if (platform::Failed(hr)) {
        std::fprintf(stderr, "unregistration failed: 0x%08X\n", static_cast<unsigned>(hr));
        rc = 1;
    }
    return rc;
}

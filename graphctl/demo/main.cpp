// Demo of the graph control: registers it in a temporary configuration folder, creates it by
// ProgID, draws a test picture in its Paint event and writes the window as a PNG file and the
// picture as a DXF file beside it.
// Usage: lumora_demo [output.png] [path of liblumora.so]
#include "graphctl/TLumoraCtrl.h"
#include "graphctl/demo/DemoPicture.h"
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

// Takes the control through its whole life in one process: registration, creation, drawing, output
// and removal. The configuration folder has to be in the environment before the library is
// registered, and the wrapper has to be gone before it is unregistered. Painting runs through the
// event loop: the OnPaint handler draws the picture while main pumps events and then grabs the
// window. A failed setup step returns 1 at once; later failures set rc, so the removal still runs.
platform::OleColor Rgb(int r, int g, int b) { return platform::OleColor{platform::rgb(r, g, b)}; }

}  // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform the user has already set. QApplication reads the
    // variable while it is constructed, so this has to come first.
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
    // The 1 replaces an inherited value, so this run uses the temporary folder.
    setenv("QUENDAL_CONFIG_DIR", config.path().toLocal8Bit().constData(), 1);

    platform::HRESULT hr = platform::registerServerLibrary(library);
    if (platform::Failed(hr)) {
        std::fprintf(stderr, "registration of %s failed: 0x%08X\n", library, static_cast<unsigned>(hr));
        return 1;
    }

    // The inner block ends the life of the wrapper and the host window before the library is
    // unregistered. Locals go in reverse order, so ctrl is destroyed while its parent still
    // exists.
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
            // Set before the window is shown, so the first paint already finds a handler.
            ctrl->OnPaint = [&] {
                ++paints;
                lumora::DrawDemoPicture(*ctrl);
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
            // Handles what the zoom left pending before the picture is taken.
            app.processEvents();
            const QPixmap shot = ctrl->Window()->grab();
            if (!shot.save(out, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
                rc = 1;
            } else {
                std::printf("version %s, %d paint(s), picture %dx%d written to %s\n",
                            qPrintable(ctrl->GetVersion()), paints, shot.width(), shot.height(), qPrintable(out));
            }
            QString dxf = out;
            // "a.PNG" becomes "a.dxf", but "a.jpg" becomes "a.jpg.dxf", since only a png ending is
            // cut.
            if (dxf.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) dxf.chop(4);
            dxf += QStringLiteral(".dxf");
            // Also tried when the PNG failed; 0 means the file was written.
            if (ctrl->DXFWriteFile(platform::OleHandle{}, dxf) != 0) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(dxf));
                rc = 1;
            } else {
                std::printf("DXF written to %s\n", qPrintable(dxf));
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

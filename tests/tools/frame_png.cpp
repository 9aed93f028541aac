// Writes the drawn frame of one load number of a project file as a PNG picture, for people to
// look at (not installed). The world shown is the project's input limits.
// Usage: frame_png <project.OSW> <load number> <out.png> [width height [x1 x2 y1 y2]]
//        frame_png --write-fixture <project.OSW>   (writes the two-storey test frame)
//        frame_png --write-portal <project.OSW>    (writes a loaded portal frame)
// FRAME_PNG_DIAGRAM=N|V|M|D calculates the project and draws the normal-force, shear-force or
// moment diagram or the deformed shape of that load number instead of the bare frame.
// FRAME_PNG_PRINT=1 renders it as printed output, with its title and scale bar.
// FRAME_PNG_DPI=n sizes the symbols and line widths for n dots per inch (default 96), to look
// at them larger.
#include "graphics/FrameView.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswResultDraw.h"
#include "model/FakeMessages.h"
#include "model/OswCalculate.h"
#include "model/OswProjectFile.h"
#include "platform/gui/QPainterDrawDevice.h"
#include "platform/gui/RenderEvent.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir config;
    if (!config.isValid()) {
        std::fprintf(stderr, "cannot make a temporary configuration folder\n");
        return 1;
    }
    setenv("QUENDAL_CONFIG_DIR", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    OswVarSetDefaults();
    const std::string work = (config.path() + QStringLiteral("/work")).toStdString();
    QDir().mkpath(QString::fromStdString(work));

    if (argc == 3 && (std::string(argv[1]) == "--write-fixture" || std::string(argv[1]) == "--write-portal")) {
        TFrameBuilder b;
        if (std::string(argv[1]) == "--write-portal")
            frameview::BuildPortalFrame(b);
        else
            frameview::BuildTwoStoreyFrame(b);
        const int rc = OswSaveProjectFile(b.c, argv[2], work);
        if (rc != 0) std::fprintf(stderr, "cannot write %s (%d)\n", argv[2], rc);
        return rc == 0 ? 0 : 1;
    }
    if (argc != 4 && argc != 6 && argc != 10) {
        std::fprintf(stderr, "usage: frame_png <project.OSW> <load number> <out.png> [width height [x1 x2 y1 y2]]\n"
                             "       frame_png --write-fixture|--write-portal <project.OSW>\n");
        return 2;
    }
    TConstruction c;
    const int rc = OswLoadProjectFile(c, argv[1], work);
    if (rc != 0) {
        std::fprintf(stderr, "cannot read %s (%d)\n", argv[1], rc);
        return 1;
    }
    const int load = std::atoi(argv[2]);
    const int w = argc >= 6 ? std::atoi(argv[4]) : 900, h = argc >= 6 ? std::atoi(argv[5]) : 700;
    double world[4] = {c.CGetLimitsX1(), c.CGetLimitsX2(), c.CGetLimitsY1(), c.CGetLimitsY2()};
    if (argc == 10)
        for (int i = 0; i < 4; ++i)
            world[i] = std::atof(argv[6 + i]);
    frameview::SetDrawingSizes(getenv("FRAME_PNG_DPI") ? std::atoi(getenv("FRAME_PNG_DPI")) : 96);
    const std::string diagram = getenv("FRAME_PNG_DIAGRAM") ? getenv("FRAME_PNG_DIAGRAM") : "";
    if (!diagram.empty()) {
        TRecordingMessages messages;
        Calculate(c, messages);
        if (!c.CGetProjectCalculated()) {
            std::fprintf(stderr, "cannot calculate %s: %s\n", argv[1],
                         messages.lines.empty() ? "" : messages.lines.back().c_str());
            return 1;
        }
    }
    frameview::TFrameView view;
    view.paint = [&] {
        view.ctrl->SetColorCanvasBackground(OswOleColor(OswLibGetColor(11)));
        if (diagram == "N") CDrawAxial(c, *view.ctrl, load);
        else if (diagram == "V") CDrawShear(c, *view.ctrl, load);
        else if (diagram == "M") CDrawMoment(c, *view.ctrl, load);
        else if (diagram == "D") CDrawDeformation(c, *view.ctrl, load);
        else CDraw(c, *view.ctrl, load, false, false);
    };
    const TProbSpec& p = c.GetProbSpec();
    if (!view.Open(LUMORA_LIBRARY_PATH, w, h, world[0], world[1], world[2], world[3], p.bDrawYAxisUp)) {
        std::fprintf(stderr, "cannot create the graph control\n");
        return 1;
    }
    // FRAME_PNG_PRINT=1 renders the drawing as printed output (with the title and scale bar).
    QImage picture;
    if (getenv("FRAME_PNG_PRINT") && std::string(getenv("FRAME_PNG_PRINT")) == "1") {
        picture = QImage(w, h, QImage::Format_RGB32);
        picture.fill(Qt::white);
        platform::QPainterDrawDevice dev(&picture, true, 96, 96);
        platform::RenderEvent e(&dev, {0, 0, w, h});
        QCoreApplication::sendEvent(view.ctrl->Window(), &e);
    } else {
        picture = view.Picture();
    }
    if (!picture.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("%s, load %d: %s\n", argv[1], load, argv[3]);
    return 0;
}

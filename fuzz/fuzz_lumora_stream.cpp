// Fuzz target of the graph control's property stream: any bytes loaded into a new control, whose
// window is then made, sized and drawn, with a line and a text drawn in world coordinates.
#include "FuzzQt.h"
#include "graphctl/CLumoraCtrl.h"

#include <QWidget>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_qt::App();
    CLumoraCtrl* ctrl = new CLumoraCtrl();
    ctrl->Load(data, static_cast<std::uint32_t>(size));
    {
        QWidget host;
        host.resize(240, 180);
        QWidget* window = nullptr;
        if (ctrl->CreateControlWindow(&host, &window) == platform::S_OK && window) {
            window->resize(240, 180);
            host.show();
            QApplication::processEvents();
            if (ctrl->BeginDraw()) {
                ctrl->WDrawSetPos(0.0, 0.0);
                ctrl->WDrawLine(1.0, 1.0);
                ctrl->EndDraw();
            }
            window->grab();
            ctrl->DestroyControlWindow();
        }
    }
    ctrl->Release();
    return 0;
}

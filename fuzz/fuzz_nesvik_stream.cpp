// Fuzz target of the table control's property stream: any bytes loaded into a new control,
// whose window is then made with a few columns and rows, sized and drawn.
#include "FuzzQt.h"
#include "tablectl/CNesvikCtrl.h"

#include <QWidget>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_qt::App();
    CNesvikCtrl* ctrl = new CNesvikCtrl();
    ctrl->Load(data, static_cast<std::uint32_t>(size));
    {
        QWidget host;
        host.resize(320, 200);
        QWidget* window = nullptr;
        if (ctrl->CreateControlWindow(&host, &window) == platform::S_OK && window) {
            window->setGeometry(0, 0, 320, 200);
            ctrl->AddStrCol(1, 1, "Naam", 8, 0, 20, "");
            ctrl->AddIntCol(2, 2, "Aantal", 6, 2, 0, 0, 100, 0);
            ctrl->AddDblCol(3, 3, "Lengte@N[m]", 8, 2, 0.0, -1e6, 1e6, false, 2, 0);
            ctrl->TSetNumRows(3);
            host.show();
            QApplication::processEvents();
            window->grab();
            ctrl->DestroyControlWindow();
        }
    }
    ctrl->Release();
    return 0;
}

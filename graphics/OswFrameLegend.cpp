// Title-block texts to the frame control through its dispatch interface.
#include "graphics/OswFrameLegend.h"

#include "model/OswFrameLegendText.h"
#include "platform/core/Dispatch.h"

#include <QString>

// Puts texts 1 to 21 on dispatch ids 9 to 29, one property put each. A put that fails is left out
// of the count but does not stop the rest; a null frame gives 0.
int SetFrameLegend(platform::IDispatch* frame)
{
    if (!frame) return 0;
    int taken = 0;
    for (int i = 1; i <= 21; ++i) {
        std::string text;
        GetFrameLegendText(i, text);
        platform::HRESULT hr = platform::S_OK;
        platform::dispatchCall<void>(frame, 8 + i, platform::InvokeKind::PropertyPut, &hr,
                                     QString::fromStdString(text));
        if (platform::Succeeded(hr)) ++taken;
    }
    return taken;
}

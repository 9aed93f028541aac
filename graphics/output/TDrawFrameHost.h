// The container of a drawing window's graph panes, labels and member box. A plain widget does
// the job on screen; the frame control that also composes printed pages can take its place
// behind the same small interface.
#pragma once

#include "model/OswVar.h"

#include <functional>
#include <memory>

class QWidget;

class TDrawFrameHost {
public:
    virtual ~TDrawFrameHost() = default;
    // The widget to place in the window's layout, show and hide.
    virtual QWidget* Widget() = 0;
    // The parent of the panes; their geometry is in its coordinates.
    virtual QWidget* ClientArea() = 0;
    virtual void SetPrintClientFixEnabled(bool bEnabled) = 0;
    virtual void SetTextFont(const TOswFont& font) = 0;
    virtual void SetOrientation(int nOrientation) = 0;
    // Runs after each change of the client area's size.
    std::function<void()> OnResize;
};

std::unique_ptr<TDrawFrameHost> CreatePlainDrawFrameHost(QWidget* parent);

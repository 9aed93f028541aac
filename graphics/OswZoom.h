// The zoom window: an always-on-top overview of the whole frame's members with the visible part
// of a target graph control marked; dragging the mark pans the target.
#pragma once

#include "library/gui/TfrmDialog.h"

#include <functional>
#include <memory>

class TLumoraCtrl;

class TfrmZoom : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget* parent = nullptr);
    ~TfrmZoom() override;

    // The target is reached through its window each time; null or an empty function: none.
    using TTarget = std::function<TLumoraCtrl*()>;
    void SetTarget(TTarget target);
    TLumoraCtrl* Target() const { return pLumora ? pLumora() : nullptr; }

    TLumoraCtrl* Graph() const { return CtlGrZoom.get(); }

    // Forgets the mark and repaints (members and mark).
    void UpdateZoomCanvas();
    // Moves the mark to the target's current view.
    void UpdateZoomRect(bool inPaint);
    void SynchronizeGraphProperties();

    // The canvas mouse as the control's events deliver it.
    void CtlGrZoomMouseDown(int button, int shift, int x, int y);
    void CtlGrZoomMouseMove(int button, int shift, int x, int y);
    void CtlGrZoomMouseUp(int button, int shift, int x, int y);

    bool Dragging() const { return mbDragging; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CtlGrZoomPaint();
    void ForgetMark() { dOldX1 = dOldX2 = dOldY1 = dOldY2 = 0; }
    bool MouseInView() const;

    std::unique_ptr<TLumoraCtrl> CtlGrZoom;
    TTarget pLumora;
    double dOldX1 = 0, dOldX2 = 0, dOldY1 = 0, dOldY2 = 0;
    bool mbDragging = false;
    double dAnchorPointX = 0, dAnchorPointY = 0;
};

// The program's zoom window; null until the main window creates it.
extern TfrmZoom* frmZoom;

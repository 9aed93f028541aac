// The index column of the table control: one column beside the cells, holding the row-header
// panels. Pressing and dragging selects whole rows, scrolling while the mouse is above or below.
#pragma once

#include "tablectl/CGrid.h"
#include "tablectl/engine/NesvikDefs.h"

class CNesvikCtrl;

namespace nesvik {

class CIndexGrid : public CVariableGrid {
public:
    CIndexGrid(CNesvikCtrl* control, QWidget* parent, const TGridRect& rect, int rows, int columns);
    void SetPointerRow(int row) { pointerRow_ = row; }
    int PointerRow() const { return pointerRow_; }
    void SetExtendOnRelease(bool on) { extendOnRelease_ = on; }
    bool ExtendOnRelease() const { return extendOnRelease_; }
    void RowSelectionStep();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void timerEvent(QTimerEvent* event) override;

private:
    void Act(int code, void* argument = nullptr);

    CNesvikCtrl* control_;
    int pointerRow_ = 0;
    TVisibleCell start_, end_;
    bool buttonDown_ = false, inMouseMove_ = false, inButtonUp_ = false;
    bool firstDragPending_ = false;
    bool regionSelected_ = false;
    bool extendOnRelease_ = false;
};

// The column-header band: one row over the cells holding the column-header panels. It only
// paints, gives the control the focus and passes right clicks on.
class CPassiveGrid : public CVariableGrid {
public:
    CPassiveGrid(CNesvikCtrl* control, QWidget* parent, const TGridRect& rect, int rows, int columns);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}

private:
    CNesvikCtrl* control_;
};

}  // namespace nesvik

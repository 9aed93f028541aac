// The table control's window: holds the child windows and the two scroll bars (positions in
// percent), paints the background and passes size, keys, wheel and focus to the control.
#pragma once

#include <QWidget>

class CNesvikCtrl;
class QScrollBar;

namespace nesvik {

class CNesvikWnd : public QWidget {
public:
    CNesvikWnd(CNesvikCtrl* ctrl, QWidget* parent);

    QScrollBar* HScrollBar() const { return hBar_; }
    QScrollBar* VScrollBar() const { return vBar_; }
    void SetHScrollBarVisible(bool show);
    // The window without its visible scroll bars.
    QRect ClientRect() const;
    void Detach() { ctrl_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The stock mouse events of the window's own background (the cells and headers fire theirs).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void LayoutBars();
    void ScrollAction(bool vertical, int action);

    CNesvikCtrl* ctrl_;
    QScrollBar* hBar_;
    QScrollBar* vBar_;
    bool hShown_ = true;
    bool doubleClicked_ = false;  // the left button's release ends a double click
};

}  // namespace nesvik

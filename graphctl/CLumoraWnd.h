// The graph control's window: shows the control's retained picture, carries its two window
// scroll bars, and passes size, paint, input and render requests to the control object.
#pragma once

#include <QWidget>

class CLumoraCtrl;
class QScrollBar;

class CLumoraWnd : public QWidget {
    Q_OBJECT
public:
    CLumoraWnd(CLumoraCtrl* ctrl, QWidget* parent);
    ~CLumoraWnd() override;

    // The scroll bars, made when first needed (most windows never show them).
    QScrollBar* HScrollBar() { return Bar(false); }
    QScrollBar* VScrollBar() { return Bar(true); }
    // Shows or hides a scroll bar; the client area shrinks or grows with it.
    void SetScrollBarVisible(bool horizontal, bool show);
    // The window without its visible scroll bars.
    QSize ClientSize() const;
    // The control object is gone: the window only shows what it has.
    void Detach() { m_pCtrl = nullptr; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QScrollBar* Bar(bool vertical);
    void LayoutBars();
    void ScrollAction(bool vertical, int action);

    CLumoraCtrl* m_pCtrl;
    QScrollBar* m_pHBar = nullptr;
    QScrollBar* m_pVBar = nullptr;
    bool m_bHBar = false, m_bVBar = false;
    QSize m_szClient;
};

// A plain widget as the container of a drawing window's panes.
#include "graphics/output/TDrawFrameHost.h"

#include <QResizeEvent>
#include <QWidget>

namespace {

// Provides an ordinary widget as the drawing container, serving as both outer widget and client
// area. The widget reports each resize through a pointer to the host's OnResize callback, after
// Qt's own handling.
class TPlainDrawFrame : public QWidget {
public:
    std::function<void()>* onResize = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (onResize && *onResize) (*onResize)();
    }
};

class TPlainDrawFrameHost : public TDrawFrameHost {
public:
    explicit TPlainDrawFrameHost(QWidget* parent) : w_(new TPlainDrawFrame)
    {
        w_->setParent(parent);
        w_->setObjectName(QStringLiteral("CtlFrDraw"));
        // Stores the address, not a copy, so a callback assigned to OnResize later also takes
        // effect.
        w_->onResize = &OnResize;
    }
    ~TPlainDrawFrameHost() override
    {
        // The parent owns the widget, which can outlive this host; its pointer into the host must
        // go.
        if (w_) w_->onResize = nullptr;
    }
    QWidget* Widget() override { return w_; }
    QWidget* ClientArea() override { return w_; }
    void SetPrintClientFixEnabled(bool b) override { printClientFix_ = b; }
    void SetTextFont(const TOswFont& font) override { font_ = font; }
    void SetOrientation(int n) override { orientation_ = n; }

private:
    TPlainDrawFrame* w_;  // owned by its parent widget
    bool printClientFix_ = false;
    TOswFont font_;
    int orientation_ = 0;
};

}  // namespace

std::unique_ptr<TDrawFrameHost> CreatePlainDrawFrameHost(QWidget* parent)
{
    return std::make_unique<TPlainDrawFrameHost>(parent);
}

// Text clipboard seam: the system clipboard through Qt and the in-memory fake.
#include "platform/gui/TextClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

namespace {

class TSystemTextClipboard : public ITextClipboard {
public:
    QString Text() const override
    {
        // Qt may have no clipboard object to give; the text then reads as empty, and SetText drops
        // its text.
        const QClipboard* c = QGuiApplication::clipboard();
        return c ? c->text() : QString();
    }
    void SetText(const QString& text) override
    {
        if (QClipboard* c = QGuiApplication::clipboard())
            c->setText(text);
    }
};

ITextClipboard* g_clipboard = nullptr;

}  // namespace

ITextClipboard& TextClipboard()
{
    // Built on the first call and kept until exit, so the returned reference outlives its callers.
    static TSystemTextClipboard system;
    return g_clipboard ? *g_clipboard : system;
}

void SetTextClipboard(ITextClipboard* clipboard) { g_clipboard = clipboard; }

// Fakes nest: each restores the one it replaced, so they must be destroyed in reverse order of
// creation.
TFakeTextClipboard::TFakeTextClipboard() : previous_(g_clipboard) { g_clipboard = this; }

TFakeTextClipboard::~TFakeTextClipboard() { g_clipboard = previous_; }

}  // namespace platform

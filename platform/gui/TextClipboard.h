// Text clipboard seam: plain text on the system clipboard in the program, a fake in tests.
#pragma once

#include <QString>

namespace platform {

class ITextClipboard {
public:
    virtual ~ITextClipboard() = default;
    // The clipboard's plain text; empty when it holds no text.
    virtual QString Text() const = 0;
    // Replaces what the clipboard held by the text.
    virtual void SetText(const QString& text) = 0;
};

// The clipboard in use: the one set with SetTextClipboard, else the system clipboard.
ITextClipboard& TextClipboard();
// Sets the clipboard (not owned); nullptr returns to the system clipboard.
void SetTextClipboard(ITextClipboard* clipboard);

// For tests: installs itself while it lives and keeps the text in memory.
class TFakeTextClipboard : public ITextClipboard {
public:
    TFakeTextClipboard();
    ~TFakeTextClipboard() override;
    TFakeTextClipboard(const TFakeTextClipboard&) = delete;
    TFakeTextClipboard& operator=(const TFakeTextClipboard&) = delete;

    QString Text() const override { return text_; }
    void SetText(const QString& text) override { text_ = text; }

private:
    ITextClipboard* previous_;
    QString text_;
};

}  // namespace platform

// Message-box seam: the program shows Windows-style message boxes through one handler, a
// QMessageBox in the program and a scripted one in tests that answers and records every box.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace platform {

// Box flags as the Windows message box takes them: buttons | icon | default button.
constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbOkCancel = 0x1;
constexpr unsigned kMbAbortRetryIgnore = 0x2;
constexpr unsigned kMbYesNoCancel = 0x3;
constexpr unsigned kMbYesNo = 0x4;
constexpr unsigned kMbRetryCancel = 0x5;
constexpr unsigned kMbIconError = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconWarning = 0x30;
constexpr unsigned kMbIconInformation = 0x40;
constexpr unsigned kMbDefButton2 = 0x100;
constexpr unsigned kMbDefButton3 = 0x200;

// Button numbers a box answers with.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdAbort = 3;
constexpr int kIdRetry = 4;
constexpr int kIdIgnore = 5;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

struct TMessageBoxRequest {
    QWidget* owner = nullptr;  // none: application-modal
    std::string text;          // UTF-8
    std::string caption;
    unsigned flags = kMbOk;
};

// Shows a box modally and returns the button number pressed (Escape or closing gives Cancel,
// or OK for a box with only OK).
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    virtual int Show(const TMessageBoxRequest& request) = 0;
};

// The handler in use: the one set with SetMessageBoxes, else the QMessageBox one.
IMessageBoxes& MessageBoxes();
// Sets the handler (not owned); nullptr returns to the QMessageBox one.
void SetMessageBoxes(IMessageBoxes* handler);
std::unique_ptr<IMessageBoxes> CreateQtMessageBoxes();

// The first button of a box's button set (what Enter on the default of a box gives).
int FirstButton(unsigned flags);

// For tests: installs itself while it lives, answers boxes from a queue (then with the
// box's first button) and records every box shown.
class TScriptedMessageBoxes : public IMessageBoxes {
public:
    TScriptedMessageBoxes();
    ~TScriptedMessageBoxes() override;
    TScriptedMessageBoxes(const TScriptedMessageBoxes&) = delete;
    TScriptedMessageBoxes& operator=(const TScriptedMessageBoxes&) = delete;

    // Queues the answer of the next box.
    void Answer(int button) { answers_.push_back(button); }
    int Show(const TMessageBoxRequest& request) override;

    const std::vector<TMessageBoxRequest>& Shown() const { return shown_; }
    const TMessageBoxRequest& Last() const { return shown_.back(); }
    void Clear() { shown_.clear(); answers_.clear(); }

private:
    IMessageBoxes* previous_;
    std::deque<int> answers_;
    std::vector<TMessageBoxRequest> shown_;
};

}  // namespace platform

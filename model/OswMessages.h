// Messages and progress sink of the input check and the calculation. The messages window of the
// shell implements it; tests and benchmarks use a headless one, so the analysis never needs a window.
#pragma once

#include <string>

enum class TOswWindowState { wsNormal, wsMinimized, wsMaximized };

class TOswMessages {
public:
    virtual ~TOswMessages() = default;

    // The messages window's own operations.
    virtual void ClearMessages() = 0;
    virtual void AddMessage(const std::string& text) = 0;
    virtual void Init(int max, const std::string& title) = 0;
    virtual void InitSection(int position, int max, const std::string& text) = 0;
    virtual void SectionUpdate(int n) = 0;
    virtual void SetCounterDisplay(bool on) = 0;
    virtual bool IsCanceled() = 0;
    virtual void UnCancel() = 0;
    virtual void StartMessages() = 0;  // a run starts: Close disabled, Cancel enabled
    virtual void EndMessages() = 0;    // the run ended: Close enabled, Cancel disabled

    // Lets pending window messages run between two items of the calculation. Between
    // StartMessages and EndMessages the only user input to act on is the Cancel button.
    virtual void ProcessMessages() {}

    // The window around the messages: focus, state and the errors-only filter.
    virtual void Focus() {}
    virtual TOswWindowState GetWindowState() { return TOswWindowState::wsNormal; }
    virtual void SetWindowState(TOswWindowState) {}
    virtual void SetErrorsOnly(bool) {}

    // Message boxes of the calculation: an error box, and a Yes/No question answered with the
    // Windows button number (6 Yes, 7 No).
    virtual void ErrorBox(const std::string& text) = 0;
    virtual int AskYesNo(const std::string& text) = 0;

    // The active child window of the main window, remembered across a calculation;
    // false when there is none.
    virtual bool GetActiveChildState(TOswWindowState&) { return false; }
    virtual void SetActiveChildState(TOswWindowState) {}
};

// The program's messages window (set by the shell); nullptr while there is none.
extern TOswMessages* gpOswMessages;

// A sink that drops everything (batch runs).
class TOswNullMessages : public TOswMessages {
public:
    void ClearMessages() override {}
    void AddMessage(const std::string&) override {}
    void Init(int, const std::string&) override {}
    void InitSection(int, int, const std::string&) override {}
    void SectionUpdate(int) override {}
    void SetCounterDisplay(bool) override {}
    bool IsCanceled() override { return false; }
    void UnCancel() override {}
    void StartMessages() override {}
    void EndMessages() override {}
    void ErrorBox(const std::string&) override {}
    int AskYesNo(const std::string&) override { return 7; }
};

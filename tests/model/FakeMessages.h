// Recording messages sink for the analysis tests: keeps lines, sections, boxes and questions,
// and can press Cancel at a given poll with a scripted answer.
#pragma once

#include "model/OswMessages.h"

#include <algorithm>
#include <string>
#include <vector>

// The fields are public so that a test can script the answers beforehand and read afterwards what
// the analysis reported. No window is involved.
class TRecordingMessages : public TOswMessages {
public:
    std::vector<std::string> lines;
    std::vector<std::pair<int, std::string>> sections;
    std::vector<std::string> errorBoxes;
    std::vector<std::string> questions;
    std::string title;
    int progressMax = 0;
    bool counterDisplay = false;
    bool running = false;
    bool errorsOnly = false;
    TOswWindowState state = TOswWindowState::wsMinimized;
    int polls = 0;
    // Polls are counted from 1, so the default of -1 matches none of them.
    int cancelAtPoll = -1;  // the Cancel button is pressed before this poll
    int answer = 7;         // answer to the cancel question

    void ClearMessages() override { lines.clear(); }
    void AddMessage(const std::string& text) override { lines.push_back(text); }
    // Only the cancel flag and the counter display are reset. Recorded lines, sections, questions
    // and the poll count carry on, so cancelAtPoll counts across several Init calls.
    void Init(int max, const std::string& t) override
    {
        progressMax = max;
        title = t;
        canceled = false;
        counterDisplay = false;
    }
    void InitSection(int position, int, const std::string& text) override { sections.emplace_back(position, text); }
    void SectionUpdate(int) override {}
    void SetCounterDisplay(bool on) override { counterDisplay = on; }
    bool IsCanceled() override { return canceled; }
    void UnCancel() override { canceled = false; }
    void StartMessages() override { running = true; }
    void EndMessages() override { running = false; }
    // With cancelAtPoll = 3 the first two polls pass and the third sets the flag. The test is for
    // equality, so after UnCancel later polls do not cancel again.
    void ProcessMessages() override
    {
        if (++polls == cancelAtPoll)
            canceled = true;
    }
    TOswWindowState GetWindowState() override { return state; }
    void SetWindowState(TOswWindowState s) override { state = s; }
    void SetErrorsOnly(bool on) override { errorsOnly = on; }
    void ErrorBox(const std::string& text) override { errorBoxes.push_back(text); }
    // The same answer is returned to each question; the list shows how often and with what text it
    // was asked.
    int AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        return answer;
    }

    bool HasLine(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. An empty prefix counts all lines.
    int CountPrefix(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

private:
    // Set by the scripted poll, cleared by Init and UnCancel, and seen by the analysis through
    // IsCanceled.
    bool canceled = false;
};

// Message texts with their kind's prefix, and the engine's message boxes and beep.
#include "tablectl/engine/CNesvikEngine.h"
#include "tablectl/engine/NesvikText.h"

namespace nesvik {

namespace {
// Puts the prefix for a message's kind before its text, cuts the result to this room, and hands it
// to messages_ with either an empty caption or the one kept in caption_.
constexpr std::size_t kMessageRoom = 255;
constexpr std::int32_t kBeepFrequency = 100;
constexpr std::int32_t kBeepMilliseconds = 100;
}  // namespace

std::string ComposeMessage(const std::string& text, std::int32_t kind)
{
    std::string out;
    switch (kind) {
    case kMessageWarning: out = "Warning: "; break;
    case kMessageError: out = "Error: "; break;
    case kMessageAssertion: out = "Assertion failure: "; break;
    default: break;
    }
    // The prefix is in place before the cut, so it counts toward the 255: "Error: " takes 7 of
    // them.
    out += text;
    return std::string(CutText(out, kMessageRoom));
}

void CNesvikEngine::ShowMessage(const std::string& text, std::int32_t kind)
{
    messages_->Show(ComposeMessage(text, kind), std::string());
}

void CNesvikEngine::ShowMessageFor(const std::string& text, std::int32_t kind)
{
    messages_->Show(ComposeMessage(text, kind), caption_);
}

void CNesvikEngine::ControlBeep()
{
    messages_->Beep(kBeepFrequency, kBeepMilliseconds);
}

std::string CNesvikEngine::TSetCaptionOfDialogs(std::string caption)
{
    // Moved out before the new caption takes its place, and returned so that a caller can restore
    // it later.
    std::string previous = std::move(caption_);
    caption_ = std::move(caption);
    return previous;
}

}  // namespace nesvik

// Message-box seam: handler selection and the scripted handler.
#include "platform/gui/MessageBoxes.h"

namespace platform {

namespace {

// Null selects the Qt handler. The pointer is not owned, so a handler must be unset before it is
// destroyed.
IMessageBoxes* g_handler = nullptr;

IMessageBoxes& QtHandler()
{
    static std::unique_ptr<IMessageBoxes> qt = CreateQtMessageBoxes();
    return *qt;
}

}  // namespace

IMessageBoxes& MessageBoxes() { return g_handler ? *g_handler : QtHandler(); }

void SetMessageBoxes(IMessageBoxes* handler) { g_handler = handler; }

int FirstButton(unsigned flags)
{
    // The low four bits hold the button set; icon and default-button bits are masked off. 0x24
    // leaves 0x4, kMbYesNo, and gives kIdYes.
    switch (flags & 0xF) {
    case kMbAbortRetryIgnore: return kIdAbort;
    case kMbYesNoCancel:
    case kMbYesNo: return kIdYes;
    case kMbRetryCancel: return kIdRetry;
    default: return kIdOk;
    }
}

// Saving the previous handler lets scripted ones nest, provided they are destroyed in reverse
// order.
TScriptedMessageBoxes::TScriptedMessageBoxes() : previous_(g_handler) { g_handler = this; }

TScriptedMessageBoxes::~TScriptedMessageBoxes() { g_handler = previous_; }

int TScriptedMessageBoxes::Show(const TMessageBoxRequest& request)
{
    shown_.push_back(request);
    if (answers_.empty())
        return FirstButton(request.flags);
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace platform

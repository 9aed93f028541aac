// The error message handler of the library's non-visual code.
#include "library/KvMessages.h"

#include <QDebug>

namespace {

TKvErrorMessageHandler& handler()
{
    static TKvErrorMessageHandler h;
    return h;
}

}  // namespace

void SetKvErrorMessageHandler(TKvErrorMessageHandler h)
{
    handler() = std::move(h);
}

void KvShowErrorMessage(const QString& message)
{
    if (handler())
        handler()(message);
    else
        qWarning().noquote() << message;
}

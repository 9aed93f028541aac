// The message boxes of the library modules.
#include "tables/libraries/LibraryMessages.h"

#include "library/gui/VekLibGui.h"
#include "platform/gui/MessageBoxes.h"

namespace ostra {

namespace {

// Sends each question or error of the library modules to a replacement handler when one is set,
// and otherwise to the program's message boxes. The handlers are looked up at every call, so a
// replacement counts from the next box on.
LibraryAskHandler& askHandler()
{
    static LibraryAskHandler h;
    return h;
}

LibraryErrorHandler& errorHandler()
{
    static LibraryErrorHandler h;
    return h;
}

}  // namespace

int libraryAskYesNo(const QString& text)
{
    if (askHandler())
        return askHandler()(text);
    return VekMessageDlg(nullptr, text.toStdString(), 3, platform::kMbYesNo | platform::kMbIconQuestion);
}

void libraryShowError(const QString& text)
{
    if (errorHandler())
        errorHandler()(text);
    else
        VekDispError(text.toStdString());
}

void setLibraryMessageHandlers(LibraryAskHandler ask, LibraryErrorHandler error)
{
    // Passing an empty function brings the program's own box back, since an empty handler tests
    // false above.
    askHandler() = std::move(ask);
    errorHandler() = std::move(error);
}

}  // namespace ostra

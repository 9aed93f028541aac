// The message boxes of the library modules.
#include "tables/libraries/LibraryMessages.h"

#include "library/gui/VekLibGui.h"
#include "platform/gui/MessageBoxes.h"

namespace ostra {

int libraryAskYesNo(const QString& text)
{
    return VekMessageDlg(nullptr, text.toStdString(), 3, platform::kMbYesNo | platform::kMbIconQuestion);
}

void libraryShowError(const QString& text) { VekDispError(text.toStdString()); }

}  // namespace ostra

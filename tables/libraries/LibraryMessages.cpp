// The message boxes of the library modules.
#include "tables/libraries/LibraryMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace ostra {

namespace {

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
    const auto b = QMessageBox::question(nullptr, QApplication::applicationDisplayName(), text,
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return b == QMessageBox::Yes ? kLibAnswerYes : kLibAnswerNo;
}

void libraryShowError(const QString& text)
{
    if (errorHandler()) {
        errorHandler()(text);
        return;
    }
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
}

void setLibraryMessageHandlers(LibraryAskHandler ask, LibraryErrorHandler error)
{
    askHandler() = std::move(ask);
    errorHandler() = std::move(error);
}

}  // namespace ostra

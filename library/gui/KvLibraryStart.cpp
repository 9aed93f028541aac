// Start-up of the library's window half.
#include "library/gui/KvLibraryStart.h"

#include "library/KvError.h"
#include "library/KvMessages.h"
#include "library/TKvLanguageRepository.h"
#include "library/TKvProgramSettings.h"
#include "platform/gui/MessageBoxes.h"

#include <QCoreApplication>

#include <exception>

namespace {

// Holds what terminateApplication runs. While it is empty, the default quit applies, so setting an
// empty handler brings that default back.
std::function<void()>& terminateHandler()
{
    static std::function<void()> handler;
    return handler;
}

void showError(const QString& text)
{
    platform::TMessageBoxRequest request;
    request.text = text.toStdString();
    request.caption = "Error";
    request.flags = platform::kMbOk | platform::kMbIconError;
    platform::MessageBoxes().Show(request);
}

// The default quit is queued, because start-up may run before the event loop does and a direct
// quit would then be lost. Without an application object and without a handler nothing happens.
void terminateApplication()
{
    if (terminateHandler())
        terminateHandler()();
    else if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace

void KvLibraryGuiInit()
{
    SetKvErrorMessageHandler(showError);
}

void SetKvTerminateHandler(std::function<void()> handler)
{
    terminateHandler() = std::move(handler);
}

bool KvCreateLanguageRepository(const QString& programFileName)
{
    QString message;
    try {
        SetKvLanguageRepository(
            std::make_unique<TKvLanguageRepository>(TKvLanguageRepository::LanguageFileNameFor(programFileName)));
        return true;
    } catch (const EKvError& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    }
    // Cleared before the box is shown, so no earlier repository stays installed while the message
    // is open or afterwards.
    SetKvLanguageRepository(nullptr);
    showError(message + QStringLiteral("\rApplication will be terminated."));
    terminateApplication();
    return false;
}

bool KvLibraryStartUp(const QString& programFileName)
{
    KvLibraryGuiInit();
    const bool ok = KvCreateLanguageRepository(programFileName);
    // Runs even when the repository failed, since ending the application is only requested and
    // start-up continues. It must come before the identifiers are handed over, as that step uses
    // KvProgramSettings unchecked.
    CreateKvProgramSettings();
    if (const TKvLanguageRepository* repo = KvLanguageRepository(); repo && repo->LanguageCount() > 0) {
        std::vector<std::string> identifiers;
        for (const QString& id : repo->LanguageIdentifiers())
            identifiers.push_back(id.toStdString());
        KvProgramSettings->SetLanguageIdentifiers(identifiers);
    }
    return ok;
}

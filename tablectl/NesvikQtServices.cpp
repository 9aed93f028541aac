// The table engine's clipboard, message boxes and beep on Qt.
#include "tablectl/NesvikQtServices.h"

#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace nesvik {

namespace {

QClipboard* SystemClipboard()
{
    // QGuiApplication::clipboard needs a GUI application. With no application object, or only a
    // QCoreApplication, the cast gives null and so does this function.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

TQtNesvikClipboard::TQtNesvikClipboard() = default;
// Defined here because the header only declares QMimeData, and unique_ptr needs the complete type
// to delete it.
TQtNesvikClipboard::~TQtNesvikClipboard() = default;

bool TQtNesvikClipboard::Open()
{
    // Opening does not nest: a second Open fails until Close.
    if (open_ || !SystemClipboard())
        return false;
    open_ = true;
    return true;
}

bool TQtNesvikClipboard::Empty()
{
    if (!open_)
        return false;
    // Drops what SetData collected so far. The system clipboard itself does not change before
    // Close.
    pending_ = std::make_unique<QMimeData>();
    return true;
}

void TQtNesvikClipboard::SetData(const std::string& format, const std::string& bytes)
{
    if (!open_)
        return;
    if (!pending_)
        pending_ = std::make_unique<QMimeData>();
    pending_->setData(QString::fromStdString(format), QByteArray(bytes.data(), qsizetype(bytes.size())));
}

bool TQtNesvikClipboard::GetData(const std::string& format, std::string& bytes)
{
    QClipboard* clipboard = SystemClipboard();
    // Reading needs an open clipboard, unlike HasFormat, and sees the system's contents, not the
    // pending ones.
    if (!open_ || !clipboard)
        return false;
    const QMimeData* data = clipboard->mimeData();
    const QString name = QString::fromStdString(format);
    if (!data || !data->hasFormat(name))
        return false;
    const QByteArray block = data->data(name);
    bytes.assign(block.constData(), std::size_t(block.size()));
    return true;
}

bool TQtNesvikClipboard::Close()
{
    if (!open_)
        return false;
    open_ = false;
    // Without Empty or SetData there is nothing pending, so a session that only reads leaves the
    // clipboard as it was.
    if (pending_) {
        if (QClipboard* clipboard = SystemClipboard())
            clipboard->setMimeData(pending_.release());  // the clipboard owns it now
        // Frees the data if there was no clipboard to take it.
        pending_.reset();
    }
    return true;
}

bool TQtNesvikClipboard::HasFormat(const std::string& format)
{
    const QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(QString::fromStdString(format));
}

void TQtNesvikMessages::Show(const std::string& text, const std::string& caption)
{
    platform::TMessageBoxRequest request;
    // A box without a caption gets no owner and shows the application's display name instead.
    request.owner = caption.empty() ? nullptr : owner_;
    request.text = text;
    request.caption = caption.empty() ? QGuiApplication::applicationDisplayName().toStdString() : caption;
    request.flags = platform::kMbOk;
    platform::MessageBoxes().Show(request);
}

void TQtNesvikMessages::Beep(std::int32_t, std::int32_t)
{
    // Qt has one system beep; its pitch and length are the system's.
    QApplication::beep();
}

}  // namespace nesvik

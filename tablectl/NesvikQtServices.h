// The table engine's clipboard, message boxes and beep on Qt: the system clipboard with the
// control's private format, the program's message-box seam and the application's beep.
#pragma once

#include "tablectl/engine/NesvikServices.h"

#include <QString>

#include <memory>
#include <string>

class QMimeData;
class QWidget;

namespace nesvik {

// The engine keeps its texts in UTF-8.
inline QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }
inline std::string Utf8(const QString& s) { return s.toStdString(); }

class TQtNesvikClipboard : public INesvikClipboard {
public:
    TQtNesvikClipboard();
    ~TQtNesvikClipboard() override;
    bool Open() override;
    bool Empty() override;
    void SetData(const std::string& format, const std::string& bytes) override;
    bool GetData(const std::string& format, std::string& bytes) override;
    bool Close() override;
    bool HasFormat(const std::string& format) override;

private:
    bool open_ = false;
    std::unique_ptr<QMimeData> pending_;  // what Close hands to the clipboard
};

class TQtNesvikMessages : public INesvikMessages {
public:
    // owner: the control's window for the boxes with a caption; may be null.
    explicit TQtNesvikMessages(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void Show(const std::string& text, const std::string& caption) override;
    void Beep(std::int32_t frequency, std::int32_t milliseconds) override;

private:
    QWidget* owner_;
};

}  // namespace nesvik

// QMessageBox implementation of the message-box seam.
#include "platform/gui/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace platform {

namespace {

// Shows a message-box request as a modal QMessageBox and turns the pressed button back into the id
// the caller expects. Icon and Buttons decode separate bit fields of the request's flags, and the
// order of the list from Buttons matters, because the default button is picked by its position
// there. Show blocks in exec, hands the keyboard focus back, and then reads the result while the
// box still exists. Nothing is kept between calls.
class TQtMessageBoxes : public IMessageBoxes {
public:
    int Show(const TMessageBoxRequest& request) override
    {
        QMessageBox box(Icon(request.flags), QString::fromStdString(request.caption),
                        QString::fromStdString(request.text), QMessageBox::NoButton, request.owner);
        const QList<QMessageBox::StandardButton> buttons = Buttons(request.flags);
        for (QMessageBox::StandardButton b : buttons)
            box.addButton(b);
        // The third-button flag is tested first. With yes, no and cancel it gives index 2, so
        // Cancel becomes the default; with two buttons index 2 fails the size check and the choice
        // stays with Qt.
        const int defIndex = (request.flags & kMbDefButton3) ? 2 : (request.flags & kMbDefButton2) ? 1 : 0;
        if (defIndex < buttons.size())
            box.setDefaultButton(buttons[defIndex]);
        if (buttons.contains(QMessageBox::Cancel))
            box.setEscapeButton(QMessageBox::Cancel);
        else if (buttons.size() == 1)
            box.setEscapeButton(buttons.front());
        // The keyboard goes back where it was, as with a Windows message box: Qt would give it to
        // whichever window it activates next, in a window area often another child window.
        const QPointer<QWidget> focus = QApplication::focusWidget();
        // exec runs an event loop in which either widget may be destroyed; a QPointer then reads
        // as null instead of dangling.
        const QPointer<QWidget> owner = request.owner;
        box.exec();
        if (QWidget* back = focus ? focus.data() : owner.data(); back && back->isVisible()) {
            back->activateWindow();
            back->setFocus(Qt::OtherFocusReason);
        }
        QAbstractButton* clicked = box.clickedButton();
        if (!clicked)  // closed without a button: as Escape
            clicked = box.escapeButton();
        // With no button at all Qt answers NoButton, which the default case reports as cancel.
        switch (box.standardButton(clicked)) {
        case QMessageBox::Ok: return kIdOk;
        case QMessageBox::Cancel: return kIdCancel;
        case QMessageBox::Abort: return kIdAbort;
        case QMessageBox::Retry: return kIdRetry;
        case QMessageBox::Ignore: return kIdIgnore;
        case QMessageBox::Yes: return kIdYes;
        case QMessageBox::No: return kIdNo;
        default: return kIdCancel;
        }
    }

private:
    static QMessageBox::Icon Icon(unsigned flags)
    {
        // Bits 4 to 7 select the icon; other values show none.
        switch (flags & 0xF0) {
        case kMbIconError: return QMessageBox::Critical;
        case kMbIconQuestion: return QMessageBox::Question;
        case kMbIconWarning: return QMessageBox::Warning;
        case kMbIconInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
        }
    }

    static QList<QMessageBox::StandardButton> Buttons(unsigned flags)
    {
        // Bits 0 to 3 select the button set; an unlisted value falls back to a single Ok.
        switch (flags & 0xF) {
        case kMbOkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
        case kMbAbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        case kMbYesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case kMbYesNo: return {QMessageBox::Yes, QMessageBox::No};
        case kMbRetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
        default: return {QMessageBox::Ok};
        }
    }
};

}  // namespace

std::unique_ptr<IMessageBoxes> CreateQtMessageBoxes() { return std::make_unique<TQtMessageBoxes>(); }

}  // namespace platform

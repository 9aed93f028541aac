// The library's base form.
#include "library/gui/TKvForm.h"

#include "library/TKvLanguageRepository.h"
#include "library/base/KvStrings.h"
#include "library/base/KvUtils.h"
#include "library/gui/KvFormHelp.h"
#include "library/gui/TNumEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTimer>
#include <QToolTip>

// Gives forms a common life cycle and a first look at their keys. The constructor and FormShow
// post events to the form itself, which event() turns into AfterCreate and AfterShow once control
// is back in the event loop. A filter on the whole application catches key presses for the form's
// focused control and sends them through PreviewKeyPress to FormKeyDown. Each show started by the
// program translates the texts first and then lets descendants set their own. A context hint lives
// from SetContextHint until the form closes or loses activation.
bool KvIsEditField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr;
}

TKvForm::TKvForm(QWidget* owner) : QDialog(owner)
{
    // Form create: reset the flags and let AfterCreate run once creation is over.
    FBatchProcessing = false;
    FFormShowFinished = false;
    FCursorNavigation = true;
    // Posted rather than called, because a virtual call from this constructor would not reach a
    // descendant's AfterCreate. Qt's queue owns and deletes the event.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kAfterCreateEvent)));
    // The filter sees the events of all widgets in the program, so eventFilter has to pick out the
    // ones for this form.
    qApp->installEventFilter(this);
}

TKvForm::~TKvForm()
{
    qApp->removeEventFilter(this);
}

void TKvForm::HandleShowHint(QString& hint, bool& canShow, const QPoint& globalPos)
{
    if (!FContextHintControl)
        return;
    // Screen position to the control's own coordinates. The right and bottom edges do not count:
    // with a width of 80, x runs from 0 to 79. Outside the control, hint and canShow stay as they
    // were.
    const QPoint p = FContextHintControl->mapFromGlobal(globalPos);
    if (p.x() >= 0 && p.y() >= 0 && p.x() < FContextHintControl->width() && p.y() < FContextHintControl->height()) {
        hint = FContextHint;
        canShow = true;
    }
}

void TKvForm::AfterCreate() {}

void TKvForm::AfterShow()
{
    // A descendant that overrides AfterShow must call this one, or FormShowFinished() stays false.
    FFormShowFinished = true;
}

namespace {

// The form a control belongs to: the nearest library form among it and its parents (a form can be
// embedded in a window of the program).
const TKvForm* nearestForm(const QWidget* w)
{
    // The search starts at the control itself and stops at the innermost form, so a key in an
    // embedded form is not also handled by the form around it.
    for (; w; w = w->parentWidget())
        if (auto* form = qobject_cast<const TKvForm*>(w))
            return form;
    return nullptr;
}

bool isOwnedComponent(const QObject* o)
{
    // Qt gives some of its inner widgets names such as qt_scrollarea_viewport; these and unnamed
    // objects are not translated.
    return !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
}

}  // namespace

void TKvForm::ApplyLanguageStrings()
{
    const TKvLanguageRepository* repo = KvLanguageRepository();
    // Without an available language file the texts stay as they are.
    if (!repo || !repo->GetAvailable())
        return;
    const int language = InterfaceLanguageIndex;
    setWindowTitle(repo->DeriveLanguageStringsFromName(this, QStringLiteral("Caption"), windowTitle(), language));
    const auto translate = [&](const QObject* c, const QString& key, const QString& text) {
        return repo->DeriveLanguageStringsFromName(c, key, text, language);
    };
    // The search goes through all levels, so controls inside panels and groups are found as well.
    for (QObject* c : findChildren<QObject*>()) {
        if (!isOwnedComponent(c) || !c->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(c);
        // Caption
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(translate(w, QStringLiteral("Caption"), label->text()));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(translate(w, QStringLiteral("Caption"), button->text()));
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            group->setTitle(translate(w, QStringLiteral("Caption"), group->title()));
        // Hint
        w->setToolTip(translate(w, QStringLiteral("Hint"), w->toolTip()));
        // Items
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // The item's index is part of the key: the first item is Items0, the second Items1.
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, translate(w, QStringLiteral("Items%1").arg(i), combo->itemText(i)));
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setText(translate(w, QStringLiteral("Items%1").arg(i), list->item(i)->text()));
        }
    }
}

// Empty hooks for descendants. FormShow calls this one after ApplyLanguageStrings, so texts set in
// it win.
void TKvForm::SetStringsForLanguage() {}
void TKvForm::UpdateDataToForm() {}
void TKvForm::UpdateDataFromForm() {}

bool TKvForm::ValidateData()
{
    for (QObject* c : findChildren<QObject*>()) {
        auto* edit = qobject_cast<TCustomNumEdit*>(c);
        // An edit that cannot take the focus is left out, as the user could not be sent there to
        // correct it.
        if (!edit || !KvCanFocus(edit))
            continue;
        if (!edit->ValidateData()) {
            edit->setFocus(Qt::OtherFocusReason);
            // With the whole text selected, typing replaces the rejected value at once. Later
            // edits are not checked until this one passes.
            edit->selectAll();
            return false;
        }
    }
    return true;
}

bool TKvForm::FormDataValid() { return true; }
// Copying, printing, preview and export are refused until a descendant overrides the matching
// method.
bool TKvForm::IsCopyToClipboardAllowed() { return false; }
bool TKvForm::IsPrintAllowed() { return false; }
bool TKvForm::IsPrintPreviewAllowed() { return false; }
bool TKvForm::IsExportAllowed() { return false; }

QWidget* TKvForm::FindNextEditControl(bool forward) const
{
    QWidget* active = focusWidget();
    if (!active)
        return nullptr;
    // Qt's focus chain is a ring, so reaching the starting control again means a full round
    // without a match.
    for (QWidget* w = forward ? active->nextInFocusChain() : active->previousInFocusChain(); w && w != active;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() == this && KvIsEditField(w) && KvCanFocus(w) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    // With no other edit field the focused control itself is returned; null means that nothing has
    // the focus.
    return active;
}

void TKvForm::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    QWidget* active = focusWidget();
    // Up and Down move the focus only from a single-line edit that Tab can reach, so lists and
    // combo boxes keep their arrow keys.
    if (FCursorNavigation && active && KvIsEditField(active) && (active->focusPolicy() & Qt::TabFocus)) {
        if (key == Qt::Key_Down) {
            if (QWidget* next = FindNextEditControl(true))
                next->setFocus(Qt::TabFocusReason);
        } else if (key == Qt::Key_Up) {
            if (QWidget* previous = FindNextEditControl(false))
                previous->setFocus(Qt::BacktabFocusReason);
        }
    }
    // F1 is handled here only when HTML help is not available and a help file exists.
    if (!KvHtmlHelpAvailable() && KvHelpFileExists() && key == Qt::Key_F1)
        KvHelpJump(FHelpContext, FHelpPage);
    // Works only when the program was started with /F11, and switches back and forth. With form
    // name GridForm and context 125, the title "Grid" becomes "Name=GridForm; ID=125 - Grid"; the
    // next press cuts it after the first " - " and restores "Grid".
    if (key == Qt::Key_F11 && KvCommandLineOption(QStringLiteral("/F11"))) {
        const QString caption = windowTitle();
        const QString separator = QStringLiteral(" - ");
        if (caption.startsWith(QLatin1String("Name="))) {
            const qsizetype at = caption.indexOf(separator);
            if (at >= 0)
                setWindowTitle(caption.mid(at + separator.size()));
        } else {
            setWindowTitle(QStringLiteral("Name=") + FHelpFormName + QStringLiteral("; ID=") +
                           QString::number(FHelpContext) + separator + caption);
        }
    }
}

bool TKvForm::PreviewKeyPress(QKeyEvent* event)
{
    FormKeyDown(event->key(), event->modifiers());
    // False lets the key travel on to the focused control. A descendant returns true to keep it
    // from there.
    return false;
}

void TKvForm::keyPressEvent(QKeyEvent* event)
{
    // A form is no dialog: Escape does not close it and Enter presses no button.
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // An ignored key goes on to the parent widget, so the window around an embedded form can
        // still act on it.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TKvForm::FitToOwner()
{
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    owner = owner->window();
    QRect area = owner->contentsRect();
    // In an MDI window the viewport is the space in which the child windows lie, so its size is
    // used instead of the whole window's.
    if (auto* mdi = owner->findChild<QMdiArea*>())
        area = QRect(QPoint(0, 0), mdi->viewport()->size());
    setGeometry(0, 0, area.width(), area.height());
}

void TKvForm::SetContextHint(const QString& text)
{
    FContextHint = text;
    // The hint control must be set before this call; without one, or with an empty text, the
    // filter is taken off.
    if (!text.isEmpty() && FContextHintControl) {
        if (!FHintInstalled) {
            FContextHintControl->installEventFilter(this);
            FHintInstalled = true;
        }
    } else {
        RestoreHintHandler();
    }
}

void TKvForm::RestoreHintHandler()
{
    if (FHintInstalled && FContextHintControl)
        FContextHintControl->removeEventFilter(this);
    FHintInstalled = false;
}

bool TKvForm::event(QEvent* event)
{
    // The number matches the event posted in the constructor; true tells Qt that it has been dealt
    // with.
    if (event->type() == kAfterCreateEvent) {
        AfterCreate();
        return true;
    }
    if (event->type() == kAfterShowEvent) {
        AfterShow();
        return true;
    }
    return QDialog::event(event);
}

bool TKvForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Seen once, on the control that has the focus (the event travels on to its parents).
        const bool target = w == QApplication::focusWidget() || (w == this && !QApplication::focusWidget());
        // All three tests are needed because the filter is on the application: the key is at its
        // target, this is the nearest form, and its window is active.
        if (target && nearestForm(w) == this && isActiveWindow())
            return PreviewKeyPress(static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::ToolTip && FHintInstalled && watched == FContextHintControl) {
        auto* help = static_cast<QHelpEvent*>(event);
        QString hint;
        bool canShow = false;
        // A virtual call, so a descendant can supply its own text or refuse the hint.
        HandleShowHint(hint, canShow, help->globalPos());
        if (canShow) {
            // Shown for 500 milliseconds. Returning true keeps the control's ordinary tooltip from
            // appearing as well.
            QToolTip::showText(help->globalPos(), hint, FContextHintControl, QRect(), 500);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TKvForm::FormShow()
{
    // The page name is derived from the title, so this must come before ApplyLanguageStrings,
    // which can replace the title with a translation.
    FHelpPage = QString::fromStdString(GetHelpPageName(windowTitle().toStdString()));
    FHelpFormName = objectName();
    ApplyLanguageStrings();
    SetStringsForLanguage();
    // Posted, so that AfterShow runs after the show event has been handled, including what a
    // descendant does in its own showEvent.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kAfterShowEvent)));
}

void TKvForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window also sends a show event, but a spontaneous one; the start-up
    // work is not repeated for it.
    if (!event->spontaneous())
        FormShow();
}

void TKvForm::closeEvent(QCloseEvent* event)
{
    // A closed form may live on, so the hint filter is taken off here and not left to the
    // destructor.
    RestoreHintHandler();
    QDialog::closeEvent(event);
}

void TKvForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The empty text also takes off the filter, so the hint has to be set again after the form is
    // reactivated.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        SetContextHint(QString());
}

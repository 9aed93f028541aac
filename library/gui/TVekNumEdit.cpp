// The program's number edit control.
#include "library/gui/TVekNumEdit.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>


// Ties a line edit to the number rules in FCore. Each altered text reaches Change, which stores
// the value or deletes a character, while focus changes and Enter go through TestLimits. Rewriting
// the text calls Change again before setText returns. Both limits start at 0, so they have to be
// set before the first clamp, which also narrows them once.
TCustomVekNumEdit::TCustomVekNumEdit(QWidget* owner) : QLineEdit(owner), itsOwner(owner)
{
    // Set before the connection, so the initial text does not emit OnChange.
    setText(QStringLiteral("0"));
    connect(this, &QLineEdit::textChanged, this, &TCustomVekNumEdit::Change);
}

void TCustomVekNumEdit::Beep()
{
    ++FBeepCount;
    QApplication::beep();
}

void TCustomVekNumEdit::Change(const QString& text)
{
    // The rewrite has already run Change for the new text, so going on would handle it twice.
    if (NumEditUseDecimalSeparator(*this, FCore, text))
        return;
    emit OnChange();
    const QString trimmed = text.trimmed();
    if (trimmed != text)
        setText(trimmed);
    // Read again, because trimming runs a nested Change that may have deleted characters too.
    const QString current = this->text();
    if (FCore.CheckedByType(current))
        FCore.Value = FCore.TextToValue(current);
    else
        DelCurrentChar();
}

void TCustomVekNumEdit::DelCurrentChar()
{
    Beep();
    NumEditDeleteCharBeforeCursor(*this);
}

bool TCustomVekNumEdit::TestLimits()
{
    return NumEditTestLimits(*this, FCore, false);
}

namespace {

// Switching windows or opening a popup moves the focus without the user leaving the field, so no
// clamp follows.
bool isFieldChange(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The enabled default button of the edit's dialog, which takes Enter before the edit does.
QPushButton* defaultButtonOf(QWidget* edit)
{
    auto* dialog = qobject_cast<QDialog*>(edit->window());
    if (!dialog)
        return nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault() && b->isEnabled() && b->isVisible())
            return b;
    return nullptr;
}

}  // namespace

void TCustomVekNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!isFieldChange(event->reason()))
        return;
    // Clamped first, so OnEnter handlers see a value within the limits; on leaving, OnExit comes
    // before the clamp.
    TestLimits();
    emit OnEnter();
}

void TCustomVekNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!isFieldChange(event->reason()))
        return;
    emit OnExit();
    if (!TestLimits())
        Beep();
}

void TCustomVekNumEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || defaultButtonOf(this)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!TestLimits())
        Beep();
    // Focus to the next control once the key has been handled.
    QMetaObject::invokeMethod(
        this, [this] { focusNextPrevChild(true); }, Qt::QueuedConnection);
}

QSize TCustomVekNumEdit::minimumSizeHint() const
{
    return NumEditMinimumSize(*this, FCore, QLineEdit::minimumSizeHint());
}

QSize TCustomVekNumEdit::sizeHint() const
{
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
}

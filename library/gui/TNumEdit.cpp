// The library's number edit control.
#include "library/gui/TNumEdit.h"

#include "library/base/KvNumFormat.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>


// A null pointer gives false. isVisible also fails when a parent is hidden, so fields on a hidden
// page do not count.
bool KvCanFocus(const QWidget* widget)
{
    return widget && widget->isEnabled() && widget->isVisible() && widget->focusPolicy() != Qt::NoFocus;
}

TCustomNumEdit::TCustomNumEdit(QWidget* owner) : QLineEdit(owner)
{
    FCore.IntUpperBound = true;
    // Set before the connection is made, so the initial text does not pass through Change.
    setText(QStringLiteral("0"));
    connect(this, &QLineEdit::textChanged, this, &TCustomNumEdit::Change);
}

void TCustomNumEdit::Beep()
{
    ++FBeepCount;
    QApplication::beep();
}

// When the formatted text differs from the shown one, setText triggers Change, which reads the
// value back from the text. OnChange is therefore emitted for values set by the program too.
void TCustomNumEdit::SetValue(double value)
{
    FCore.Value = value;
    UpdateText();
}

void TCustomNumEdit::SetValueType(TValueTypeSet type)
{
    FCore.ValueType = type;
    UpdateText();
}

void TCustomNumEdit::UpdateText()
{
    ChangePassWordCharForHiding();
    setText(FCore.ValueToText(FCore.Value));
}

void TCustomNumEdit::Change(const QString& text)
{
    // When the helper reports true, this call ends without storing a value or emitting OnChange.
    if (NumEditUseDecimalSeparator(*this, FCore, text))
        return;
    const QString trimmed = text.trimmed();
    // setText calls Change again for the trimmed text before this call continues, which is why the
    // text is read afresh below.
    if (trimmed != text)
        setText(trimmed);
    const QString current = this->text();
    // Refused text leaves the last accepted value in place. OnChange follows in both cases.
    if (FCore.CheckedByType(current))
        FCore.Value = FCore.TextToValue(current);
    else
        DelCurrentChar();
    emit OnChange();
}

void TCustomNumEdit::DelCurrentChar()
{
    Beep();
    NumEditDeleteCharBeforeCursor(*this);
}

bool TCustomNumEdit::TestLimits()
{
    return NumEditTestLimits(*this, FCore, true);
}

bool TCustomNumEdit::ValidateData()
{
    if (FAllowHideValueOnExit) {
        if (text().isEmpty())
            SetHideValueUntilEnter(true);
        return true;
    }
    if (text().isEmpty())
        setText(QStringLiteral("0"));
    if (!TestLimits()) {
        // A disabled or hidden field cannot take the focus back; it only beeps and returns false.
        if (KvCanFocus(this)) {
            // This reason counts as a field change, so focusInEvent runs in full, including
            // OnEnter.
            setFocus(Qt::OtherFocusReason);
            selectAll();  // as an edit with automatic selection shows a field it enters
        }
        Beep();
        return false;
    }
    return true;
}

void TCustomNumEdit::ChangePassWordCharForHiding()
{
    const bool hide = (FHideValueWhenDisabled && !isEnabled()) || FHideValue;
    // NoEcho displays nothing, but text() still returns the real content, so the value is not lost
    // while hidden.
    setEchoMode(hide ? QLineEdit::NoEcho : QLineEdit::Normal);
}

void TCustomNumEdit::SetHideValueWhenDisabled(bool value)
{
    FHideValueWhenDisabled = value;
    ChangePassWordCharForHiding();
    update();
}

void TCustomNumEdit::SetHideValueUntilEnter(bool value)
{
    FHideValue = value;
    ChangePassWordCharForHiding();
    update();
}

// Skips at most one neighbour: with fields A, B and C and B disabled, Up from C leads to A. The
// result can be null or unable to take the focus, so keyPressEvent tests it again.
TCustomNumEdit* TCustomNumEdit::GetFocusOnUp() const
{
    if (!FFocusOnUp)
        return nullptr;
    return KvCanFocus(FFocusOnUp) ? FFocusOnUp : FFocusOnUp->FFocusOnUp;
}

TCustomNumEdit* TCustomNumEdit::GetFocusOnDown() const
{
    if (!FFocusOnDown)
        return nullptr;
    return KvCanFocus(FFocusOnDown) ? FFocusOnDown : FFocusOnDown->FFocusOnDown;
}

namespace {

// Focus changes that come from the window losing activation are no exit from the field.
bool isFieldChange(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

void TCustomNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!isFieldChange(event->reason()))
        return;
    // Cleared on entry, so KeyPressed tells whether something was typed since the field was
    // entered.
    FKeyPressed = false;
    if (FHideValue) {
        SetHideValueUntilEnter(false);
        selectAll();
    }
    if (!TestLimits()) {
        selectAll();
        Beep();
    }
    emit OnEnter();
}

void TCustomNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!isFieldChange(event->reason()))
        return;
    ValidateData();
    // Emitted after validation, and also when validation failed.
    emit OnExit();
}

void TCustomNumEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Key down: arrows move to the neighbour fields.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        TCustomNumEdit* target = key == Qt::Key_Up ? GetFocusOnUp() : GetFocusOnDown();
        // With no usable neighbour the arrow key goes on to the normal handling below.
        if (target && KvCanFocus(target)) {
            target->setFocus(key == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
    FDecimalPressed = (event->modifiers() & Qt::KeypadModifier) &&
                      (key == Qt::Key_Period || key == Qt::Key_Comma);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        FKeyPressed = true;
        if (!TestLimits()) {
            selectAll();
            Beep();
        }
        // Enter stops here: QLineEdit does not see it, and as the event stays accepted, a dialog's
        // default button is not pressed.
        return;
    }
    // Keys that produce no text, such as Shift or the arrows, do not count as typing.
    if (!event->text().isEmpty())
        FKeyPressed = true;
    if (FDecimalPressed && FKeypadDecimalLocal && (key == Qt::Key_Period || key == Qt::Key_Comma)) {
        // The keypad's decimal key types the separator in use: where that is a comma, 3 . 5 on the
        // keypad gives "3,5". The insertion still passes through Change.
        insert(QString(QLatin1Char(DecimalSeparator())));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomNumEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Enabling or disabling the field can switch hiding on or off when FHideValueWhenDisabled is
    // set.
    if (event->type() == QEvent::EnabledChange)
        ChangePassWordCharForHiding();
}

QSize TCustomNumEdit::minimumSizeHint() const
{
    return NumEditMinimumSize(*this, FCore, QLineEdit::minimumSizeHint());
}

QSize TCustomNumEdit::sizeHint() const
{
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
}

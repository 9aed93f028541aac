// The in-place editors: character filters, range checks and the keys that end an edit.
#include "tablectl/NesvikEditors.h"

#include "tablectl/CNesvikCtrl.h"
#include "tablectl/NesvikKeys.h"
#include "tablectl/engine/NesvikDefs.h"
#include "tablectl/engine/NesvikText.h"
#include "library/base/KvNumFormat.h"
#include "platform/gui/VirtualKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace nesvik {

namespace {
// The keys that end a choice edit (option or Boolean) and move on: the move's code after
// ACT_INPUT_END, 0 for none, -1 for a key that is not one of them. Up and Down only with upDown.
int ChoiceMove(int key, bool upDown)
{
    switch (key) {
    case vk::Prior: return ACT_PAGE_UP;
    case vk::Next: return ACT_PAGE_DOWN;
    case vk::Home: return ACT_FIRST_ROW;
    case vk::End: return ACT_LAST_ROW;
    case vk::Left: return ACT_MOVE_LEFT;
    case vk::Right: return ACT_MOVE_RIGHT;
    // The option editor passes upDown as false, which leaves Up and Down to the drop-down list for
    // changing the choice. The Boolean editor has no list and passes true.
    case vk::Up: return upDown ? ACT_MOVE_UP : -1;
    case vk::Down: return upDown ? ACT_MOVE_DOWN : -1;
    case vk::Delete: return ACT_INPUT_DELETE;
    case vk::F2: return 0;
    default: return -1;
    }
}

void EndAnd(CNesvikCtrl* c, int code)
{
    // The edit is ended before the move, so the end applies to the cell being edited and not to
    // the one moved to.
    c->DoAction(ACT_INPUT_END);
    if (code)
        c->DoAction(code);
}

}  // namespace

// ---- CCellEdit ----

CCellEdit::CCellEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    hide();
}

void CCellEdit::Beep()
{
    if (control_)
        control_->ControlBeep();
}

void CCellEdit::RangeError()
{
    Beep();
    if (control_)
        control_->FireCellRangeError();
    // The cleared flag holds the editor open: OnFocusOut takes the focus back while it is false,
    // and Query starts from it. The next key press sets it again.
    mayLeave_ = false;
}

bool CCellEdit::Query()
{
    // The control receives the current permission through the pointer and may change it. control_
    // is not tested here, so a caller must have done that, as KeyAction does.
    bool valid = mayLeave_;
    control_->DoAction(ACT_QUERY_INPUT_VALID, &valid);
    mayLeave_ = valid;
    return valid;
}

void CCellEdit::keyPressEvent(QKeyEvent* event)
{
    const int vk = platform::virtualKey(event->key(), event->modifiers());
    keypadDecimal_ = vk == vk::Decimal;
    // Each press grants permission to leave afresh, so a number that was put back in range blocks
    // leaving only until the next key.
    mayLeave_ = true;
    if (vk == vk::Enter) {
        // The result is not used here because a failure stays in mayLeave_ until the release. With
        // a maximum of 100 and 250 typed, the press puts 100 in and clears the flag; the release
        // then asks Query, which starts from false.
        ValidateInput();  // Enter is swallowed; a number out of range is put back in range
        return;
    }
    if (vk == vk::Tab || vk == vk::Escape || vk == vk::Prior || vk == vk::Next || vk == vk::Up || vk == vk::Down || vk == vk::F2)
        return;  // handled on release
    // Outside caret editing these keys move to another cell on release, so the caret must not move
    // on the press. In caret editing they fall through to QLineEdit.
    if ((vk == vk::Left || vk == vk::Right) && !(control_ && control_->GetCaretEditing()))
        return;
    const QString text = event->text();
    // Backspace and other control characters, as well as Ctrl combinations, skip the filter and
    // reach QLineEdit below.
    if (!text.isEmpty() && text[0].unicode() >= 32 && !(event->modifiers() & Qt::ControlModifier)) {
        // The keypad's decimal key is swapped for the control's own character before the filter
        // sees it, whatever character the key itself delivers.
        QChar c = keypadDecimal_ ? (control_ ? control_->KeypadDecimalCharacter() : QChar('.')) : text[0];
        keypadDecimal_ = false;
        if (!AcceptCharacter(c)) {
            Beep();
            return;
        }
        insert(QString(c));
        return;
    }
    QLineEdit::keyPressEvent(event);
    event->accept();  // the open editor takes every key: none reaches the grid behind it
}

void CCellEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    const int vk = platform::virtualKey(event->key(), event->modifiers());
    // The press already let QLineEdit move the caret. Running KeyAction here as well would end the
    // edit and jump to the first or last cell.
    if (vk == vk::End || vk == vk::Home)
        return;
    if (!KeyAction(vk, event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier))
        QLineEdit::keyReleaseEvent(event);
    event->accept();
}

bool CCellEdit::KeyAction(int key, bool, bool ctrl)
{
    if (!control_)
        return false;
    CNesvikCtrl* c = control_;
    // Runs the codes in order only if Query allows leaving; otherwise it sends ACT_INPUT_OPEN and
    // none of the codes.
    auto leaveOr = [&](std::initializer_list<int> codes) {
        if (Query()) {
            for (int code : codes)
                c->DoAction(code);
        } else {
            c->DoAction(ACT_INPUT_OPEN);
        }
    };
    switch (key) {
    case vk::Tab:
        // Set before the action runs: if the action takes the focus away, OnFocusOut then sends
        // ACT_INPUT_CANCEL and not another ACT_INPUT_END. Gaining the focus clears it.
        leavingByKey_ = true;
        leaveOr({ACT_INPUT_END});
        return true;
    case vk::Enter: leaveOr({ACT_INPUT_END, ACT_NEXT_WRITABLE_CELL}); return true;
    case vk::Escape:
        leavingByKey_ = true;
        c->DoAction(ACT_INPUT_CANCEL);
        return true;
    case vk::Prior:
        c->DoAction(ACT_INPUT_END);
        c->DoAction(ctrl ? ACT_FIRST_ROW : ACT_PAGE_UP);
        return true;
    case vk::Next:
        c->DoAction(ACT_INPUT_END);
        c->DoAction(ctrl ? ACT_LAST_ROW : ACT_PAGE_DOWN);
        return true;
    case vk::End:
    case vk::Home:
        c->DoAction(ACT_INPUT_END);
        c->DoAction(ACT_HIDE_CURSOR);
        c->DoAction(key == vk::End ? ACT_LAST_CELL : ACT_FIRST_CELL);
        c->DoAction(ACT_SHOW_CURSOR);
        return true;
    case vk::Left:
    case vk::Right:
        // Returning false tells keyReleaseEvent to hand the key to QLineEdit, since it belongs to
        // the caret here.
        if (c->GetCaretEditing())
            return false;
        leaveOr({ACT_INPUT_END, key == vk::Left ? ACT_MOVE_LEFT : ACT_MOVE_RIGHT});
        return true;
    case vk::Up:
    case vk::Down: leaveOr({ACT_INPUT_END, key == vk::Up ? ACT_MOVE_UP : ACT_MOVE_DOWN}); return true;
    case vk::F2:
        c->DoAction(mayLeave_ ? ACT_INPUT_END : ACT_INPUT_OPEN);
        return true;
    // Keys in this range count as handled although nothing is done, because the press has already
    // typed them.
    default: return key >= 32 && key <= 254 && !ctrl;
    }
}

void CCellEdit::TypeCharacter(QChar character)
{
    // The focus has to come first: in the number editors OnFocusIn writes value_ back into the
    // text and would wipe out a character inserted before it.
    FocusEditor();
    insert(QString(character));
}

void CCellEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    leavingByKey_ = false;
    OnFocusIn();
}

void CCellEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // An editor that is hidden, or that the control is closing, must not end the edit again.
    // Opening a popup or switching to another window leaves the edit open.
    if (!control_ || !isVisible() || control_->IsClosingEditors() || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason)
        return;
    OnFocusOut();
}

void CCellEdit::OnFocusOut()
{
    // A number put back in range stays open until a key is pressed again, however often the
    // focus is taken away (a click takes it once for the window and once for the grid).
    if (!mayLeave_ || !ValidateInput()) {
        // mayLeave_ is tested before ValidateInput because a failed check has already replaced the
        // text with a valid bound. A second check would pass and let the repeated focus loss close
        // the editor.
        setFocus(Qt::OtherFocusReason);
        return;
    }
    control_->DoAction(leavingByKey_ ? ACT_INPUT_CANCEL : ACT_INPUT_END);
    control_->SetCaretEditing(false);
}

// ---- CStrEdit ----

CStrEdit::CStrEdit(QWidget* parent, int maxLength) : CCellEdit(parent)
{
    // maxLength counts one more than the characters allowed, so 11 admits 10. A value of 1 or less
    // sets no limit here and leaves QLineEdit's default.
    if (maxLength > 1)
        setMaxLength(maxLength - 1);
}

// ---- CIntEdit ----

CIntEdit::CIntEdit(QWidget* parent, std::int32_t value, std::int32_t minimum, std::int32_t maximum)
    : CCellEdit(parent), min_(minimum), max_(maximum)
{
    SetEditorValue(value);
}

std::int32_t CIntEdit::SetEditorValue(std::int64_t value)
{
    // Clamping happens in 64 bits, so the narrowing cannot wrap. std::clamp needs its lower bound
    // not above its upper, so with min_ 10 and max_ 5 the upper bound becomes 10 and every value
    // becomes 10.
    value_ = std::int32_t(std::clamp<std::int64_t>(value, min_, std::max(min_, max_)));
    setText(QString::number(value_));
    return value_;
}

bool CIntEdit::ValidateInput()
{
    const QByteArray bytes = text().toLatin1();
    // strtoll reads the leading number and gives 0 for empty text, so with a range of 5 to 100 an
    // empty field is refused and shows 5. Input too long for 64 bits saturates and fails the check
    // as well.
    return CheckRange(std::strtoll(bytes.constData(), nullptr, 10), min_, max_, value_,
                      [this](long long bound) { SetEditorValue(bound); });
}

void CIntEdit::OnFocusIn()
{
    // Typed text that neither ValidateInput nor CommitText has taken yet is replaced by value_
    // here.
    Reformat([this] { SetEditorValue(value_); });
}

void CIntEdit::CommitText()
{
    const QByteArray bytes = text().toLatin1();
    // The text is left alone: with a maximum of 100, typing 250 stores 100 while the field still
    // shows 250, with no beep and no event.
    value_ = std::int32_t(std::clamp<long long>(std::strtoll(bytes.constData(), nullptr, 10), min_, std::max(min_, max_)));
}

// Signs are accepted at any position; reading stops at the first character that does not fit, so
// "12-3" counts as 12.
bool CIntEdit::AcceptCharacter(QChar c) { return c.isDigit() || c == '-' || c == '+'; }

// ---- CDblEdit ----

CDblEdit::CDblEdit(QWidget* parent, double value, double minimum, double maximum, int decimals, bool exponent)
    : CCellEdit(parent), min_(minimum), max_(maximum), decimals_(decimals), exponent_(exponent)
{
    SetEditorValue(value);
}

double CDblEdit::SetEditorValue(double value)
{
    // Shown as the cell shows it; the value is what that text reads back as.
    value = std::clamp(value, min_, std::max(min_, max_));
    const std::string shown = FormatReal(value, decimals_, exponent_, DecimalSeparator());
    setText(FromUtf8(shown));
    double back = value;
    // If 1.236 is shown as 1.24, value_ becomes 1.24, so the stored number matches the text the
    // user sees.
    ReadRealPrefix(shown, back, DecimalSeparator());
    value_ = back;
    return value_;
}

double CDblEdit::ReadText() const
{
    const std::string typed = Utf8(text());
    double v = 0.0;
    if (ReadRealPrefix(typed, v, DecimalSeparator()))
        return v;
    // Only a minus before the first digit makes the number negative; in "1e-5" it belongs to the
    // exponent. With no minus, find gives npos, which is never less than the other position, so
    // the result is positive.
    const bool negative = typed.find('-') < typed.find_first_of("0123456789");
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

bool CDblEdit::ValidateInput()
{
    // An infinity from ReadText fails against finite bounds, and its sign picks the bound:
    // negative puts min_ in, positive puts max_ in.
    return CheckRange(ReadText(), min_, max_, value_, [this](double bound) { SetEditorValue(bound); });
}

void CDblEdit::OnFocusIn()
{
    Reformat([this] { SetEditorValue(value_); });
}

void CDblEdit::CommitText()
{
    const double v = ReadText();
    // An infinity keeps the previous value_ here instead of being clamped to a bound as in
    // ValidateInput.
    value_ = std::isfinite(v) ? std::clamp(v, min_, std::max(min_, max_)) : value_;
}

bool CDblEdit::AcceptCharacter(QChar c)
{
    if (c.isDigit() || c == '-' || c == '+' || c == CNesvikCtrl::DecimalPoint())
        return true;
    return exponent_ && (c == 'e' || c == 'E');
}

// ---- COptEdit ----

COptEdit::COptEdit(QWidget* parent) : QComboBox(parent)
{
    hide();
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // filling_ marks changes made by code, which must not be stored or reported as a user's
        // choice. A negative index means that no item is current.
        if (filling_ || index < 0 || !control_)
            return;
        selection_ = index;
        StoreChoice();
    });
}

void COptEdit::StoreChoice()
{
    // The cell is written before the events go out, so a host that reads it in a handler finds the
    // new choice.
    control_->DoAction(ACT_STORE_OPTION);
    control_->FireChange(0);
    control_->FireAfterOptionColumnChanged();
}

void COptEdit::SetSelection(int index)
{
    filling_ = true;
    // initial_ is kept for Escape, which puts this choice back.
    selection_ = initial_ = index;
    setCurrentIndex(index);
    filling_ = false;
}

int COptEdit::Selection() const
{
    const int i = currentIndex();
    // Without a current item, as in an empty list, the last choice recorded is returned.
    return i >= 0 ? i : selection_;
}

void COptEdit::keyPressEvent(QKeyEvent* event)
{
    // Dropped on the press so that the combo box does not change its choice; the release ends the
    // edit and moves to the next cell.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        return;
    const int vk = platform::virtualKey(event->key(), event->modifiers());
    if (vk == vk::Enter || vk == vk::Escape || vk == vk::Prior || vk == vk::Next || vk == vk::Home || vk == vk::End ||
        vk == vk::Delete || vk == vk::F2)
        return;  // handled on release
    QComboBox::keyPressEvent(event);
    event->accept();  // the open editor takes every key: none reaches the grid behind it
}

void COptEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    if (!KeyAction(platform::virtualKey(event->key(), event->modifiers()), event->modifiers() & Qt::ShiftModifier,
                   event->modifiers() & Qt::ControlModifier))
        QComboBox::keyReleaseEvent(event);
    event->accept();
}

bool COptEdit::KeyAction(int key, bool, bool)
{
    if (!control_)
        return false;
    if (key == vk::Enter) {
        EndAnd(control_, ACT_NEXT_WRITABLE_CELL);
        return true;
    }
    if (key == vk::Escape) {
        // The cell holds every choice at once: the one shown when the edit began goes back in.
        const bool changed = Selection() != initial_;
        // With filling_ set, the index change does not store through the signal handler.
        // StoreChoice then runs once below, and only if the choice had changed.
        filling_ = true;
        setCurrentIndex(initial_);
        selection_ = initial_;
        filling_ = false;
        if (changed)
            StoreChoice();
        control_->DoAction(ACT_INPUT_CANCEL);
        return false;
    }
    const int move = ChoiceMove(key, false);
    if (move < 0)
        return false;
    EndAnd(control_, move);
    return true;
}

void COptEdit::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (!control_ || !isVisible() || control_->IsClosingEditors() || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // The open list of choices is part of the editor (a window system may hand it the keyboard
    // when it first opens).
    const QWidget* focus = QApplication::focusWidget();
    // If the list had no window of its own, this would be the editor's window, an ancestor of its
    // other widgets too. The comparison with window() keeps focus elsewhere in that window from
    // counting as focus in the list.
    const QWidget* list = view() ? view()->window() : nullptr;
    if (focus && list && list != window() && list->isAncestorOf(focus))
        return;
    control_->DoAction(ACT_INPUT_END);
}

// ---- CBlnEdit ----

CBlnEdit::CBlnEdit(QWidget* parent, bool value) : QWidget(parent), value_(value) { hide(); }

void CBlnEdit::SetEditorValue(bool value)
{
    value_ = value;
    // The value is drawn in the cell and this widget paints nothing itself, so the parent has to
    // repaint.
    if (parentWidget())
        parentWidget()->update();
}

void CBlnEdit::mouseReleaseEvent(QMouseEvent*) { SetEditorValue(!value_); }

void CBlnEdit::mouseDoubleClickEvent(QMouseEvent*)
{
    value_ = !value_;
    if (control_)
        control_->DoAction(ACT_INPUT_END);
}

void CBlnEdit::KeyAction(int key)
{
    if (!control_)
        return;
    // Enter, Space (32) and F2 toggle the value and end the edit. F2 is caught here before
    // ChoiceMove could return 0 for it, so the last branch needs only codes above 0.
    if (key == vk::Enter || key == 32 || key == vk::F2) {
        value_ = !value_;
        EndAnd(control_, key == vk::Enter ? ACT_NEXT_WRITABLE_CELL : 0);
    } else if (key == vk::Escape) {
        control_->DoAction(ACT_INPUT_CANCEL);
    } else if (const int move = ChoiceMove(key, true); move > 0) {
        EndAnd(control_, move);
    }
}

}  // namespace nesvik

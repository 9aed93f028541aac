// The five in-place editors of the table control: text, integer and real editors on a line
// edit, the option editor on a drop-down list and the Boolean editor drawn in the cell. Each
// filters what is typed, checks numbers against the column's range and turns keys into action
// codes for the control.
#pragma once

#include "tablectl/engine/CColumn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class CNesvikCtrl;

namespace nesvik {

class CCellEdit : public QLineEdit {
public:
    explicit CCellEdit(QWidget* parent);
    void SetControl(CNesvikCtrl* control) { control_ = control; }
    CNesvikCtrl* Control() const { return control_; }
    void HideEditor() { hide(); }
    void ShowEditor() { show(); }
    void FocusEditor() { setFocus(Qt::OtherFocusReason); }
    void SetEditorRect(const QRect& rect) { setGeometry(rect); }
    virtual bool KeyAction(int key, bool shift, bool ctrl);
    // Types a character unfiltered (the key that opened the edit).
    void TypeCharacter(QChar character);
    bool MayLeave() const { return mayLeave_; }
    // Checks the value against the column's range; true for a text editor.
    virtual bool ValidateInput() { return true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Whether the character may be typed; a refused one beeps.
    virtual bool AcceptCharacter(QChar c) { return true; }
    virtual void OnFocusOut();
    virtual void OnFocusIn() {}
    // The range check of the number editors: a number outside [minimum, maximum] puts the nearer
    // bound in (setBound), beeps, reports the range error and refuses to leave.
    template <class V, class T, class S>
    bool CheckRange(V typed, T minimum, T maximum, T& value, S setBound)
    {
        if (typed >= minimum && typed <= maximum) {
            value = T(typed);
            return true;
        }
        setBound(typed < minimum ? minimum : maximum);
        RangeError();
        return false;
    }
    void RangeError();
    // Shows the value formatted again, keeping a whole-text selection.
    template <class F>
    void Reformat(F setValue)
    {
        const bool all = !text().isEmpty() && selectedText() == text();
        setValue();
        if (all)
            selectAll();
    }
    void Beep();
    bool Query();

    CNesvikCtrl* control_ = nullptr;
    bool mayLeave_ = true;
    bool leavingByKey_ = false;
    bool keypadDecimal_ = false;
};

class CStrEdit : public CCellEdit {
public:
    CStrEdit(QWidget* parent, int maxLength);
    QString EditorText() const { return text(); }
    void SetEditorText(const QString& text) { setText(text); }
};

class CIntEdit : public CCellEdit {
public:
    CIntEdit(QWidget* parent, std::int32_t value, std::int32_t minimum, std::int32_t maximum);
    std::int32_t SetEditorValue(std::int64_t value);
    std::int32_t EditorValue() const { return value_; }
    bool ValidateInput() override;
    // Takes the typed number, kept within the range, without a check message.
    void CommitText();

protected:
    bool AcceptCharacter(QChar c) override;
    void OnFocusIn() override;

private:
    std::int32_t min_, max_, value_ = 0;
};

class CDblEdit : public CCellEdit {
public:
    CDblEdit(QWidget* parent, double value, double minimum, double maximum, int decimals, bool exponent);
    double SetEditorValue(double value);
    double EditorValue() const { return value_; }
    bool ValidateInput() override;
    void CommitText();

protected:
    bool AcceptCharacter(QChar c) override;
    void OnFocusIn() override;

private:
    // The typed number; a number beyond the range of a double reads as an infinity.
    double ReadText() const;
    double min_, max_, value_ = 0.0;
    int decimals_;
    bool exponent_;
};

class COptEdit : public QComboBox {
public:
    COptEdit(QWidget* parent);
    void SetControl(CNesvikCtrl* control) { control_ = control; }
    void SetSelection(int index);
    int Selection() const;
    bool KeyAction(int key, bool shift, bool ctrl);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Stores the chosen option in the cell and tells the host.
    void StoreChoice();

    CNesvikCtrl* control_ = nullptr;
    int selection_ = 0, initial_ = 0;
    bool filling_ = false;
};

class CBlnEdit : public QWidget {
public:
    CBlnEdit(QWidget* parent, bool value);
    void SetControl(CNesvikCtrl* control) { control_ = control; }
    bool EditorValue() const { return value_; }
    void SetEditorValue(bool value);
    void KeyAction(int key);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CNesvikCtrl* control_ = nullptr;
    bool value_ = false;
};

// Holds a column's editor window for the column (which owns it).
class TColumnEditor : public IColumnEditor {
public:
    explicit TColumnEditor(QWidget* editor) : editor_(editor) {}
    ~TColumnEditor() override { delete editor_.data(); }
    QWidget* Editor() const { return editor_.data(); }

private:
    QPointer<QWidget> editor_;
};

}  // namespace nesvik

// The library's single-line number edit: only the characters of its number type can be typed,
// the value is clamped to its limits on entering, leaving and Enter, a field out of range keeps
// the focus, the value can be hidden, and the arrow keys jump to chosen neighbour fields.
#pragma once

#include "library/gui/TNumEditCore.h"

#include <QLineEdit>

class TCustomNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCustomNumEdit(QWidget* owner = nullptr);

    TValueTypeSet ValueType() const { return FCore.ValueType; }
    void SetValueType(TValueTypeSet type);
    double Value() const { return FCore.Value; }
    void SetValue(double value);
    int MaxLength() const { return FCore.MaxLength; }
    void SetMaxLength(int value) { FCore.MaxLength = value; }
    int MaxDigit() const { return FCore.MaxDigit; }
    void SetMaxDigit(int value) { FCore.MaxDigit = value; }
    double MaxValue() const { return FCore.MaxValue; }
    void SetMaxValue(double value) { FCore.MaxValue = value; }
    double MinValue() const { return FCore.MinValue; }
    void SetMinValue(double value) { FCore.MinValue = value; }
    TCustomNumEdit* FocusOnUp() const { return FFocusOnUp; }
    void SetFocusOnUp(TCustomNumEdit* edit) { FFocusOnUp = edit; }
    TCustomNumEdit* FocusOnDown() const { return FFocusOnDown; }
    void SetFocusOnDown(TCustomNumEdit* edit) { FFocusOnDown = edit; }
    bool KeypadDecimalLocal() const { return FKeypadDecimalLocal; }
    void SetKeypadDecimalLocal(bool value) { FKeypadDecimalLocal = value; }
    bool HideValueWhenDisabled() const { return FHideValueWhenDisabled; }
    void SetHideValueWhenDisabled(bool value);
    bool HideValueUntilEnter() const { return FHideValue; }
    void SetHideValueUntilEnter(bool value);
    bool AllowHideValueOnExit() const { return FAllowHideValueOnExit; }
    void SetAllowHideValueOnExit(bool value) { FAllowHideValueOnExit = value; }
    bool KeyPressed() const { return FKeyPressed; }
    const QString& ParameterName() const { return FParameterName; }
    void SetParameterName(const QString& name) { FParameterName = name; }

    // Sets the hiding state and writes the formatted value.
    void UpdateText();
    // Clamps the value; a field that fails takes the focus back and beeps. With AllowHideValueOnExit
    // the field is not tested (an empty one is hidden).
    bool ValidateData();
    // Clamps the value to the limits and writes it formatted; false when it had to change.
    bool TestLimits();
    QString ValueToText() const { return FCore.ValueToText(FCore.Value); }
    // Beeps so far (the control beeps where it refuses input).
    int BeepCount() const { return FBeepCount; }
    TNumEditCore& Core() { return FCore; }

signals:
    void OnChange();
    void OnEnter();
    void OnExit();

protected:
    void Change(const QString& text);
    void DelCurrentChar();
    void ChangePassWordCharForHiding();
    TCustomNumEdit* GetFocusOnUp() const;
    TCustomNumEdit* GetFocusOnDown() const;
    void Beep();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // Wide enough for the longest value of the edit's type.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

    TNumEditCore FCore;
    TCustomNumEdit* FFocusOnUp = nullptr;
    TCustomNumEdit* FFocusOnDown = nullptr;
    bool FDecimalPressed = false;
    bool FKeypadDecimalLocal = true;
    bool FHideValueWhenDisabled = false;
    bool FHideValue = false;
    bool FAllowHideValueOnExit = false;
    bool FKeyPressed = false;
    QString FParameterName;
    int FBeepCount = 0;
};

// The control as the library's forms place it.
class TNumEdit : public TCustomNumEdit {
    Q_OBJECT
public:
    using TCustomNumEdit::TCustomNumEdit;
};

// Whether a control can take the focus now (enabled, visible, accepting focus).
bool KvCanFocus(const QWidget* widget);

// The program's single-line number edit: each change is checked against the characters of its
// number type, and entering, leaving and Enter clamp the value to its limits and rewrite the text.
#pragma once

#include "library/gui/TNumEditCore.h"

#include <QLineEdit>

class TCustomVekNumEdit : public QLineEdit {
    Q_OBJECT
public:
    // The owner becomes the parent.
    explicit TCustomVekNumEdit(QWidget* owner = nullptr);

    TValueTypeSet ValueType() const { return FCore.ValueType; }
    void SetValueType(TValueTypeSet type) { FCore.ValueType = type; }
    double Value() const { return FCore.Value; }
    int MaxLength() const { return FCore.MaxLength; }
    void SetMaxLength(int value) { FCore.MaxLength = value; }
    int MaxDigit() const { return FCore.MaxDigit; }
    void SetMaxDigit(int value) { FCore.MaxDigit = value; }
    double MaxValue() const { return FCore.MaxValue; }
    void SetMaxValue(double value) { FCore.MaxValue = value; }
    double MinValue() const { return FCore.MinValue; }
    void SetMinValue(double value) { FCore.MinValue = value; }

    // Clamps the value and writes it formatted; false when it had to change.
    bool TestLimits();
    int BeepCount() const { return FBeepCount; }
    TNumEditCore& Core() { return FCore; }

signals:
    void OnChange();
    void OnEnter();
    void OnExit();

protected:
    void Change(const QString& text);
    void DelCurrentChar();
    void Beep();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // Wide enough for the longest value of the edit's type.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:

    TNumEditCore FCore;
    QWidget* itsOwner;
    int FBeepCount = 0;
};

class TVekNumEdit : public TCustomVekNumEdit {
    Q_OBJECT
public:
    using TCustomVekNumEdit::TCustomVekNumEdit;
};

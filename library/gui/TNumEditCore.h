// The rules shared by the two number edit controls: allowed characters per number type, reading
// and formatting the value, normalising the limits once, and clamping the value to them.
#pragma once

#include <QSize>
#include <QString>

class QLineEdit;

enum TValueTypeSet { AsInt = 0, AsFixed = 1, AsExpo = 2, AsGeneral = 3 };
using ValueTypeSet = TValueTypeSet;

class TNumEditCore {
public:
    TValueTypeSet ValueType = AsExpo;
    double Value = 0;
    int MaxLength = 12;  // precision of the formatted text, not a typing limit
    int MaxDigit = 2;    // decimals (fixed) or exponent digits (exponent, general)
    double MaxValue = 0;
    double MinValue = 0;
    QString Legal;       // characters the current check allows after the first position
    bool InitCond = false;
    // The whole-number check also refuses values above 2147483647.
    bool IntUpperBound = false;

    bool LegalChars(const QString& text) const;
    bool CheckedAsInt(const QString& text);
    bool CheckedAsFixed(const QString& text);
    bool CheckedAsExpo(const QString& text);
    // The text with a typed '.' or ',' read as the decimal separator in force: the first one of
    // the other kind becomes DecimalSeparator() when the text has none yet (not for whole numbers).
    QString WithDecimalSeparator(const QString& text) const;
    // The check of the current type (exponent and general share one).
    bool CheckedByType(const QString& text);
    // How a text reads: a number, no number (empty, a lone sign, no digits), or digits beyond the
    // range of the type (value then the largest value of that sign, or the whole number read).
    enum class TRead { Number, NoNumber, TooLarge };
    TRead Read(const QString& text, double& value) const;
    // True unless the text reads as no number.
    bool TextIsNumber(const QString& text) const;
    // Empty text, a lone sign or text that does not read gives 0; a number too large for the
    // type gives the largest value of its sign, which the limits then narrow.
    double TextToValue(const QString& text) const;
    QString ValueToText(double value) const;
    // Narrows lengths and limits to what the type can show; run once, before the first clamp.
    void Inputconditions();
    // Reads text into Value and clamps it. The limit texts are compared with the value's formatted
    // text (compareFormatted) or with text itself. False when the value had to be changed.
    bool TestLimits(const QString& text, bool compareFormatted);
};

// The edit's own minimum size widened to show its longest value of its type (or its text) whole.
QSize NumEditMinimumSize(const QLineEdit& edit, const TNumEditCore& core, QSize base);
// Rewrites a typed '.' or ',' as the separator in force (TNumEditCore::WithDecimalSeparator),
// keeping the cursor; true when the text was rewritten (its change handler then runs again).
bool NumEditUseDecimalSeparator(QLineEdit& edit, const TNumEditCore& core, const QString& text);

// Clamps the edit's text to the core's limits and writes the value formatted; a number too large
// for the type is reported in a warning that names the value written. False when it had to change.
bool NumEditTestLimits(QLineEdit& edit, TNumEditCore& core, bool compareFormatted);

// Removes the character before the cursor (or the first one) and leaves the cursor there.
void NumEditDeleteCharBeforeCursor(QLineEdit& edit);

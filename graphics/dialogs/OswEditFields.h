// Number fields of the item dialogs: making them, setting their limits on show, showing values
// in the user's unit and reading typed text back into the model's unit.
#pragma once

#include <QString>

class QLabel;
class QWidget;
class TConstruction;
class TVekNumEdit;

// Whole-number field (item and load-case numbers) and fixed-point field with 4 decimals.
TVekNumEdit* OswMakeIntEdit(QWidget* parent, const char* name);
TVekNumEdit* OswMakeFixedEdit(QWidget* parent, const char* name);
QLabel* OswMakeLabel(QWidget* parent, const char* name, const char* text = "");

// Sets a field's range; the next clamp uses it.
void OswSetEditLimits(TVekNumEdit* edit, double min, double max);

// "%.4f" with the program's decimal separator.
QString OswFixed4(double value);

// The field read leniently (no number is 0) and clamped to min..max.
int OswReadInt(const TVekNumEdit* edit, int min, int max);
// The field read leniently, clamped to min..max and divided by the unit factor; the result is
// clamped to what the model can store (a finite value within the 6-byte real range).
double OswReadValue(const TVekNumEdit* edit, double min, double max, double factor);

// A value the model can store: NaN becomes 0, the rest is clamped to the 6-byte real range.
double OswStorable(double value);

// Unit factor and braced unit name of a quantity of the model; factor 1 without a model or for
// a factor that cannot divide.
double OswUnitFactor(const TConstruction* c, int quantity);
QString OswUnitBraced(const TConstruction* c, int quantity);

// Shows the braced unit of a direction's quantity (directions 1 and 2 the linear one, 3 the
// rotation one) in the label and returns its factor.
double OswShowDirectionUnit(const TConstruction* c, int direction, int linearQuantity, int rotationQuantity,
                            QLabel* label);

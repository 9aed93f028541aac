// The material fields of the setup and project-properties dialogs.
#pragma once

#include <QString>

class QLineEdit;

// A real number as text with the program's decimal separator (QString::number formats).
QString OswNumText(double value, char format, int precision);

// Opens the material picker searching on the name in nameEdit; after OK the three edits show the
// chosen name, modulus (scientific, 12 digits) and specific mass (no decimals), the values times
// the given unit factors. False when there is no picker or it was cancelled.
bool OswPickMaterial(QLineEdit* nameEdit, QLineEdit* eModEdit, QLineEdit* massEdit, double eModFactor,
                     double massFactor);

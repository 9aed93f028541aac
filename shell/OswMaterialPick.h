// The material fields of the setup and project-properties dialogs.
#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TVekNumEdit;

// The material rows of the setup and project-properties dialogs.
struct TOswMaterialFields {
    QLineEdit* name = nullptr;  // at most 80 characters
    TVekNumEdit* eMod = nullptr;  // scientific, read within 1e-30 .. 1e30
    TVekNumEdit* mass = nullptr;  // no decimals, read within 1e-99 .. 1e30
    QLabel* eModUnit = nullptr;
    QLabel* massUnit = nullptr;
};

// Adds "Materiaal naam" (with the pick button beside it), "Materiaal E-modulus" and "Materiaal
// soortelijke massa" (with their unit labels) as three rows of the grid from row on.
TOswMaterialFields OswAddMaterialRows(QGridLayout* grid, int row, QPushButton* pickButton);

// A real number as text with the program's decimal separator (QString::number formats).
QString OswNumText(double value, char format, int precision);

// Opens the material picker searching on the name in nameEdit; after OK the three edits show the
// chosen name, modulus (scientific, 12 digits) and specific mass (no decimals), the values times
// the given unit factors. False when there is no picker or it was cancelled.
bool OswPickMaterial(QLineEdit* nameEdit, QLineEdit* eModEdit, QLineEdit* massEdit, double eModFactor,
                     double massFactor);

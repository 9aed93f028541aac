// The program's stored colours and fonts as Qt colours and fonts.
#pragma once

#include "model/OswVar.h"

#include <QColor>
#include <QFont>

// A stored colour; the system colours (clWindow, clWindowText, ...) take the desktop scheme's.
QColor OswQColor(TColor c);
QFont OswQFont(const TOswFont& f);
// Settings font n (1..10 of gaFont).
QFont OswSettingsFont(int n);

// The user's regional decimal separator, read once at start-up into the program-wide setting.
#pragma once

class QLocale;

// The decimal separator of a locale ('.' or ','; '.' for any other).
char DecimalSeparatorOf(const QLocale& locale);
// The decimal separator of the user's regional settings.
char SystemDecimalSeparator();

// SetDecimalSeparator(SystemDecimalSeparator()); reads the locale, never changes it.
void UseSystemDecimalSeparator();

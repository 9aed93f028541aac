// The user's regional decimal separator, read once at start-up into the program-wide setting.
#pragma once

// The decimal separator of the user's regional settings ('.' or ','; '.' for any other).
char SystemDecimalSeparator();

// SetDecimalSeparator(SystemDecimalSeparator()); reads the locale, never changes it.
void UseSystemDecimalSeparator();

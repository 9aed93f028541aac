// Real numbers typed with either decimal separator, and formatting with '.'.
#pragma once

#include "library/base/KvNumFormat.h"

#include <string>

// Replaces the first separator that is not DecimalSeparator() (',' when it is '.', else '.')
// by DecimalSeparator(), then reads the text; text that does not read throws EConvertError.
double StrToFloatDS(const std::string& text);
// FloatToStrF with '.' as decimal separator.
std::string FloatToStrDS(double value, TFloatFormat format, int precision, int digits);
// StrToFloatDS of the text (0 when it does not read) in fixed notation with `digits` decimals,
// at most 18 significant digits and DecimalSeparator().
std::string StrToStrFixed(const std::string& text, int digits);

// The user's regional decimal separator.
#include "library/KvSystemLocale.h"

#include "library/base/KvNumFormat.h"

#include <QLocale>

// Reduces Qt's locale data to one char, comma or point, which the start-up call hands to the
// program-wide setting.
char DecimalSeparatorOf(const QLocale& locale)
{
    return locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

char SystemDecimalSeparator()
{
    return DecimalSeparatorOf(QLocale::system());
}

void UseSystemDecimalSeparator() { SetDecimalSeparator(SystemDecimalSeparator()); }

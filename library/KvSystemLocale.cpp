// The user's regional decimal separator.
#include "library/KvSystemLocale.h"

#include "library/base/KvNumFormat.h"

#include <QLocale>

char SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point == QStringLiteral(",") ? ',' : '.';
}

void UseSystemDecimalSeparator() { SetDecimalSeparator(SystemDecimalSeparator()); }

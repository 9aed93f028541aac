// Text helpers of the program's report: printf-like cells, section-identifier numbers and
// report lines (every cell led by a TAB).
#pragma once

#include "library/base/KvNumFormat.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace osw_report {

inline QString Fmt(const char* format, std::initializer_list<TFmtArg> args)
{
    return QString::fromStdString(KvFormat(format, args));
}

// "%2.2d": a load number (or member number) with at least two digits.
inline QString LoadId(int n)
{
    return Fmt("%.2d", {n});
}

// "%4.4d": a member number with at least four digits.
inline QString MemberId(int n)
{
    return Fmt("%.4d", {n});
}

// A report line: each cell preceded by one TAB.
inline QString Line(std::initializer_list<QString> cells)
{
    QString line;
    for (const QString& cell : cells)
        line += QLatin1Char('\t') + cell;
    return line;
}

}  // namespace osw_report

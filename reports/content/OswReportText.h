// Text helpers of the program's report and printed lists: printf-like cells, section-identifier
// numbers, the texts of the model's codes and report lines (every cell led by a TAB).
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

// The text of a model code from its 1-based table; empty for a code outside it.
inline QString CodeText(std::initializer_list<const char*> texts, int code)
{
    if (code < 1 || code > int(texts.size()))
        return QString();
    return QString::fromUtf8(texts.begin()[code - 1]);
}

inline QString SupportTypeText(int code)
{
    return CodeText({"Rol, ux = 0", "Rol, uy = 0", "Scharnier", "Inklemming"}, code);
}

inline QString DisplacementTypeText(int code)
{
    return CodeText({"ux", "uy", "phi-z"}, code);
}

inline QString ForceTypeText(int code)
{
    return CodeText({"Fx", "Fy", "Tz"}, code);
}

inline QString MemberLoadTypeText(int code)
{
    return CodeText({"Tz", "FxL", "FyL", "FxG", "FyG", "qxL/xL", "qyL/xL", "qxG/xL", "qyG/xL", "qxG/yG", "qyG/xG"},
                    code);
}

// A member's hinges: 'o' at a hinged end.
inline QString MemberTypeText(int code)
{
    return CodeText({"-----", "o----", "----o", "o---o"}, code);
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

// CSV renderer of a report.
#include "reports/export/TKvRenderCSV.h"

#include "reports/export/KvExportSink.h"

#include <QRegularExpression>

namespace {

// Turns separator-delimited report lines into CSV text and writes them out in one go. AddLine
// splits a line into fields, guards and joins them, then strips the style codes, so FCsvLines
// holds finished output. Finalize only encodes and writes those lines and leaves them in place, so
// Initialize has to run before the next report.
const QChar kQuote = QLatin1Char('"');

}  // namespace

void TKvRenderCSV::Initialize()
{
    FCsvLines.clear();
}

void TKvRenderCSV::Finalize()
{
    TKvExportFile file(FOutputFileName);
    for (const QString& line : FCsvLines) {
        file.Write(line.toUtf8().toStdString());
        file.Write("\n");
    }
    file.Commit();
}

void TKvRenderCSV::AddLines(const QStringList& lines)
{
    for (const QString& line : lines)
        AddLine(line);
}

QStringList TKvRenderCSV::Split(const QString& line) const
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        QString field;
        if (line[i] == kQuote) {
            // A quoted field; what follows its closing quote up to the separator belongs to it.
            ++i;
            while (i < n) {
                if (line[i] == kQuote) {
                    // A doubled quote is tested before a closing one, so "a""b" gives a"b; without
                    // a closing quote the field runs to the line's end.
                    if (i + 1 < n && line[i + 1] == kQuote) {
                        field += kQuote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        }
        while (i < n && line[i] != FInputSeparator)
            field += line[i++];
        fields.append(field);
        if (i < n) {  // at a separator
            ++i;
            // A separator at the very end opens one more, empty field, so the column count
            // survives.
            if (i == n)
                fields.append(QString());
        }
    }
    return fields;
}

QString TKvRenderCSV::Join(const QStringList& fields) const
{
    // Keeps a single empty field apart from an empty line, whose zero fields join to nothing.
    if (fields.size() == 1 && fields[0].isEmpty())
        return QString(2, kQuote);
    QStringList out;
    out.reserve(fields.size());
    for (const QString& field : fields) {
        if (field.contains(FCsvSeparator) || field.contains(kQuote)) {
            QString quoted = field;
            quoted.replace(kQuote, QString(2, kQuote));
            out.append(kQuote + quoted + kQuote);
        } else {
            out.append(field);
        }
    }
    return out.join(FCsvSeparator);
}

void TKvRenderCSV::AddLine(const QString& line)
{
    QStringList fields = Split(line);
    for (QString& field : fields)
        if (!field.isEmpty() && (field[0] == QLatin1Char('+') || field[0] == QLatin1Char('-') || field[0] == QLatin1Char('=')))
            field.prepend(QLatin1Char(' '));
    static const QRegularExpression styleCodes(QStringLiteral("</?[bius]>"), QRegularExpression::CaseInsensitiveOption);
    // The codes go after joining, so quoting was decided with them still in the fields.
    FCsvLines.append(Join(fields).remove(styleCodes));
}

// Line reading and writing of the library's text files.
#include "library/KvTextLines.h"

#include "library/base/KvWin1252.h"

#include <string>

// Moves text between QString and Windows-1252 streams one line at a time and raises EKvInOutError
// on failure. The integer reader is built on the line reader, so it consumes the whole line even
// when other text follows the number.
QString KvReadLine(std::istream& file)
{
    std::string line;
    if (!std::getline(file, line))
        throw EKvInOutError(QStringLiteral("Read beyond end of file"));
    // getline removes only the LF, so the CR of a CR LF pair is dropped here; files with bare LF
    // read the same.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(Win1252ToUtf8(line));
}

void KvWriteLine(std::ostream& file, const QString& line)
{
    file << Utf8ToWin1252(line.toStdString()) << "\r\n";
    if (!file)
        throw EKvInOutError(QStringLiteral("Disk write error"));
}

int KvReadIntLine(std::istream& file)
{
    const QString line = KvReadLine(file);
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    qsizetype end = i;
    if (end < line.size() && (line[end] == QLatin1Char('+') || line[end] == QLatin1Char('-')))
        ++end;
    while (end < line.size() && line[end].isDigit())
        ++end;
    // Without digits the slice is empty or just a sign, and toInt rejects it, as it does a value
    // outside int: "  -12 abc" gives -12, "abc" throws.
    bool ok = false;
    const int value = line.mid(i, end - i).toInt(&ok);
    if (!ok)
        throw EKvInOutError(QStringLiteral("Invalid numeric format"));
    return value;
}

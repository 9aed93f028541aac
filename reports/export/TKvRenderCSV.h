// CSV renderer of a report: collects the report lines (cells after TAB characters, with inline
// style codes) as separator-delimited lines and writes them as one file at the end.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class TKvRenderCSV {
public:
    QChar InputSeparator() const { return FInputSeparator; }
    void SetInputSeparator(QChar separator) { FInputSeparator = separator; }
    QChar CsvSeparator() const { return FCsvSeparator; }
    void SetCsvSeparator(QChar separator) { FCsvSeparator = separator; }
    const QString& OutputFileName() const { return FOutputFileName; }
    void SetOutputFileName(const QString& fileName) { FOutputFileName = fileName; }

    // Empties the output lines.
    void Initialize();
    // Writes the output lines to the output file, UTF-8, one per line; under a temporary name
    // renamed when complete. Throws EKvInOutError when the file cannot be written completely.
    void Finalize();

    void AddLines(const QStringList& lines);
    // Splits the line at the input separator (a field opening with '"' is quoted, '""' inside
    // standing for one '"'), puts a blank before fields opening with '+', '-' or '=', joins the
    // fields with the CSV separator (quoting fields that hold it or '"'; a single empty field
    // gives ""), removes the style codes <b> </b> <i> </i> <u> </u> <s> </s> in any letter case
    // and appends the result.
    void AddLine(const QString& line);

    const QStringList& CsvLines() const { return FCsvLines; }

private:
    QStringList Split(const QString& line) const;
    QString Join(const QStringList& fields) const;

    QStringList FCsvLines;
    QChar FInputSeparator = QLatin1Char('\t');
    QChar FCsvSeparator = QLatin1Char(',');
    QString FOutputFileName;
};

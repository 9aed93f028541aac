// A small INI file held in memory.
#include "reports/framework/KvIniFile.h"

#include "library/KvError.h"
#include "platform/core/WholeFile.h"

#include <QFile>
#include <QTextStream>

namespace {
// A value stays on its line: line breaks become blanks.
QString OneLine(QString value)
{
    // A break left in a value would start a new line in the saved file, which the next load could
    // take for a key or a section heading. Each character is replaced by itself, so "a\r\nb"
    // becomes "a", two blanks and "b".
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}
}  // namespace

TKvIniFile::TKvIniFile(const QString& fileName) : FFileName(fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EKvInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    QTextStream in(&file);
    // Points into FSections, whose elements may move when it grows; it is therefore set again
    // right after each push_back.
    Section* current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A repeated heading gets an entry of its own. Find returns the first entry of a name,
            // so keys under the later one are kept and saved but not found by the readers.
            FSections.push_back(Section{line.mid(1, line.size() - 2).trimmed(), {}});
            current = &FSections.back();
            continue;
        }
        // The first "=" splits the line: "Key = a=b" gives the key "Key" and the value " a=b",
        // with its leading blank. Lines before the first section, comment lines and lines with no
        // or an empty key are not stored, so UpdateFile does not write them back.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        current->values.emplace_back(line.left(eq).trimmed(), line.mid(eq + 1));
    }
}

const TKvIniFile::Section* TKvIniFile::Find(const QString& section) const
{
    for (const Section& s : FSections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// The pointer leads into FSections; use it before the next write or erase. Null means that the
// section or the key is missing, which the readers turn into their default.
const QString* TKvIniFile::Value(const QString& section, const QString& key) const
{
    if (const Section* s = Find(section))
        for (const auto& [name, value] : s->values)
            if (name.compare(key, Qt::CaseInsensitive) == 0)
                return &value;
    return nullptr;
}

bool TKvIniFile::ValueExists(const QString& section, const QString& key) const
{
    return Value(section, key) != nullptr;
}

QString TKvIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QString* v = Value(section, key);
    return v ? *v : def;
}

int TKvIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const QString* v = Value(section, key);
    if (!v)
        return def;
    bool ok = false;
    // Trimmed because loading keeps blanks after the "=", as in "Count= 5".
    const int n = v->trimmed().toInt(&ok);
    return ok ? n : def;
}

bool TKvIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    const QString* v = Value(section, key);
    if (!v)
        return def;
    const QString t = v->trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("false"))
        return false;
    return def;
}

void TKvIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // The cast is sound because this method is not const, so FSections itself may be changed.
    Section* s = const_cast<Section*>(Find(section));
    if (!s) {
        FSections.push_back(Section{section, {}});
        s = &FSections.back();
    }
    // An existing key keeps its place and spelling, only its value changes; a new key goes to the
    // end of its section.
    for (auto& [name, old] : s->values)
        if (name.compare(key, Qt::CaseInsensitive) == 0) {
            old = OneLine(value);
            return;
        }
    s->values.emplace_back(key, OneLine(value));
}

void TKvIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TKvIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TKvIniFile::EraseSection(const QString& section)
{
    // Removes all entries of the name, including repeated ones that Find would not reach.
    std::erase_if(FSections, [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
}

void TKvIniFile::UpdateFile() const
{
    // The stream lives in an inner block because its destructor flushes the buffered text; bytes
    // is complete only after that, and only then may it be saved.
    QByteArray bytes;
    {
        QTextStream out(&bytes);
        bool first = true;
        for (const Section& s : FSections) {
            if (!first)
                out << '\n';
            first = false;
            out << '[' << s.name << "]\n";
            for (const auto& [name, value] : s.values)
                out << name << '=' << value << '\n';
        }
    }
    QString reason;
    if (!platform::saveWholeFile(FFileName, bytes, &reason))
        throw EKvInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(FFileName, reason));
}

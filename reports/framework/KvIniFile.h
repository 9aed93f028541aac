// A small INI file held in memory: "[Section]" lines and "key=value" lines, sections and keys
// in file order, names compared in any letter case. Saving replaces the file in one step.
#pragma once

#include <QString>

#include <utility>
#include <vector>

class TKvIniFile {
public:
    // Reads fileName; a missing file reads as empty. An existing file that cannot be read
    // raises EKvInOutError.
    explicit TKvIniFile(const QString& fileName);

    const QString& FileName() const { return FFileName; }
    bool ValueExists(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The default when the key is missing or holds no integer.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // "1"/"0" as written, "true"/"false" accepted; the default otherwise.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void EraseSection(const QString& section);

    // Writes the whole file through a temporary file; failure raises EKvInOutError and leaves
    // the old file as it was.
    void UpdateFile() const;

private:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> values;
    };
    const Section* Find(const QString& section) const;
    const QString* Value(const QString& section, const QString& key) const;

    QString FFileName;
    std::vector<Section> FSections;
};

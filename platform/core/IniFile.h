// An INI file of keys and values, read and written byte for byte as QSettings (IniFormat) does,
// but written with one save and one sync under an advisory lock that itself is never synced.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

// The bytes QSettings writes for these keys ('/' between groups); sections and keys in QSettings'
// order. False when a value is not a text (then the caller lets QSettings write it).
bool iniFileBytes(const QMap<QString, QVariant>& keys, QByteArray& bytes);

// One INI file held in memory. Changes stay pending until flush(), which, holding the file's lock,
// reads the file again when someone else changed it since, puts the pending changes over it
// (as QSettings merges them), and saves the result once.
class IniFile {
public:
    explicit IniFile(QString file = {});

    const QString& fileName() const { return file_; }
    // Reads the file again, keeping the pending changes over it.
    void reload();
    // True when the file is not as last read or written (another program wrote or removed it).
    bool changedOnDisk() const;
    const QMap<QString, QVariant>& keys() const { return keys_; }
    QVariant value(const QString& key) const { return keys_.value(key); }
    void setValue(const QString& key, const QVariant& value);
    // Removes the key and every key under it, as QSettings::remove does.
    void remove(const QString& key);
    bool hasChanges() const { return !added_.isEmpty() || !removed_.isEmpty(); }
    // The names directly under a group ("" the top): values, or groups with something under them.
    QStringList childKeys(const QString& group) const;
    QStringList childGroups(const QString& group) const;
    // Saves the pending changes; false when the file could not be locked or written (the changes
    // then stay pending). Nothing pending: nothing written. `reread`: the file had to be read again.
    bool flush(bool* reread = nullptr);

private:
    QString file_;
    qint64 size_ = -2;  // of the file as last read or written (-1: missing)
    qint64 modified_ = 0;  // ns
    QMap<QString, QVariant> original_;  // as read from or written to the file last
    QMap<QString, QVariant> keys_;      // what the program sees
    QMap<QString, QVariant> added_;
    QSet<QString> removed_;
};

}  // namespace platform

// INI files as QSettings reads and writes them, saved with a single sync under an flock.
#include "platform/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A key or section name: '/' becomes '\', all but letters, digits and "_-." a %XX or %UXXXX code.
void appendEscapedKey(QStringView key, QByteArray& out)
{
    for (const QChar qc : key) {
        char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                   || c == u'_' || c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHex[c / 16];
            out += kHex[c % 16];
        } else {
            char code[6] = {'%', 'U'};
            for (int i = 5; i >= 2; --i, c >>= 4)
                code[i] = kHex[c % 16];
            out.append(code, 6);
        }
    }
}

// A text value: C escapes for control characters, quotes and backslashes, UTF-8 otherwise, the
// whole in double quotes when it holds ';', ',' or '=' or begins or ends with a space.
void appendEscapedText(const QString& text, QByteArray& out)
{
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    bool highSurrogatePending = false;  // the encoder holds half a pair
    const qsizetype start = out.size();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfDigit = true;
            } else if (c < 0x80 && !highSurrogatePending) {
                out += char(c);
            } else {
                out += toUtf8(QStringView(&qc, 1));
                highSurrogatePending = qc.isHighSurrogate();
            }
        }
    }
    if (needsQuotes
        || (start < out.size() && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// What QSettings writes for these keys, by QSettings itself (values other than texts).
bool bytesThroughQSettings(const QMap<QString, QVariant>& keys, QByteArray& bytes)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString name = dir.filePath(QStringLiteral("keys.ini"));
    {
        QSettings settings(name, QSettings::IniFormat);
        for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return keys.isEmpty();
    bytes = file.readAll();
    return true;
}

QMap<QString, QVariant> readKeys(const QString& file)
{
    QMap<QString, QVariant> keys;
    const QSettings settings(file, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        keys.insert(key, settings.value(key));
    return keys;
}

// Size and modification time (ns) of a file; size -1 when it is missing.
void stampOf(const QString& file, qint64& size, qint64& modified)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) {
        size = -1;
        modified = 0;
        return;
    }
    size = st.st_size;
    modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Keeps other writers of the file out: an flock on "<file>.lock" (the name QSettings locks too),
// removed when released. Nothing is written to it and it is never synced: the lock lives in the
// kernel, which releases it when its holder dies. The lock file can be removed by the holder
// before us, so the lock holds only once the name still leads to the locked file.
class WriteLock {
public:
    explicit WriteLock(const QByteArray& file) : path_(file + ".lock")
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const int fd = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0)
                return;
            int rc;
            while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            struct stat held, named;
            if (rc == 0 && ::fstat(fd, &held) == 0 && ::stat(path_.constData(), &named) == 0
                && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                fd_ = fd;
                return;
            }
            ::close(fd);
            if (rc != 0)
                return;
        }
    }
    ~WriteLock()
    {
        if (fd_ >= 0) {
            ::unlink(path_.constData());
            ::close(fd_);
        }
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    QByteArray path_;
    int fd_ = -1;
};

}  // namespace

bool iniFileBytes(const QMap<QString, QVariant>& keys, QByteArray& bytes)
{
    bytes.clear();
    bool first = true;
    // Keys are in QString order; a section's keys are written together, sections in name order.
    // Gather each section's keys first, since "a!/x" sorts before "a/x" but section "a" before "a!".
    QMap<QString, QList<QMap<QString, QVariant>::const_iterator>> sections;
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        if (it.value().metaType().id() != QMetaType::QString)
            return false;
        const qsizetype slash = it.key().indexOf(u'/');
        sections[slash < 0 ? QString() : it.key().left(slash)].append(it);
    }
    for (auto s = sections.constBegin(); s != sections.constEnd(); ++s) {
        if (!first)
            bytes += '\n';
        first = false;
        QByteArray head;
        appendEscapedKey(s.key(), head);
        if (head.isEmpty())
            bytes += "[General]";
        else if (head.compare("general", Qt::CaseInsensitive) == 0)
            bytes += "[%General]";
        else
            bytes += '[' + head + ']';
        bytes += '\n';
        for (const auto& it : s.value()) {
            const QString& key = it.key();
            const qsizetype slash = key.indexOf(u'/');
            appendEscapedKey(slash < 0 ? QStringView(key) : QStringView(key).sliced(slash + 1), bytes);
            bytes += '=';
            // As QSettings marks texts: a text with a NUL character as @String(...), a leading
            // '@' doubled.
            const QString text = it.value().toString();
            if (text.contains(QChar::Null))
                appendEscapedText(QStringLiteral("@String(") + text + u')', bytes);
            else if (text.startsWith(u'@'))
                appendEscapedText(u'@' + text, bytes);
            else
                appendEscapedText(text, bytes);
            bytes += '\n';
        }
    }
    return true;
}

IniFile::IniFile(QString file) : file_(std::move(file))
{
    reload();
}

void IniFile::reload()
{
    stampOf(file_, size_, modified_);
    original_ = file_.isEmpty() ? QMap<QString, QVariant>() : readKeys(file_);
    keys_ = original_;
    for (const QString& key : removed_)
        keys_.remove(key);
    for (auto it = added_.constBegin(); it != added_.constEnd(); ++it)
        keys_.insert(it.key(), it.value());
}

bool IniFile::changedOnDisk() const
{
    qint64 size = 0, modified = 0;
    stampOf(file_, size, modified);
    return size != size_ || modified != modified_;
}

void IniFile::setValue(const QString& key, const QVariant& value)
{
    removed_.remove(key);
    added_.insert(key, value);
    keys_.insert(key, value);
}

void IniFile::remove(const QString& key)
{
    const QString prefix = key.isEmpty() ? QString() : key + u'/';
    for (auto* map : {&added_, &keys_}) {
        map->remove(key);
        for (auto it = map->lowerBound(prefix); it != map->end() && it.key().startsWith(prefix);)
            it = map->erase(it);
    }
    if (original_.contains(key))
        removed_.insert(key);
    for (auto it = original_.lowerBound(prefix); it != original_.end() && it.key().startsWith(prefix); ++it)
        removed_.insert(it.key());
}

QStringList IniFile::childKeys(const QString& group) const
{
    QStringList names;
    const QString prefix = group.isEmpty() ? QString() : group + u'/';
    for (auto it = keys_.lowerBound(prefix); it != keys_.end() && it.key().startsWith(prefix); ++it)
        if (!QStringView(it.key()).sliced(prefix.size()).contains(u'/'))
            names.append(it.key().mid(prefix.size()));
    return names;  // in key order, each once
}

QStringList IniFile::childGroups(const QString& group) const
{
    QStringList names;
    const QString prefix = group.isEmpty() ? QString() : group + u'/';
    for (auto it = keys_.lowerBound(prefix); it != keys_.end() && it.key().startsWith(prefix); ++it) {
        const qsizetype slash = it.key().indexOf(u'/', prefix.size());
        if (slash >= 0)
            names.append(it.key().mid(prefix.size(), slash - prefix.size()));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool IniFile::flush(bool* reread)
{
    if (reread)
        *reread = false;
    if (!hasChanges())
        return true;
    // A missing folder is made, as QSettings made it.
    const QString folder = QFileInfo(file_).absolutePath();
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
        return false;
    const WriteLock lock(QFile::encodeName(file_));
    if (!lock.held())
        return false;
    // Another writer's changes since we read: ours go over the file as it is now.
    if (changedOnDisk()) {
        reload();
        if (reread)
            *reread = true;
    }
    QByteArray bytes;
    if (!iniFileBytes(keys_, bytes) && !bytesThroughQSettings(keys_, bytes))
        return false;
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return false;
    stampOf(file_, size_, modified_);
    original_ = keys_;
    added_.clear();
    removed_.clear();
    return true;
}

}  // namespace platform

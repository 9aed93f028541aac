// Registry stand-in on QSettings INI files: one file per root, one INI group per key.
// Values are stored as tagged texts ("s:" text, "i:" number, "b:" hex bytes) so their type survives.
#include "platform/core/Registry.h"

#include "platform/core/ConfigDir.h"

#include <QSettings>
#include <QStringList>

#include <atomic>
#include <cctype>
#include <climits>
#include <memory>

namespace platform {

namespace {

std::atomic<bool> g_machineWritable{false};

// Marks a key created empty, so that it exists in a file format without empty groups.
const QString kKeyMarker = QStringLiteral("@key");

std::unique_ptr<QSettings> openFile(RegRoot root)
{
    std::string file;
    switch (root) {
    case RegRoot::CurrentUser: file = currentUserFile(); break;
    case RegRoot::LocalMachine: file = localMachineFile(); break;
    case RegRoot::ClassesRoot: file = classesRootFile(); break;
    }
    return std::make_unique<QSettings>(QString::fromStdString(file), QSettings::IniFormat);
}

// Escapes what QSettings would read as separators; the empty name (the default value) is "@".
QString encodeName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("@");
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else if (c == u'@' && i == 0)
            out += QStringLiteral("%40");
        else
            out += c;
    }
    return out;
}

QString decodeName(const QString& enc)
{
    if (enc == QStringLiteral("@"))
        return {};
    QString out;
    for (qsizetype i = 0; i < enc.size(); ++i) {
        if (enc[i] == u'%' && i + 2 < enc.size()) {
            bool ok = false;
            const int code = enc.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += enc[i];
    }
    return out;
}

QStringList splitKey(const std::string& key)
{
    QStringList parts;
    for (const QString& p : QString::fromStdString(key).split(u'\\'))
        if (!p.isEmpty())
            parts << p;
    return parts;
}

// Finds the stored spelling of a key, matching each part case-insensitively. When a part is
// missing, `found` is false and the rest is taken as written (for creating the key).
QString resolveGroup(QSettings& s, const QStringList& parts, bool& found)
{
    found = true;
    QString group;
    for (const QString& part : parts) {
        QString match;
        if (found) {
            s.beginGroup(group);
            const QStringList children = s.childGroups();
            s.endGroup();
            for (const QString& child : children)
                if (decodeName(child).compare(part, Qt::CaseInsensitive) == 0) {
                    match = child;
                    break;
                }
            if (match.isEmpty())
                found = false;
        }
        if (match.isEmpty())
            match = encodeName(part);
        group = group.isEmpty() ? match : group + u'/' + match;
    }
    return group;
}

bool groupExists(QSettings& s, const QString& group)
{
    if (group.isEmpty())
        return true;
    s.beginGroup(group);
    const bool exists = !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
    s.endGroup();
    return exists;
}

// The stored spelling of a value name in a group, or its encoding when it is not there.
QString findValue(QSettings& s, const QString& group, const QString& name, bool& found)
{
    s.beginGroup(group);
    const QStringList keys = s.childKeys();
    s.endGroup();
    for (const QString& k : keys)
        if (k != kKeyMarker && decodeName(k).compare(name, Qt::CaseInsensitive) == 0) {
            found = true;
            return k;
        }
    found = false;
    return encodeName(name);
}

QString fullKey(const QString& group, const QString& name)
{
    return group.isEmpty() ? name : group + u'/' + name;
}

RegType typeOf(const std::string& encoded)
{
    if (encoded.rfind("s:", 0) == 0)
        return RegType::String;
    if (encoded.rfind("i:", 0) == 0)
        return RegType::Integer;
    if (encoded.rfind("b:", 0) == 0)
        return RegType::Binary;
    return RegType::None;
}

}  // namespace

void setMachineRootWritable(bool writable) { g_machineWritable = writable; }
bool machineRootWritable() { return g_machineWritable; }

Registry::Registry(RegRoot root) : root_(root) {}

Registry::~Registry() { closeKey(); }

QSettings& Registry::store() const
{
    if (!store_)
        store_ = openFile(root_);
    return *store_;
}

bool Registry::flush()
{
    if (!store_)
        return true;
    store_->sync();
    return store_->status() == QSettings::NoError;
}

void Registry::setRootKey(RegRoot root)
{
    closeKey();
    root_ = root;
}

bool Registry::rootWritable() const
{
    return root_ != RegRoot::LocalMachine || g_machineWritable;
}

bool Registry::openKey(const std::string& key, bool canCreate)
{
    closeKey();
    if (!rootWritable())
        return false;
    QSettings* s = &store();
    bool found = false;
    const QString group = resolveGroup(*s, splitKey(key), found);
    if (!found || !groupExists(*s, group)) {
        if (!canCreate)
            return false;
        if (!group.isEmpty())
            s->setValue(fullKey(group, kKeyMarker), 1);
        s->sync();
        if (s->status() != QSettings::NoError)
            return false;
    }
    open_ = true;
    writable_ = true;
    path_ = key;
    group_ = group.toStdString();
    return true;
}

bool Registry::openKeyReadOnly(const std::string& key)
{
    closeKey();
    QSettings* s = &store();
    bool found = false;
    const QString group = resolveGroup(*s, splitKey(key), found);
    if (!found || !groupExists(*s, group))
        return false;
    open_ = true;
    writable_ = false;
    path_ = key;
    group_ = group.toStdString();
    return true;
}

void Registry::closeKey()
{
    flush();
    store_.reset();
    open_ = false;
    writable_ = false;
    path_.clear();
    group_.clear();
}

bool Registry::keyExists(const std::string& key) const
{
    QSettings* s = &store();
    bool found = false;
    const QString group = resolveGroup(*s, splitKey(key), found);
    return found && groupExists(*s, group);
}

bool Registry::readRaw(const std::string& name, std::string& encoded) const
{
    if (!open_)
        return false;
    QSettings* s = &store();
    const QString group = QString::fromStdString(group_);
    bool found = false;
    const QString k = findValue(*s, group, QString::fromStdString(name), found);
    if (!found)
        return false;
    encoded = s->value(fullKey(group, k)).toString().toStdString();
    return true;
}

bool Registry::writeRaw(const std::string& name, const std::string& encoded)
{
    if (!open_ || !writable_ || !rootWritable())
        return false;
    QSettings* s = &store();
    const QString group = QString::fromStdString(group_);
    bool found = false;
    const QString k = findValue(*s, group, QString::fromStdString(name), found);
    s->setValue(fullKey(group, k), QString::fromStdString(encoded));
    return true;
}

bool Registry::valueExists(const std::string& name) const
{
    std::string enc;
    return readRaw(name, enc);
}

RegType Registry::valueType(const std::string& name) const
{
    std::string enc;
    return readRaw(name, enc) ? typeOf(enc) : RegType::None;
}

std::vector<std::string> Registry::valueNames() const
{
    std::vector<std::string> names;
    if (!open_)
        return names;
    QSettings* s = &store();
    s->beginGroup(QString::fromStdString(group_));
    for (const QString& k : s->childKeys())
        if (k != kKeyMarker)
            names.push_back(decodeName(k).toStdString());
    s->endGroup();
    return names;
}

std::vector<std::string> Registry::keyNames() const
{
    std::vector<std::string> names;
    if (!open_)
        return names;
    QSettings* s = &store();
    s->beginGroup(QString::fromStdString(group_));
    for (const QString& g : s->childGroups())
        names.push_back(decodeName(g).toStdString());
    s->endGroup();
    return names;
}

std::string Registry::readString(const std::string& name, const std::string& def) const
{
    std::string enc;
    if (!readRaw(name, enc) || typeOf(enc) != RegType::String)
        return def;
    return enc.substr(2);
}

std::int32_t Registry::readInteger(const std::string& name, std::int32_t def) const
{
    std::string enc;
    if (!readRaw(name, enc) || typeOf(enc) != RegType::Integer)
        return def;
    bool ok = false;
    const qlonglong v = QString::fromStdString(enc.substr(2)).toLongLong(&ok);
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return def;
    return static_cast<std::int32_t>(v);
}

bool Registry::readBool(const std::string& name, bool def) const
{
    std::string enc;
    if (!readRaw(name, enc) || typeOf(enc) != RegType::Integer)
        return def;
    return readInteger(name, 0) != 0;
}

std::vector<std::uint8_t> Registry::readBinary(const std::string& name,
                                               const std::vector<std::uint8_t>& def) const
{
    std::string enc;
    if (!readRaw(name, enc) || typeOf(enc) != RegType::Binary)
        return def;
    const QByteArray hex = QByteArray::fromStdString(enc.substr(2));
    if (hex.size() % 2 != 0)
        return def;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return def;
    const QByteArray bytes = QByteArray::fromHex(hex);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool Registry::writeString(const std::string& name, const std::string& value)
{
    return writeRaw(name, "s:" + value);
}

bool Registry::writeInteger(const std::string& name, std::int32_t value)
{
    return writeRaw(name, "i:" + std::to_string(value));
}

bool Registry::writeBool(const std::string& name, bool value)
{
    return writeInteger(name, value ? 1 : 0);
}

bool Registry::writeBinary(const std::string& name, const std::vector<std::uint8_t>& value)
{
    const QByteArray bytes(reinterpret_cast<const char*>(value.data()),
                           static_cast<qsizetype>(value.size()));
    return writeRaw(name, "b:" + bytes.toHex().toStdString());
}

bool Registry::deleteValue(const std::string& name)
{
    if (!open_ || !writable_ || !rootWritable())
        return false;
    QSettings* s = &store();
    const QString group = QString::fromStdString(group_);
    bool found = false;
    const QString k = findValue(*s, group, QString::fromStdString(name), found);
    if (!found)
        return false;
    s->remove(fullKey(group, k));
    // Keep the key itself when it loses its last value.
    if (!group.isEmpty() && !groupExists(*s, group))
        s->setValue(fullKey(group, kKeyMarker), 1);
    return true;
}

bool Registry::deleteKey(const std::string& key)
{
    if (!rootWritable())
        return false;
    QSettings* s = &store();
    bool found = false;
    const QStringList parts = splitKey(key);
    if (parts.isEmpty())
        return false;
    const QString group = resolveGroup(*s, parts, found);
    if (!found || !groupExists(*s, group))
        return false;
    s->remove(group);
    s->sync();
    if (open_ && (group_ == group.toStdString() || group_.rfind(group.toStdString() + "/", 0) == 0))
        closeKey();
    return s->status() == QSettings::NoError;
}

}  // namespace platform

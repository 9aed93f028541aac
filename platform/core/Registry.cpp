// Registry stand-in on INI files as QSettings writes them: one file per root, one INI group per key.
// Values are stored as tagged texts ("s:" text, "i:" number, "b:" hex bytes) so their type survives.
#include "platform/core/Registry.h"

#include "platform/core/ConfigDir.h"
#include "platform/core/IniFile.h"

#include <QHash>
#include <QStringList>

#include <atomic>
#include <cctype>
#include <climits>
#include <memory>
#include <unordered_map>

namespace platform {

namespace {

std::atomic<bool> g_machineWritable{false};

// Marks a key created empty, so that it exists in a file format without empty groups.
const QString kKeyMarker = QStringLiteral("@key");
const QString kKeyMarkerValue = QStringLiteral("1");

// The file of a root; the names are made again only when the configuration folder changes.
const std::string& fileOf(RegRoot root)
{
    static std::string dir;
    static std::string files[3];
    if (const std::string& now = configDir(); now != dir || files[0].empty()) {
        files[static_cast<int>(RegRoot::CurrentUser)] = currentUserFile();
        files[static_cast<int>(RegRoot::LocalMachine)] = localMachineFile();
        files[static_cast<int>(RegRoot::ClassesRoot)] = classesRootFile();
        dir = now;
    }
    return files[static_cast<int>(root)];
}

// Escapes what the INI file would read as separators; the empty name (the default value) is "@".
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
    if (!enc.contains(u'%'))
        return enc;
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

// A text in lower case; plain ASCII (the program's names) is lowered without Unicode tables.
QString lowered(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return text.toLower();
    QString lower = text;
    for (QChar& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return lower;
}

QStringList splitKey(const std::string& key)
{
    QStringList parts;
    for (const QString& p : QString::fromStdString(key).split(u'\\'))
        if (!p.isEmpty())
            parts << p;
    return parts;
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

// One root's file, read once and kept for the whole process, with an index of its keys and
// values by lower-case name. The file is read again only when it changed on disk (another
// program, or a test that removed it); changes reach it at a flush, once per batch.
struct RootStore {
    std::string file;
    std::unique_ptr<IniFile> settings;
    bool dirty = false;
    bool indexed = false;
    QHash<QString, QString> groups;                 // lower-case decoded path -> stored group ("" the root)
    // Stored group (as the open key keeps it) -> lower-case name -> stored key with its group.
    std::unordered_map<std::string, QHash<QString, QString>> values;

    void addGroupPath(const QString& group)
    {
        QString stored, lower;
        groups.insert(QString(), QString());
        if (group.isEmpty())
            return;
        for (const QString& part : group.split(u'/')) {
            stored = stored.isEmpty() ? part : stored + u'/' + part;
            const QString low = lowered(decodeName(part));
            lower = lower.isEmpty() ? low : lower + u'/' + low;
            if (!groups.contains(lower))
                groups.insert(lower, stored);
        }
    }
    void addKey(const QString& key)
    {
        const qsizetype slash = key.lastIndexOf(u'/');
        const QString group = slash < 0 ? QString() : key.left(slash);
        const QString name = slash < 0 ? key : key.mid(slash + 1);
        addGroupPath(group);
        if (name != kKeyMarker)
            values[group.toStdString()].insert(lowered(decodeName(name)), key);
    }
    void buildIndex()
    {
        groups.clear();
        values.clear();
        groups.insert(QString(), QString());
        for (auto it = settings->keys().keyBegin(); it != settings->keys().keyEnd(); ++it)
            addKey(*it);
        indexed = true;
    }
    // The settings, read again first when the file changed on disk (checked at every key opened).
    IniFile& current()
    {
        if (!settings) {
            settings = std::make_unique<IniFile>(QString::fromStdString(file));
            indexed = false;
        } else if (settings->changedOnDisk()) {
            settings->reload();
            indexed = false;
        }
        if (!indexed)
            buildIndex();
        return *settings;
    }
    // One save and one sync; what another program wrote meanwhile is kept.
    bool flush()
    {
        if (!settings || !dirty)
            return true;
        bool reread = false;
        const bool ok = settings->flush(&reread);
        if (reread)
            indexed = false;
        dirty = false;
        return ok;
    }
};

struct Stores {
    RootStore roots[3];
    int batches = 0;
};

Stores& stores()
{
    static Stores s;
    return s;
}

RootStore& rootStore(RegRoot root)
{
    RootStore& r = stores().roots[static_cast<int>(root)];
    const std::string& file = fileOf(root);
    if (r.file != file) {
        // Another configuration folder: start afresh (what was not flushed belonged to the old one).
        r = RootStore{};
        r.file = file;
    }
    return r;
}

// Finds the stored spelling of a key, matching each part case-insensitively. When a part is
// missing, `found` is false and the rest is taken as written (for creating the key).
QString resolveGroup(RootStore& r, const QStringList& parts, bool& found)
{
    found = true;
    QString group, lower;
    for (const QString& part : parts) {
        lower = lower.isEmpty() ? lowered(part) : lower + u'/' + lowered(part);
        QString match;
        if (found) {
            const auto it = r.groups.constFind(lower);
            if (it != r.groups.constEnd())
                match = it->mid(it->lastIndexOf(u'/') + 1);
            else
                found = false;
        }
        if (match.isEmpty())
            match = encodeName(part);
        group = group.isEmpty() ? match : group + u'/' + match;
    }
    return group;
}

bool groupExists(RootStore& r, const QString& group)
{
    if (group.isEmpty())
        return true;
    QString lower;
    for (const QString& part : group.split(u'/')) {
        const QString low = lowered(decodeName(part));
        lower = lower.isEmpty() ? low : lower + u'/' + low;
    }
    const auto it = r.groups.constFind(lower);
    return it != r.groups.constEnd() && *it == group;
}

// A name in lower case; the names of the program are plain ASCII, lowered without Unicode tables.
QString lowerName(const std::string& name)
{
    QString lower(static_cast<qsizetype>(name.size()), Qt::Uninitialized);
    QChar* out = lower.data();
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromStdString(name).toLower();
        *out++ = QLatin1Char(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    }
    return lower;
}

// The stored key of a value in a group (as the open key keeps it); nullptr when it is not there
// (at a first start every read).
const QString* findValue(RootStore& r, const std::string& group, const std::string& name)
{
    const auto g = r.values.find(group);
    if (g != r.values.end()) {
        const auto v = g->second.constFind(lowerName(name));
        if (v != g->second.constEnd())
            return &*v;
    }
    return nullptr;
}

// The key a value that is not there gets.
QString newValueKey(const std::string& group, const std::string& name)
{
    return fullKey(QString::fromStdString(group), encodeName(QString::fromStdString(name)));
}

}  // namespace

RegistryBatch::RegistryBatch() { ++stores().batches; }

RegistryBatch::~RegistryBatch()
{
    if (--stores().batches == 0)
        flushRegistryFiles();
}

bool flushRegistryFiles()
{
    bool ok = true;
    for (RootStore& r : stores().roots)
        ok = r.flush() && ok;
    return ok;
}

void setMachineRootWritable(bool writable) { g_machineWritable = writable; }
bool machineRootWritable() { return g_machineWritable; }

Registry::Registry(RegRoot root) : root_(root) {}

Registry::~Registry() { closeKey(); }

bool Registry::flush()
{
    return rootStore(root_).flush();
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
    RootStore& r = rootStore(root_);
    IniFile& s = r.current();
    bool found = false;
    const QString group = resolveGroup(r, splitKey(key), found);
    if (!found || !groupExists(r, group)) {
        if (!canCreate)
            return false;
        if (!group.isEmpty()) {
            s.setValue(fullKey(group, kKeyMarker), kKeyMarkerValue);
            r.addKey(fullKey(group, kKeyMarker));
            r.dirty = true;
        }
        if (stores().batches == 0 && !r.flush())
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
    RootStore& r = rootStore(root_);
    r.current();
    bool found = false;
    const QString group = resolveGroup(r, splitKey(key), found);
    if (!found || !groupExists(r, group))
        return false;
    open_ = true;
    writable_ = false;
    path_ = key;
    group_ = group.toStdString();
    return true;
}

void Registry::closeKey()
{
    // Within a batch the changes wait for its end: each changed file is written once.
    if (open_ && writable_ && stores().batches == 0)
        flush();
    open_ = false;
    writable_ = false;
    path_.clear();
    group_.clear();
}

bool Registry::keyExists(const std::string& key) const
{
    RootStore& r = rootStore(root_);
    r.current();
    bool found = false;
    const QString group = resolveGroup(r, splitKey(key), found);
    return found && groupExists(r, group);
}

bool Registry::readRaw(const std::string& name, std::string& encoded) const
{
    if (!open_)
        return false;
    RootStore& r = rootStore(root_);
    if (!r.settings || !r.indexed)
        r.current();
    const QString* key = findValue(r, group_, name);
    if (!key)
        return false;
    encoded = r.settings->value(*key).toString().toStdString();
    return true;
}

bool Registry::writeRaw(const std::string& name, const std::string& encoded)
{
    if (!open_ || !writable_ || !rootWritable())
        return false;
    RootStore& r = rootStore(root_);
    if (!r.settings || !r.indexed)
        r.current();
    const QString* stored = findValue(r, group_, name);
    const bool found = stored != nullptr;
    const QString key = found ? *stored : newValueKey(group_, name);
    const QString value = QString::fromStdString(encoded);
    // A value written as it stands changes nothing: the file is not written for it.
    if (found && r.settings->value(key).toString() == value)
        return true;
    r.settings->setValue(key, value);
    if (!found)
        r.addKey(key);
    r.dirty = true;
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
    for (const QString& k : rootStore(root_).current().childKeys(QString::fromStdString(group_)))
        if (k != kKeyMarker)
            names.push_back(decodeName(k).toStdString());
    return names;
}

std::vector<std::string> Registry::keyNames() const
{
    std::vector<std::string> names;
    if (!open_)
        return names;
    for (const QString& g : rootStore(root_).current().childGroups(QString::fromStdString(group_)))
        names.push_back(decodeName(g).toStdString());
    return names;
}

std::string Registry::readString(const std::string& name, const std::string& def) const
{
    std::string value;
    return findString(name, value) ? value : def;
}

bool Registry::findString(const std::string& name, std::string& value) const
{
    std::string enc;
    if (!readRaw(name, enc) || typeOf(enc) != RegType::String)
        return false;
    value = enc.substr(2);
    return true;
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
    RootStore& r = rootStore(root_);
    IniFile& s = r.current();
    const QString group = QString::fromStdString(group_);
    const QString* stored = findValue(r, group_, name);
    if (!stored)
        return false;
    const QString key = *stored;
    s.remove(key);
    r.values[group_].remove(QString::fromStdString(name).toLower());
    // Keep the key itself when it loses its last value.
    if (!group.isEmpty() && s.childKeys(group).isEmpty() && s.childGroups(group).isEmpty())
        s.setValue(fullKey(group, kKeyMarker), kKeyMarkerValue);
    r.dirty = true;
    return true;
}

bool Registry::deleteKey(const std::string& key)
{
    if (!rootWritable())
        return false;
    RootStore& r = rootStore(root_);
    IniFile& s = r.current();
    bool found = false;
    const QStringList parts = splitKey(key);
    if (parts.isEmpty())
        return false;
    const QString group = resolveGroup(r, parts, found);
    if (!found || !groupExists(r, group))
        return false;
    s.remove(group);
    r.dirty = true;
    r.indexed = false;
    const bool ok = stores().batches > 0 || r.flush();  // within a batch, written at its end
    if (open_ && (group_ == group.toStdString() || group_.rfind(group.toStdString() + "/", 0) == 0))
        closeKey();
    return ok;
}

}  // namespace platform

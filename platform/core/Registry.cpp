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
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace platform {

namespace {

std::atomic<bool> g_machineWritable{false};

// Marks a key created empty, so that it exists in a file format without empty groups.
const QString kKeyMarker = QStringLiteral("@key");
const QString kKeyMarkerValue = QStringLiteral("1");

// The file of a root in the current configuration folder.
std::string fileOf(RegRoot root)
{
    switch (root) {
    case RegRoot::LocalMachine:
        return localMachineFile();
    case RegRoot::ClassesRoot:
        return classesRootFile();
    case RegRoot::CurrentUser:
        break;
    }
    return currentUserFile();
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

// Hash of the index's names, also for finding them by a std::string_view.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept
    {
        return std::hash<std::string_view>{}(name);
    }
};

// A value as the index keeps it: its key in the file and its text.
struct IndexedValue {
    QString key;
    std::string text;
};

// Lower-case name (UTF-8) -> value, for the values of one group.
using GroupValues = std::unordered_map<std::string, IndexedValue, NameHash, std::equal_to<>>;

// The outermost batch living now (numbered from 1), 0 outside batches.
unsigned BatchNow();
struct RootStore;
std::string groupOf(RootStore& r, const std::string& key, bool& found);

// One root's file, read once and kept for the whole process, with an index of its keys and
// values by lower-case name. The file is read again only when it changed on disk (another
// program, or a test that removed it); changes reach it at a flush, once per batch.
struct RootStore {
    std::string dir;  // the configuration folder of the file
    std::string file;
    std::unique_ptr<IniFile> settings;
    bool dirty = false;
    bool indexed = false;
    unsigned checkedInBatch = 0;  // the batch in which the file was last checked, 0 none
    QHash<QString, QString> groups;                 // lower-case decoded path -> stored group ("" the root)
    // Stored group (as the open key keeps it) -> its values.
    std::unordered_map<std::string, GroupValues> values;
    // Key as given (backslashes) -> whether it exists, with its stored group (for a missing key,
    // the group it would get). Forgotten when a group is added or the index is built again.
    struct KnownKey {
        bool found;
        std::string group;
    };
    std::unordered_map<std::string, KnownKey> knownKeys;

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
            if (!groups.contains(lower)) {
                groups.insert(lower, stored);
                knownKeys.clear();
            }
        }
    }
    // Adds a key of the file with its value's text. Names with a broken UTF-16 pair are left out:
    // no name the program gives can match them.
    void addKey(const QString& key, const QString& text)
    {
        const qsizetype slash = key.lastIndexOf(u'/');
        const QString group = slash < 0 ? QString() : key.left(slash);
        const QString name = slash < 0 ? key : key.mid(slash + 1);
        addGroupPath(group);
        const QString low = lowered(decodeName(name));
        if (name != kKeyMarker && QStringView(low).isValidUtf16())
            values[group.toStdString()][low.toStdString()] = IndexedValue{key, text.toStdString()};
    }
    void buildIndex()
    {
        groups.clear();
        values.clear();
        knownKeys.clear();
        groups.insert(QString(), QString());
        const QMap<QString, QVariant>& keys = settings->keys();
        for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
            addKey(it.key(), it.value().toString());
        indexed = true;
    }
    // The settings, read again first when the file changed on disk.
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
        checkedInBatch = BatchNow();
        return *settings;
    }
    // The stored group of a key (as the open key keeps it). The file is checked first at every key
    // looked up; within a batch at the first one, and again for a key not found: another program
    // (or another copy of this code in the process, as a control library registering itself) may
    // have just added it.
    std::string lookUp(const std::string& key, bool& found)
    {
        const bool checked = settings && indexed && BatchNow() != 0 && checkedInBatch == BatchNow();
        if (!checked)
            current();
        std::string group = groupOf(*this, key, found);
        if (!found && checked) {
            current();
            group = groupOf(*this, key, found);
        }
        return group;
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
    unsigned batchRuns = 0;  // outermost batches begun; the current one while batches > 0
    int sameFolders = 0;
    std::string folder;  // the configuration folder while a RegistrySameFolder lives
};

Stores& stores()
{
    static Stores s;
    return s;
}

unsigned BatchNow()
{
    return stores().batches > 0 ? stores().batchRuns : 0;
}

RootStore& rootStore(RegRoot root)
{
    Stores& s = stores();
    RootStore& r = s.roots[static_cast<int>(root)];
    if (const std::string& dir = s.sameFolders > 0 ? s.folder : configDir(); r.dir != dir) {
        // Another configuration folder: start afresh (what was not flushed belonged to the old one).
        r = RootStore{};
        r.dir = dir;
        r.file = fileOf(root);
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

// The stored group of a key (absolute under the root); `found` is false when it does not exist,
// and the group then holds the rest as written (for creating it).
std::string groupOf(RootStore& r, const std::string& key, bool& found)
{
    auto it = r.knownKeys.find(key);
    if (it == r.knownKeys.end()) {
        const QString group = resolveGroup(r, splitKey(key), found);
        found = found && groupExists(r, group);
        it = r.knownKeys.emplace(key, RootStore::KnownKey{found, group.toStdString()}).first;
    }
    found = it->second.found;
    return it->second.group;
}

// The place of a name among a group's values. The names of the program are plain ASCII and are
// lowered on the stack, eight letters at a time; others with Unicode tables.
GroupValues::iterator findName(GroupValues& values, const std::string& name)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    constexpr std::uint64_t kEach = 0x0101010101010101ull;
    char lower[64] = {};
    if (name.size() <= sizeof lower) {
        std::memcpy(lower, name.data(), name.size());
        std::uint64_t bits = 0;
        for (std::size_t at = 0; at < name.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, lower + at, 8);
            bits |= word;
            // The high bit of each byte from 'A' up, and of each byte above 'Z', added to its low seven.
            const std::uint64_t low = word & ~kHighBits;
            const std::uint64_t fromA = low + (0x80 - 'A') * kEach;
            const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kEach;
            word |= (fromA & ~aboveZ & kHighBits) >> 2;  // 0x20 for 'A'..'Z'
            std::memcpy(lower + at, &word, 8);
        }
        if ((bits & kHighBits) == 0)
            return values.find(std::string_view(lower, name.size()));
    }
    return values.find(QString::fromStdString(name).toLower().toStdString());
}

// The indexed value of a name in a group (as the open key keeps it); nullptr when it is not there
// (at a first start every read).
IndexedValue* findValue(RootStore& r, const std::string& group, const std::string& name)
{
    const auto g = r.values.find(group);
    if (g == r.values.end())
        return nullptr;
    const auto v = findName(g->second, name);
    return v != g->second.end() ? &v->second : nullptr;
}

// The key a value that is not there gets.
QString newValueKey(const std::string& group, const std::string& name)
{
    return fullKey(QString::fromStdString(group), encodeName(QString::fromStdString(name)));
}

}  // namespace

RegistryBatch::RegistryBatch()
{
    if (stores().batches++ == 0)
        ++stores().batchRuns;
}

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

RegistrySameFolder::RegistrySameFolder()
{
    if (stores().sameFolders++ == 0)
        stores().folder = configDir();
}

RegistrySameFolder::~RegistrySameFolder() { --stores().sameFolders; }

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
    bool found = false;
    std::string group = r.lookUp(key, found);
    IniFile& s = *r.settings;
    if (!found) {
        if (!canCreate)
            return false;
        if (!group.empty()) {
            const QString marker = fullKey(QString::fromStdString(group), kKeyMarker);
            s.setValue(marker, kKeyMarkerValue);
            r.addKey(marker, kKeyMarkerValue);
            r.dirty = true;
        }
        if (stores().batches == 0 && !r.flush())
            return false;
    }
    open_ = true;
    writable_ = true;
    path_ = key;
    group_ = std::move(group);
    return true;
}

bool Registry::openKeyReadOnly(const std::string& key)
{
    closeKey();
    RootStore& r = rootStore(root_);
    bool found = false;
    std::string group = r.lookUp(key, found);
    if (!found)
        return false;
    open_ = true;
    writable_ = false;
    path_ = key;
    group_ = std::move(group);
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
    bool found = false;
    r.lookUp(key, found);
    return found;
}

const std::string* Registry::findRaw(const std::string& name) const
{
    if (!open_)
        return nullptr;
    RootStore& r = rootStore(root_);
    if (!r.settings || !r.indexed)
        r.current();
    const IndexedValue* value = findValue(r, group_, name);
    return value ? &value->text : nullptr;
}

bool Registry::writeRaw(const std::string& name, const std::string& encoded)
{
    if (!open_ || !writable_ || !rootWritable())
        return false;
    RootStore& r = rootStore(root_);
    if (!r.settings || !r.indexed)
        r.current();
    IndexedValue* stored = findValue(r, group_, name);
    const QString value = QString::fromStdString(encoded);
    if (stored) {
        // A value written as it stands changes nothing: the file is not written for it.
        if (r.settings->value(stored->key).toString() == value)
            return true;
        r.settings->setValue(stored->key, value);
        stored->text = value.toStdString();
    } else {
        const QString key = newValueKey(group_, name);
        r.settings->setValue(key, value);
        r.addKey(key, value);
    }
    r.dirty = true;
    return true;
}

bool Registry::valueExists(const std::string& name) const
{
    return findRaw(name) != nullptr;
}

RegType Registry::valueType(const std::string& name) const
{
    const std::string* enc = findRaw(name);
    return enc ? typeOf(*enc) : RegType::None;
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
    const std::string* enc = findRaw(name);
    if (!enc || typeOf(*enc) != RegType::String)
        return false;
    value.assign(*enc, 2);
    return true;
}

std::int32_t Registry::readInteger(const std::string& name, std::int32_t def) const
{
    const std::string* enc = findRaw(name);
    if (!enc || typeOf(*enc) != RegType::Integer)
        return def;
    bool ok = false;
    const qlonglong v = QString::fromStdString(enc->substr(2)).toLongLong(&ok);
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return def;
    return static_cast<std::int32_t>(v);
}

bool Registry::readBool(const std::string& name, bool def) const
{
    const std::string* enc = findRaw(name);
    if (!enc || typeOf(*enc) != RegType::Integer)
        return def;
    return readInteger(name, 0) != 0;
}

std::vector<std::uint8_t> Registry::readBinary(const std::string& name,
                                               const std::vector<std::uint8_t>& def) const
{
    const std::string* enc = findRaw(name);
    if (!enc || typeOf(*enc) != RegType::Binary)
        return def;
    const QByteArray hex = QByteArray::fromStdString(enc->substr(2));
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
    const auto g = r.values.find(group_);
    if (g == r.values.end())
        return false;
    const auto v = findName(g->second, name);
    if (v == g->second.end())
        return false;
    s.remove(v->second.key);
    g->second.erase(v);
    // Keep the key itself when it loses its last value.
    const QString group = QString::fromStdString(group_);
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
    if (splitKey(key).isEmpty())
        return false;
    bool found = false;
    const std::string group = groupOf(r, key, found);
    if (!found)
        return false;
    s.remove(QString::fromStdString(group));
    r.dirty = true;
    r.indexed = false;
    const bool ok = stores().batches > 0 || r.flush();  // within a batch, written at its end
    if (open_ && (group_ == group || group_.rfind(group + "/", 0) == 0))
        closeKey();
    return ok;
}

}  // namespace platform

// Registry stand-in: keys under three roots with typed values, kept in one INI file per root.
// Keys are written with backslashes ("Software\Quendal\Settings"); names compare case-insensitively.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class RegRoot { CurrentUser, LocalMachine, ClassesRoot };

// Kind of a stored value: a text, a 32-bit number or raw bytes.
enum class RegType { None, String, Integer, Binary };

// A key opened under a root, as the program's registry class: open, read, write, close.
// Readers return the default when the key is not open, the value is missing or has another type.
// Writers return false when no key is open for writing. Each root's file is read once (again
// only when it changed on disk) and looked up through an index. Writes are visible at once to
// every Registry of the process and reach the file at flush(), closeKey() or destruction; while
// a RegistryBatch lives, only at flush() and at the batch's end. The local-machine root is
// read-only for the program: openKey on it fails unless setMachineRootWritable(true) (set-up
// and tests).
class Registry {
public:
    explicit Registry(RegRoot root = RegRoot::CurrentUser);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    RegRoot rootKey() const { return root_; }
    void setRootKey(RegRoot root);  // closes the open key

    // Opens a key for reading and writing; creates it when canCreate. False when it is missing
    // (and not created) or the root is read-only.
    bool openKey(const std::string& key, bool canCreate);
    // Opens an existing key for reading only.
    bool openKeyReadOnly(const std::string& key);
    // Writes pending changes to the file; false when that fails.
    bool flush();
    // Flushes and closes the key.
    void closeKey();
    bool isOpen() const { return open_; }
    // The open key's path with backslashes; empty when none is open.
    const std::string& currentPath() const { return path_; }

    bool keyExists(const std::string& key) const;  // absolute under the root
    bool valueExists(const std::string& name) const;
    RegType valueType(const std::string& name) const;
    std::vector<std::string> valueNames() const;
    std::vector<std::string> keyNames() const;  // subkeys of the open key

    std::string readString(const std::string& name, const std::string& def = {}) const;
    // The text of a string value in one look-up; false when it is missing or of another type.
    bool findString(const std::string& name, std::string& value) const;
    std::int32_t readInteger(const std::string& name, std::int32_t def = 0) const;
    bool readBool(const std::string& name, bool def = false) const;  // an integer value, 0 is false
    std::vector<std::uint8_t> readBinary(const std::string& name,
                                         const std::vector<std::uint8_t>& def = {}) const;

    bool writeString(const std::string& name, const std::string& value);
    bool writeInteger(const std::string& name, std::int32_t value);
    bool writeBool(const std::string& name, bool value);  // as integer 1 or 0
    bool writeBinary(const std::string& name, const std::vector<std::uint8_t>& value);

    bool deleteValue(const std::string& name);
    // Deletes a key (absolute under the root) with all its subkeys; false on a read-only root.
    bool deleteKey(const std::string& key);

    // The empty value name is the key's default value.
private:
    bool rootWritable() const;
    bool writeRaw(const std::string& name, const std::string& encoded);
    // The stored text of a value, valid until the registry is next changed; nullptr when missing.
    const std::string* findRaw(const std::string& name) const;

    RegRoot root_;
    bool open_ = false;
    bool writable_ = false;
    std::string path_;   // as given, backslashes
    std::string group_;  // actual group in the file (case as stored), '/' separated
};

// While one lives, closing a key writes nothing: each changed file is written once when the
// last batch ends (what another program wrote meanwhile is kept). A file is checked for another
// program's changes at the first key looked up in the batch and again for a key not found, not
// at every key. Batches nest.
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
};

// While one lives, the registry keeps to the configuration folder it found (QUENDAL_CONFIG_DIR
// is not looked up at every value): for a run of reads and writes that changes no environment.
class RegistrySameFolder {
public:
    RegistrySameFolder();
    ~RegistrySameFolder();
    RegistrySameFolder(const RegistrySameFolder&) = delete;
    RegistrySameFolder& operator=(const RegistrySameFolder&) = delete;
};

// Writes every changed registry file (once each); false when one could not be written.
bool flushRegistryFiles();

// Lets set-up code and tests write the local-machine root.
void setMachineRootWritable(bool writable);
bool machineRootWritable();

}  // namespace platform

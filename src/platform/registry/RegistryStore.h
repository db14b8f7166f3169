// The registry of this platform: keys with typed values under two roots,
// kept in one file per root in a folder of the user's own.
//
// The folder is $QOR_REGISTRY_DIR when set, else $XDG_CONFIG_HOME/qorvane/registry,
// else ~/.config/qorvane/registry. It is created readable by the user only
// (0700) and each root file is 0600. Every change rewrites the root's file
// through a temporary file and a rename under an advisory lock, so readers
// see the old store or the new one, and two processes never lose each
// other's changes.
//
//   RegistryStore registry(RegistryStore::defaultFolder());
//   registry.writeValue(RegistryRoot::CurrentUser, "Software\\Acme", "Level",
//                       RegistryValue::makeNumber(3));
//   if (auto v = registry.readValue(RegistryRoot::CurrentUser, "Software\\Acme", "Level");
//       v && v->type == RegistryType::Number) ...
//
// Operations that change the store return false when the store could not be
// read or written (and then leave it as it was).
#pragma once

#include "core/StringX.h"
#include "platform/registry/RegistryHive.h"

#include <optional>
#include <string_view>
#include <vector>

enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryStore {
public:
    explicit RegistryStore(StringX folder);

    // Where the store lives for this process, from the environment.
    static StringX defaultFolder();

    const StringX& folder() const { return folder_; }
    StringX filePath(RegistryRoot root) const;

    bool createKey(RegistryRoot root, std::string_view key);
    bool keyExists(RegistryRoot root, std::string_view key) const;
    // Removes the key and every key below it; false when it did not exist.
    bool deleteKey(RegistryRoot root, std::string_view key);

    std::optional<RegistryValue> readValue(RegistryRoot root, std::string_view key,
                                           std::string_view name) const;
    // The value's number when it exists and is a number.
    std::optional<uint32_t> readNumber(RegistryRoot root, std::string_view key,
                                       std::string_view name) const;
    // Creates the key when it is missing.
    bool writeValue(RegistryRoot root, std::string_view key, std::string_view name,
                    const RegistryValue& value);
    // False when the value did not exist.
    bool deleteValue(RegistryRoot root, std::string_view key, std::string_view name);

    std::vector<std::string> valueNames(RegistryRoot root, std::string_view key) const;
    std::vector<std::string> subkeyNames(RegistryRoot root, std::string_view key) const;

private:
    StringX folder_;

    // The root's keys; none when its file exists but cannot be read.
    std::optional<RegistryHive> load(RegistryRoot root) const;
    // Loads the root under the lock, applies `change` and stores the result
    // when `change` reports that something changed.
    template <typename Change> bool modify(RegistryRoot root, Change change);
};

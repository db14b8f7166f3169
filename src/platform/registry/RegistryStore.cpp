/*
 * Keeps each root's hive in its own file in the folder, with no state cached between calls apart
 * from the folder path. Every read loads and parses the file afresh, and a missing file counts as
 * an empty hive. Every change goes through modify, which creates the folder, takes the exclusive
 * lock, loads the file again, applies the change and then writes the formatted hive atomically.
 * The write happens only when the change reports true.
 */
#include "platform/registry/RegistryStore.h"

#include "core/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Sets missing only when open fails with ENOENT. Any other failure returns nullopt with missing
// false, which load treats as an unreadable store rather than an empty one.
std::optional<std::string> readWholeFile(const StringX& path, bool& missing) {
    missing = false;
    // Non-blocking: a FIFO at the path is refused, never waited for.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        missing = errno == ENOENT;
        return std::nullopt;
    }
    struct stat status {};
    // A directory or device at the path is refused here instead of being read as text.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char block[8192];
    for (;;) {
        ssize_t n = ::read(fd, block, sizeof block);
        // A read interrupted by a signal is retried rather than reported as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        text.append(block, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// Holds an exclusive advisory lock on the store's lock file while it lives.
class StoreLock {
public:
    // When the lock file cannot be opened, held() is false and modify gives up. The lock is
    // released when the destructor closes the descriptor.
    explicit StoreLock(const StringX& folder) {
        StringX path = folder + "/.lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~StoreLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace

RegistryStore::RegistryStore(StringX folder) : folder_(std::move(folder)) {
    // Strips trailing slashes but keeps a lone "/". For example, "/tmp/reg//" becomes "/tmp/reg",
    // so filePath yields "/tmp/reg/current-user.reg".
    while (folder_.length() > 1 && folder_.back() == '/')
        folder_.resize(folder_.length() - 1);
}

StringX RegistryStore::defaultFolder() {
    if (const char* dir = std::getenv("QOR_REGISTRY_DIR"); dir && *dir)
        return StringX(dir);
    // XDG_CONFIG_HOME is used only when it is absolute. When HOME is unset or empty, the path
    // falls back to one relative to the working directory.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return StringX(config) + "/qorvane/registry";
    const char* home = std::getenv("HOME");
    return StringX(home && *home ? home : ".") + "/.config/qorvane/registry";
}

StringX RegistryStore::filePath(RegistryRoot root) const {
    return folder_ +
           (root == RegistryRoot::CurrentUser ? "/current-user.reg" : "/local-machine.reg");
}

std::optional<RegistryHive> RegistryStore::load(RegistryRoot root) const {
    bool missing = false;
    std::optional<std::string> text = readWholeFile(filePath(root), missing);
    RegistryHive hive;
    // A missing file yields an empty hive, so the first write creates the file.
    if (text)
        hive.parse(*text);
    else if (!missing)
        return std::nullopt;
    return hive;
}

template <typename Change> bool RegistryStore::modify(RegistryRoot root, Change change) {
    // The folder must exist first because the lock file lives inside it.
    if (!createFolders(folder_, kFolderMode))
        return false;
    StoreLock lock(folder_);
    if (!lock.held())
        return false;
    // The hive is loaded under the lock, so a change made by another process between an earlier
    // read and this write is kept.
    std::optional<RegistryHive> hive = load(root);
    if (!hive)
        return false;
    // When the change reports false, the file is left untouched and the caller gets false.
    if (!change(*hive))
        return false;
    return writeFileAtomically(filePath(root), hive->format(),
                               {.mode = kFileMode, .exactMode = true});
}

bool RegistryStore::createKey(RegistryRoot root, std::string_view key) {
    // Checking first, without the lock, avoids rewriting the file when the key is already there.
    if (keyExists(root, key))
        return true;
    return modify(root, [&](RegistryHive& hive) {
        hive.createKey(key);
        return true;
    });
}

bool RegistryStore::keyExists(RegistryRoot root, std::string_view key) const {
    std::optional<RegistryHive> hive = load(root);
    return hive && hive->keyExists(key);
}

bool RegistryStore::deleteKey(RegistryRoot root, std::string_view key) {
    // Returns false both when the key is missing and when the store cannot be read or written.
    return modify(root, [&](RegistryHive& hive) { return hive.deleteKey(key); });
}

std::optional<RegistryValue> RegistryStore::readValue(RegistryRoot root, std::string_view key,
                                                      std::string_view name) const {
    std::optional<RegistryHive> hive = load(root);
    if (!hive)
        return std::nullopt;
    return hive->readValue(key, name);
}

std::optional<uint32_t> RegistryStore::readNumber(RegistryRoot root, std::string_view key,
                                                  std::string_view name) const {
    std::optional<RegistryValue> value = readValue(root, key, name);
    if (!value || value->type != RegistryType::Number)
        return std::nullopt;
    return value->number;
}

bool RegistryStore::writeValue(RegistryRoot root, std::string_view key, std::string_view name,
                               const RegistryValue& value) {
    return modify(root, [&](RegistryHive& hive) {
        hive.writeValue(key, name, value);
        return true;
    });
}

bool RegistryStore::deleteValue(RegistryRoot root, std::string_view key, std::string_view name) {
    return modify(root, [&](RegistryHive& hive) { return hive.deleteValue(key, name); });
}

std::vector<std::string> RegistryStore::valueNames(RegistryRoot root, std::string_view key) const {
    std::optional<RegistryHive> hive = load(root);
    // An unreadable file gives an empty list, the same answer as a key without values.
    return hive ? hive->valueNames(key) : std::vector<std::string>();
}

std::vector<std::string> RegistryStore::subkeyNames(RegistryRoot root, std::string_view key) const {
    std::optional<RegistryHive> hive = load(root);
    return hive ? hive->subkeyNames(key) : std::vector<std::string>();
}

/*
 * Keeps registry keys in memory and reads and writes them as text. keys_ maps each canonical path,
 * with ASCII letters folded to lower case, to a Key holding the path as first written and its
 * values in insertion order; value names also compare without ASCII case. parse rebuilds the map
 * from "[path]" and "name=type:data" lines and skips lines that do not fit. format writes the
 * header and then every key in map order. Keys below a key share the folded prefix "path\" and sit
 * together in the sorted map, which deleteKey and subkeyNames reach with lower_bound.
 */
#include "platform/registry/RegistryHive.h"

#include <algorithm>
#include <cstdio>

namespace {

// parse does not check this line: it has no '=' and no brackets, so it is skipped like any such
// line.
constexpr std::string_view kHeader = "QorvaneRegistry 1";

// Only A to Z fold; all other bytes, including UTF-8, compare as they are.
char foldChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldChar(x) == foldChar(y);
           });
}

// "a\\b\" -> "a\b": empty pieces carry no meaning in a key path.
std::string canonicalPath(std::string_view path) {
    std::string result;
    size_t start = 0;
    // The <= lets the piece after the last backslash be read. Leading, doubled and trailing
    // backslashes make empty pieces that are dropped, and a path of only backslashes becomes the
    // empty root path.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            if (!result.empty())
                result += '\\';
            result.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return result;
}

std::string fold(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = foldChar(c);
    return result;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendEscaped(std::string& out, std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Control bytes, non-ASCII bytes, and '%', '[', ']' and '=' are escaped, since those
        // characters carry meaning in the line format: "a=b" becomes "a%3Db".
        if (byte < 0x20 || byte >= 0x7F || c == '%' || c == '[' || c == ']' || c == '=') {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += c;
        }
    }
}

std::string unescape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits after it is kept as it is, so "100%" stays "100%".
        int high = (text[i] == '%' && i + 2 < text.size()) ? hexDigit(text[i + 1]) : -1;
        int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            result += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::optional<RegistryValue> parseData(std::string_view type, std::string_view data) {
    // Exactly eight hex digits are required, which always fit 32 bits: "0000002a" gives 42.
    if (type == "dword") {
        if (data.size() != 8)
            return std::nullopt;
        uint32_t number = 0;
        for (char c : data) {
            int digit = hexDigit(c);
            if (digit < 0)
                return std::nullopt;
            number = number * 16 + static_cast<uint32_t>(digit);
        }
        return RegistryValue::makeNumber(number);
    }
    if (type == "sz")
        return RegistryValue::makeText(unescape(data));
    // Odd-length or non-hex data, and any unknown type below, give no value, and parse drops the
    // line.
    if (type == "hex") {
        if (data.size() % 2 != 0)
            return std::nullopt;
        std::string bytes;
        for (size_t i = 0; i < data.size(); i += 2) {
            int high = hexDigit(data[i]), low = hexDigit(data[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes += static_cast<char>(high * 16 + low);
        }
        return RegistryValue::makeBytes(bytes);
    }
    return std::nullopt;
}

} // namespace

void RegistryHive::parse(std::string_view text) {
    // Parsing replaces the whole contents.
    keys_.clear();
    std::string current;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is taken whole.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Removing a trailing CR lets files with CRLF line ends parse the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Value lines belong to the last header above them; values before any header go to the key
        // with the empty path.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = canonicalPath(unescape(line.substr(1, line.size() - 2)));
            ensureKey(current);
            continue;
        }
        // Format escapes '=' in names, so the first '=' ends the name, and the first ':' after it
        // ends the type.
        size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view rest = line.substr(equals + 1);
        size_t colon = rest.find(':');
        if (colon == std::string_view::npos)
            continue;
        if (auto value = parseData(rest.substr(0, colon), rest.substr(colon + 1)))
            writeValue(current, unescape(line.substr(0, equals)), *value);
    }
}

std::string RegistryHive::format() const {
    std::string out(kHeader);
    out += '\n';
    // Map order puts a key before the keys below it, because a prefix sorts first.
    for (const auto& [folded, key] : keys_) {
        out += '[';
        appendEscaped(out, key.path);
        out += "]\n";
        for (const NamedValue& v : key.values) {
            appendEscaped(out, v.name);
            switch (v.value.type) {
            case RegistryType::Number: {
                char digits[16];
                // Eight lower-case hex digits, as parseData reads them back; the buffer holds them
                // plus the terminator.
                std::snprintf(digits, sizeof digits, "%08x", v.value.number);
                out += "=dword:";
                out += digits;
                break;
            }
            case RegistryType::Text:
                out += "=sz:";
                // Text is escaped like names so that unescape in parse restores it.
                appendEscaped(out, v.value.data);
                break;
            case RegistryType::Bytes: {
                static const char hex[] = "0123456789abcdef";
                out += "=hex:";
                for (char c : v.value.data) {
                    auto byte = static_cast<unsigned char>(c);
                    out += hex[byte >> 4];
                    out += hex[byte & 15];
                }
                break;
            }
            }
            out += '\n';
        }
    }
    return out;
}

RegistryHive::Key* RegistryHive::findKey(std::string_view path) {
    // Lookup by the folded canonical path lets "A\B\" find the key stored as "a\b".
    auto it = keys_.find(fold(canonicalPath(path)));
    return it == keys_.end() ? nullptr : &it->second;
}

const RegistryHive::Key* RegistryHive::findKey(std::string_view path) const {
    auto it = keys_.find(fold(canonicalPath(path)));
    return it == keys_.end() ? nullptr : &it->second;
}

RegistryHive::Key& RegistryHive::ensureKey(std::string_view path) {
    std::string canonical = canonicalPath(path);
    // Every key above the new one exists too, as after RegCreateKeyEx.
    for (size_t end = canonical.find('\\'); end != std::string::npos;
         end = canonical.find('\\', end + 1)) {
        std::string prefix = canonical.substr(0, end);
        keys_.try_emplace(fold(prefix), Key{prefix, {}});
    }
    return keys_.try_emplace(fold(canonical), Key{canonical, {}}).first->second;
}

void RegistryHive::createKey(std::string_view path) {
    ensureKey(path);
}

bool RegistryHive::keyExists(std::string_view path) const {
    // The root path counts as existing even when no key is stored for it.
    return canonicalPath(path).empty() || findKey(path) != nullptr;
}

bool RegistryHive::deleteKey(std::string_view path) {
    std::string folded = fold(canonicalPath(path));
    // The root cannot be deleted.
    if (folded.empty())
        return false;
    auto first = keys_.find(folded);
    if (first == keys_.end())
        return false;
    keys_.erase(first);
    // Keys below share the prefix "path\" and so sit together in the map
    // (not necessarily right after the key itself: "a b" sorts before "a\x").
    std::string below = folded + '\\';
    auto last = keys_.lower_bound(below);
    // erase returns the next entry, so the loop stops at the first key outside the prefix.
    while (last != keys_.end() && last->first.starts_with(below))
        last = keys_.erase(last);
    return true;
}

std::optional<RegistryValue> RegistryHive::readValue(std::string_view path,
                                                     std::string_view name) const {
    const Key* key = findKey(path);
    if (!key)
        return std::nullopt;
    // The first stored name that matches without case wins.
    for (const NamedValue& v : key->values)
        if (sameName(v.name, name))
            return v.value;
    return std::nullopt;
}

void RegistryHive::writeValue(std::string_view path, std::string_view name,
                              const RegistryValue& value) {
    Key& key = ensureKey(path);
    // A matching value keeps its stored name and takes the new value; a new name is appended at
    // the end.
    for (NamedValue& v : key.values) {
        if (sameName(v.name, name)) {
            v.value = value;
            return;
        }
    }
    key.values.push_back({std::string(name), value});
}

bool RegistryHive::deleteValue(std::string_view path, std::string_view name) {
    Key* key = findKey(path);
    if (!key)
        return false;
    auto it = std::find_if(key->values.begin(), key->values.end(),
                           [&](const NamedValue& v) { return sameName(v.name, name); });
    if (it == key->values.end())
        return false;
    key->values.erase(it);
    return true;
}

std::vector<std::string> RegistryHive::valueNames(std::string_view path) const {
    std::vector<std::string> names;
    if (const Key* key = findKey(path))
        for (const NamedValue& v : key->values)
            names.push_back(v.name);
    return names;
}

std::vector<std::string> RegistryHive::subkeyNames(std::string_view path) const {
    std::string folded = fold(canonicalPath(path));
    // For the root the prefix is empty, so every key is a candidate.
    std::string below = folded.empty() ? std::string() : folded + '\\';
    std::vector<std::string> names;
    for (auto it = keys_.lower_bound(below); it != keys_.end(); ++it) {
        if (!it->first.starts_with(below))
            break;
        // Skips a key equal to the prefix (the empty-path key when listing the root) and keys more
        // than one level down: under "a\" it lists "a\b" but not "a\b\c".
        if (it->first.size() == below.size() ||
            it->first.find('\\', below.size()) != std::string::npos)
            continue;
        // Folding keeps the length, so cutting the stored path at the prefix length gives the
        // child's name in its original spelling.
        names.push_back(it->second.path.substr(below.size()));
    }
    return names;
}

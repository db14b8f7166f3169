// The keys and values of one registry root, in memory, with the text form
// they are kept in on disk.
//
// Key paths are the names of the keys from the root down, joined by
// backslashes ("Software\Halvarn Technologies\Qorvane\3.0"); key and value
// names compare without regard to ASCII case, as the registry always has,
// and keep the spelling they were created with.
//
// The file is line based and readable:
//
//   QorvaneRegistry 1
//   [Software\Halvarn Technologies\Qorvane\3.0]
//   EnableLogging=dword:00000001
//   Greeting=sz:Hello%0Aworld
//   Blob=hex:00ff10
//
// Names and texts carry bytes below 0x20, from 0x7F up, and the characters
// "%", "[", "]" and "=" as "%XX". Lines that do not parse are skipped, so a
// damaged line costs that line only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RegistryType { Number, Text, Bytes };

// A typed value: a 32-bit number, a text, or raw bytes.
struct RegistryValue {
    RegistryType type = RegistryType::Number;
    uint32_t number = 0; // for Number
    std::string data;    // for Text and Bytes

    static RegistryValue makeNumber(uint32_t number) { return {RegistryType::Number, number, {}}; }
    static RegistryValue makeText(std::string_view text) {
        return {RegistryType::Text, 0, std::string(text)};
    }
    static RegistryValue makeBytes(std::string_view bytes) {
        return {RegistryType::Bytes, 0, std::string(bytes)};
    }
    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

class RegistryHive {
public:
    // Replaces the contents with the keys read from `text`.
    void parse(std::string_view text);
    std::string format() const;

    // Creates the key and every missing key above it. An empty path is the
    // root, which always exists.
    void createKey(std::string_view path);
    bool keyExists(std::string_view path) const;
    // Removes the key with every key below it; false when it did not exist.
    bool deleteKey(std::string_view path);

    std::optional<RegistryValue> readValue(std::string_view path, std::string_view name) const;
    // Creates the key when needed; replaces a value of the same name.
    void writeValue(std::string_view path, std::string_view name, const RegistryValue& value);
    bool deleteValue(std::string_view path, std::string_view name);

    // Names of the key's values in the order they were first written.
    std::vector<std::string> valueNames(std::string_view path) const;
    // Names of the keys directly below the key, in case-insensitive order.
    std::vector<std::string> subkeyNames(std::string_view path) const;

private:
    struct NamedValue {
        std::string name;
        RegistryValue value;
    };
    struct Key {
        std::string path; // as first created
        std::vector<NamedValue> values;
    };

    // Keys by their folded path (ASCII lower case, single separators).
    std::map<std::string, Key> keys_;

    Key* findKey(std::string_view path);
    const Key* findKey(std::string_view path) const;
    Key& ensureKey(std::string_view path);
};

// StringX: the byte string used for names, paths and texts throughout.
//
// Texts are 8-bit bytes in the system's code page; nothing here knows about
// encodings and every comparison is by bytes. StringX is a value type with the
// small-buffer behaviour of std::string underneath: short names stay inline,
// longer texts live on the heap.
//
//   StringX path("C:\\p\\a.cpp");
//   path += ".bak";                 // "C:\\p\\a.cpp.bak"
//   path.view().ends_with(".bak")   // true
//
// CompactStringX is the one-pointer form used where many strings sit in
// memory at once (XML names and values): the empty text costs nothing beyond
// the pointer, every other text is one heap block holding its length and bytes.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class StringX {
public:
    StringX() = default;
    StringX(const char* text) : s_(text ? text : "") {}
    StringX(const char* data, size_t length) : s_(data, length) {}
    StringX(std::string_view text) : s_(text) {}
    StringX(std::string text) : s_(std::move(text)) {}

    const char* c_str() const { return s_.c_str(); }
    const char* data() const { return s_.data(); }
    char* data() { return s_.data(); }
    size_t length() const { return s_.size(); }
    size_t size() const { return s_.size(); }
    bool empty() const { return s_.empty(); }
    char operator[](size_t i) const { return s_[i]; }
    char& operator[](size_t i) { return s_[i]; }
    char back() const { return s_.back(); }

    std::string_view view() const { return s_; }
    operator std::string_view() const { return s_; }
    const std::string& str() const { return s_; }
    std::string& str() { return s_; }

    void clear() { s_.clear(); }
    void resize(size_t n) { s_.resize(n); }
    void reserve(size_t n) { s_.reserve(n); }
    StringX& assign(std::string_view text) {
        // Through clear and append, not std::string::assign: GCC 12 at -O3
        // reports an impossible overlap inside assign's replace path (and
        // -Werror stops the build). A text taken from this very string is
        // copied first, as append would read what clear overwrote.
        const auto at = reinterpret_cast<uintptr_t>(text.data());
        const auto own = reinterpret_cast<uintptr_t>(s_.data());
        if (at >= own && at <= own + s_.size()) {
            s_ = std::string(text);
            return *this;
        }
        s_.clear();
        s_.append(text);
        return *this;
    }
    StringX& append(std::string_view text) {
        s_.append(text);
        return *this;
    }
    StringX& append(const char* data, size_t n) {
        s_.append(data, n);
        return *this;
    }
    StringX& operator+=(std::string_view text) { return append(text); }
    StringX& operator+=(const char* text) { return append(std::string_view(text ? text : "")); }
    StringX& operator+=(const StringX& text) { return append(text.view()); }
    StringX& operator+=(char c) {
        s_.push_back(c);
        return *this;
    }
    StringX substr(size_t pos, size_t n = std::string::npos) const {
        return StringX(s_.substr(pos, n));
    }

    // Byte-wise comparison; negative, zero or positive as memcmp.
    int compare(std::string_view other) const { return std::string_view(s_).compare(other); }

    friend bool operator==(const StringX& a, const StringX& b) { return a.s_ == b.s_; }
    friend bool operator==(const StringX& a, std::string_view b) {
        return std::string_view(a.s_) == b;
    }
    friend bool operator==(const StringX& a, const char* b) { return std::string_view(a.s_) == b; }
    friend bool operator==(const StringX& a, const std::string& b) { return a.s_ == b; }
    friend std::strong_ordering operator<=>(const StringX& a, const StringX& b) {
        int c = a.s_.compare(b.s_);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
    friend StringX operator+(const StringX& a, std::string_view b) {
        StringX r(a);
        r.append(b);
        return r;
    }
    friend StringX operator+(const StringX& a, const StringX& b) { return a + b.view(); }
    friend StringX operator+(const StringX& a, const char* b) { return a + std::string_view(b); }
    friend StringX operator+(std::string_view a, const StringX& b) {
        StringX r(a);
        r.append(b.view());
        return r;
    }
    friend StringX operator+(const char* a, const StringX& b) { return std::string_view(a) + b; }

private:
    std::string s_;
};

template <> struct std::hash<StringX> {
    size_t operator()(const StringX& s) const noexcept {
        return std::hash<std::string_view>()(s.view());
    }
};

class CompactStringX {
public:
    CompactStringX() = default;
    CompactStringX(std::string_view text) { assign(text); }
    CompactStringX(const CompactStringX& other) { assign(other.view()); }
    CompactStringX(CompactStringX&&) noexcept = default;
    CompactStringX& operator=(const CompactStringX& other) {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    CompactStringX& operator=(CompactStringX&&) noexcept = default;
    CompactStringX& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    void assign(std::string_view text) {
        if (text.empty()) {
            block_.reset();
            return;
        }
        auto block = std::make_unique<char[]>(sizeof(uint32_t) + text.size() + 1);
        uint32_t n = static_cast<uint32_t>(text.size());
        std::memcpy(block.get(), &n, sizeof n);
        std::memcpy(block.get() + sizeof n, text.data(), text.size());
        block[sizeof n + text.size()] = '\0';
        block_ = std::move(block);
    }
    void clear() { block_.reset(); }

    size_t length() const {
        if (!block_)
            return 0;
        uint32_t n;
        std::memcpy(&n, block_.get(), sizeof n);
        return n;
    }
    bool empty() const { return !block_; }
    // Always NUL-terminated; the empty text is a static "".
    const char* c_str() const { return block_ ? block_.get() + sizeof(uint32_t) : ""; }
    std::string_view view() const { return {c_str(), length()}; }
    operator std::string_view() const { return view(); }
    StringX toStringX() const { return StringX(view()); }

    friend bool operator==(const CompactStringX& a, const CompactStringX& b) {
        return a.view() == b.view();
    }
    friend bool operator==(const CompactStringX& a, std::string_view b) { return a.view() == b; }

private:
    // Null for the empty text; otherwise [uint32 length][bytes][NUL].
    std::unique_ptr<char[]> block_;
};
static_assert(sizeof(CompactStringX) == 8);

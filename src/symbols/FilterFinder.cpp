/*
 * Parses filter text and tests names against it. setText splits the text at "/", "\" and ";" into
 * FilterFinderParts, and each part's constructor splits at word breaks and turns every word into a
 * SubStringRecord through normaliseWord and QualifiedNameSplit::split. A part matches when its
 * anchored first word begins the name and every other word begins at a word start from
 * GlobalIndexSubstringFilter_SmartSubStrings. In qualified mode, the word's scopes must also be
 * found among the candidate's scopes. Comparisons fold only ASCII a-z.
 */
#include "symbols/FilterFinder.h"

#include "symbols/GlobalIndexSubstringFilter.h"
#include "symbols/model/EncodedText.h"

namespace {

using EncodedText::kScopeSeparator;

char fold(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// `text` holds `word` at `at`, ignoring ASCII case.
bool equalsAt(std::string_view text, size_t at, std::string_view word) {
    // Bounds are checked first, so a word reaching past the end of `text` is a mismatch rather
    // than an out-of-range read.
    if (at > text.size() || text.size() - at < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (fold(text[at + i]) != fold(word[i]))
            return false;
    return true;
}

bool containsFolded(std::string_view text, std::string_view word) {
    if (word.size() > text.size())
        return false;
    for (size_t at = 0; at + word.size() <= text.size(); ++at)
        if (equalsAt(text, at, word))
            return true;
    return false;
}

bool needsNormalising(std::string_view text) {
    // True exactly when normaliseWord would change the text, so match can skip the copy otherwise.
    return text.find_first_of(":.") != std::string_view::npos ||
           (!text.empty() && text.back() == ' ');
}

bool isWordBreak(char c) {
    return c == ' ' || c == '*' || c == '?';
}

// Walks the candidate's parts, consuming the word's parts in order where a
// candidate part contains them; a global word may skip no candidate part.
bool qualifiedTest(const QualifiedNameSplit& word, const QualifiedNameSplit& candidate) {
    size_t w = 0;
    for (const StringX& part : candidate.parts) {
        // Example: word CFoo::Bar (parts CFoo, Bar) against NS, CFooImpl, BarX: NS is skipped,
        // CFooImpl takes CFoo and BarX takes Bar, so it passes; the global ::CFoo::Bar fails at
        // NS.
        if (w == word.parts.size())
            break;
        if (containsFolded(part, word.parts[w]))
            ++w;
        else if (word.global)
            return false;
    }
    return w == word.parts.size();
}

} // namespace

QualifiedNameSplit QualifiedNameSplit::split(std::string_view normalised) {
    QualifiedNameSplit s;
    // Example: the normalised ::CFoo::Bar gives global true, parts CFoo and Bar, name Bar and
    // outer CFoo; empty pieces between separators are dropped.
    s.global = !normalised.empty() && normalised.front() == kScopeSeparator;
    size_t start = 0;
    while (start <= normalised.size()) {
        size_t end = normalised.find(kScopeSeparator, start);
        if (end == std::string_view::npos)
            end = normalised.size();
        if (end > start)
            s.parts.emplace_back(normalised.substr(start, end - start));
        // When end is the size, this moves start past it, ending the loop after the last piece.
        start = end + 1;
    }
    if (!s.parts.empty()) {
        s.name = s.parts.back();
        for (size_t i = 0; i + 1 < s.parts.size(); ++i) {
            if (i > 0)
                s.outer += kScopeSeparator;
            s.outer += s.parts[i];
        }
    }
    return s;
}

StringX FilterFinder::normaliseWord(std::string_view word) {
    // Example: a::b.c: loses its trailing colon, then "::" and each single ":" or "." become one
    // separator, giving a, b and c joined by separators.
    while (!word.empty() && (word.back() == ':' || word.back() == '.' || word.back() == ' '))
        word.remove_suffix(1);
    StringX out;
    out.reserve(word.size());
    for (size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c == ':' && i + 1 < word.size() && word[i + 1] == ':') {
            out += kScopeSeparator;
            ++i;
        } else if (c == ':' || c == '.') {
            out += kScopeSeparator;
        } else {
            out += c;
        }
    }
    return out;
}

FilterFinderPart::FilterFinderPart(std::string_view text, char separator)
    : anchored(text.empty() || !isWordBreak(text.front())), partText(text), separator(separator) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isWordBreak(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !isWordBreak(text[i]))
            ++i;
        // Reached only at the end of the text after trailing breaks, where the loop then ends.
        if (i == start)
            continue;
        std::string_view word = text.substr(start, i - start);
        StringX normal = FilterFinder::normaliseWord(word);
        SubStringRecord record;
        if (normal.view() == word) {
            record.searchText = normal;
        } else if (normal.view().find(kScopeSeparator) != std::string_view::npos) {
            record.typedText = StringX(word);
            record.qualified = QualifiedNameSplit::split(normal);
            // Only the last scope is looked up by name; the outer scopes are checked later by
            // qualifiedTest.
            record.searchText = record.qualified->name;
        } else {
            // Normalising changed the word without leaving a separator, e.g. "Foo." becomes Foo,
            // so the typed form is kept for plain mode.
            record.typedText = StringX(word);
            record.searchText = normal;
        }
        words.push_back(std::move(record));
    }
}

bool FilterFinderPart::match(std::string_view text, int mode) const {
    const bool qualifiedMode = mode == FilterMatchMode::Qualified;
    // Qualified names read from a table rarely hold ":" or "." or end in a
    // blank, so most candidates are matched as they are, without a copy.
    StringX normal;
    std::string_view normalView = text;
    if (qualifiedMode && needsNormalising(text)) {
        normal = FilterFinder::normaliseWord(text);
        normalView = normal.view();
    }
    std::optional<QualifiedNameSplit> candidateSplit;
    std::string_view candidate = normalView;
    // The candidate is the part after the last separator, or the whole text when there is none.
    size_t last = candidate.rfind(kScopeSeparator);
    if (last != std::string_view::npos)
        candidate = candidate.substr(last + 1);
    // A name has word starts exactly when it is not empty (position 0).
    if (candidate.empty())
        return false;
    // The anchored first word is tested against the whole text in plain mode.
    std::string_view prefixTarget = qualifiedMode ? candidate : text;
    // Word starts are found only when a word needs them: most names of a
    // long list already fail at an anchored first word.
    bool split = false;
    for (size_t w = 0; w < words.size(); ++w) {
        const SubStringRecord& word = words[w];
        std::string_view W =
            (word.typedText && !qualifiedMode) ? word.typedText->view() : word.searchText.view();
        bool ok = false;
        if (w == 0 && anchored) {
            ok = equalsAt(prefixTarget, 0, W);
        } else {
            if (!split) {
                // Filled at most once per call into the mutable member, which is reused from call
                // to call.
                GlobalIndexSubstringFilter_SmartSubStrings::split(candidate, positions_);
                split = true;
            }
            for (int p : positions_)
                if (equalsAt(candidate, static_cast<size_t>(p), W)) {
                    ok = true;
                    break;
                }
        }
        if (ok && qualifiedMode && word.qualified) {
            // The candidate's full split is built only when a qualified word reaches this test.
            if (!candidateSplit)
                candidateSplit = QualifiedNameSplit::split(normalView);
            ok = qualifiedTest(*word.qualified, *candidateSplit);
        }
        if (!ok)
            return false;
    }
    return true;
}

void FilterFinder::setText(std::string_view text) {
    text_.assign(text);
    parts_.clear();
    char separator = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Example: a/b;c gives parts a (separator 0), b ('/') and c (';'). A trailing separator
        // adds no empty part; a leading one gives an empty first part.
        size_t end = text.find_first_of("/\\;", start);
        if (end == std::string_view::npos)
            end = text.size();
        parts_.emplace_back(text.substr(start, end - start), separator);
        if (end < text.size())
            separator = text[end];
        start = end + 1;
    }
}

bool FilterFinder::match(std::string_view text, int mode) const {
    if (parts_.empty())
        return true;
    if (parts_.size() == 1)
        return parts_[0].match(text, mode);
    return false;
}

std::string_view FilterFinder::firstSearchText() const {
    if (parts_.empty() || parts_[0].words.empty())
        return {};
    // The view points into parts_ and stays valid only until the next setText.
    return parts_[0].words[0].searchText.view();
}

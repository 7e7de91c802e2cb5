/*
 * Builds the lookup sets of a word list while reading it: each kept line is cut at white space,
 * split at the slash, decoded and expanded at once by the suffix rules of its flags. Later queries
 * are plain hash lookups and need no affix table. Only order_ keeps the order of the file; the
 * hash containers have none to rely on.
 */
#include "Lexicon.hpp"

#include <stdexcept>

#include "Text.hpp"

namespace vermo::dictbuild {

void Lexicon::addEntry(const std::u32string& word, const std::u32string& flags,
                       const AffixTable& affixes) {
    auto [it, inserted] = flags_.try_emplace(word);
    if (inserted)
        order_.push_back(word);
    for (char32_t flag : flags) {
        if (it->second.find(flag) == std::u32string::npos)
            it->second.push_back(flag);
    }
    forms_.insert(word);
    // Only the flags of this call are expanded: those of an earlier listing made their forms then.
    for (char32_t flag : flags) {
        for (const SuffixRule& rule : affixes.rulesOf(flag)) {
            if (!rule.appliesTo(word))
                continue;
            std::u32string form = rule.applyTo(word);
            // A rule that gives back the stem itself must not mark it as derived, or
            // isFormOfAnotherStem would hold because of the stem's own rule.
            if (form != word)
                derived_.insert(form);
            forms_.insert(std::move(form));
        }
    }
}

bool Lexicon::isEntry(const std::u32string& word) const {
    return flags_.contains(word);
}

const std::u32string& Lexicon::flagsOf(const std::u32string& word) const {
    static const std::u32string none;
    const auto it = flags_.find(word);
    return it == flags_.end() ? none : it->second;
}

bool Lexicon::hasForm(const std::u32string& word) const {
    return forms_.contains(word);
}

bool Lexicon::hasFormIgnoringYo(const std::u32string& plain) const {
    if (forms_.contains(plain))
        return true;
    std::u32string spelling = plain;
    // One е at a time becomes ё and is then put back: "елка" is tried as "ёлка", but no spelling
    // with two added ё is.
    for (char32_t& c : spelling) {
        if (c != U'е')
            continue;
        c = U'ё';
        if (forms_.contains(spelling))
            return true;
        c = U'е';
    }
    return false;
}

Lexicon readWordList(std::istream& in, const AffixTable& affixes) {
    Lexicon lexicon;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (lineNumber == 1)
            continue; // the approximate count of entries
        const std::size_t end = raw.find_first_of(" \t\r");
        if (end != std::string::npos)
            raw.resize(end);
        if (raw.empty())
            continue;
        const std::size_t slash = raw.find('/');
        const auto word = decodeUtf8(raw.substr(0, slash));
        const auto flags =
            decodeUtf8(slash == std::string::npos ? std::string() : raw.substr(slash + 1));
        // Checked before the letter filter, so bad bytes in a line that would be skipped still
        // stop the reading.
        if (!word || !flags) {
            throw std::runtime_error("line " + std::to_string(lineNumber) +
                                     " of the word list is not UTF-8");
        }
        if (!isSmallRussianWord(*word))
            continue;
        lexicon.addEntry(*word, *flags, affixes);
    }
    return lexicon;
}

} // namespace vermo::dictbuild

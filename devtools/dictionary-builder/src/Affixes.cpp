/*
 * Turns the SFX lines of an affix file into suffix rules grouped by flag, and applies those rules
 * to words. readAffixFile decodes each rule and compiles its condition into one element per letter
 * position. A rule is then tested with appliesTo, which checks the stripped ending and the
 * condition against the unchanged word, and only after that may applyTo build the new form.
 */
#include "Affixes.hpp"

#include <sstream>
#include <stdexcept>

#include "Text.hpp"

namespace vermo::dictbuild {

EndCondition::EndCondition(std::u32string_view pattern) {
    if (pattern == U".")
        return; // matches every word
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        Element element;
        if (pattern[i] == U'.') {
            element.any = true;
        } else if (pattern[i] == U'[') {
            // The search starts right after the bracket, so "[]" gives an empty set, which no
            // letter satisfies.
            const std::size_t close = pattern.find(U']', i + 1);
            if (close == std::u32string_view::npos) {
                throw std::runtime_error("unclosed [ in an affix condition");
            }
            std::size_t first = i + 1;
            if (first < close && pattern[first] == U'^') {
                element.negated = true;
                ++first;
            }
            element.letters = std::u32string(pattern.substr(first, close - first));
            i = close;
        } else {
            element.letters = std::u32string(1, pattern[i]);
        }
        elements_.push_back(std::move(element));
    }
}

bool EndCondition::matchesEndOf(std::u32string_view word) const {
    if (elements_.size() > word.size())
        return false;
    // The elements line up with the last letters: two elements against a five-letter word start at
    // index 3.
    const std::size_t start = word.size() - elements_.size();
    for (std::size_t k = 0; k < elements_.size(); ++k) {
        const Element& element = elements_[k];
        if (element.any)
            continue;
        const bool listed = element.letters.find(word[start + k]) != std::u32string::npos;
        // Rejects both a letter missing from a plain set and a letter found in a negated one.
        if (listed == element.negated)
            return false;
    }
    return true;
}

bool SuffixRule::appliesTo(std::u32string_view word) const {
    // A rule may not strip the whole word, so some of the base stays in every form. An empty strip
    // is exempt.
    if (strip.size() >= word.size() && !strip.empty())
        return false;
    if (!word.ends_with(strip))
        return false;
    return condition.matchesEndOf(word);
}

std::u32string SuffixRule::applyTo(std::u32string_view word) const {
    std::u32string result(word.substr(0, word.size() - strip.size()));
    result += add;
    return result;
}

const std::vector<SuffixRule>& AffixTable::rulesOf(char32_t flag) const {
    // Static, so the reference returned for an unknown flag stays valid after the call.
    static const std::vector<SuffixRule> none;
    const auto it = suffixes.find(flag);
    return it == suffixes.end() ? none : it->second;
}

int AffixTable::applicableRuleCount(char32_t flag, std::u32string_view word) const {
    int count = 0;
    for (const SuffixRule& rule : rulesOf(flag)) {
        if (rule.appliesTo(word))
            ++count;
    }
    return count;
}

AffixTable readAffixFile(std::istream& in) {
    AffixTable table;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        std::istringstream fields(raw);
        std::string keyword;
        if (!(fields >> keyword))
            continue;
        if (keyword == "SET") {
            std::string encoding;
            fields >> encoding;
            if (encoding != "UTF-8") {
                throw std::runtime_error("the affix file is in " + encoding +
                                         "; convert both files to UTF-8 with iconv first");
            }
        } else if (keyword == "FLAG") {
            throw std::runtime_error("multi-character flags (FLAG line) are not supported");
        } else if (keyword == "SFX") {
            std::string flagText, strip, add, condition;
            fields >> flagText >> strip >> add;
            // A header has only four fields, so reading a fifth fails; any other SFX line that
            // short is skipped too.
            if (!(fields >> condition))
                continue; // the header line of a rule group
            const auto flag = decodeUtf8(flagText);
            const auto stripText = decodeUtf8(strip == "0" ? "" : strip);
            // Whatever follows a slash is cut off before the test for "0", so "0/X" also adds
            // nothing.
            const std::string addBytes = add.substr(0, add.find('/'));
            const auto addText = decodeUtf8(addBytes == "0" ? "" : addBytes);
            const auto conditionText = decodeUtf8(condition);
            // The flag is measured after decoding, so one letter of several UTF-8 bytes still
            // counts as a single character.
            if (!flag || flag->size() != 1 || !stripText || !addText || !conditionText) {
                throw std::runtime_error("malformed SFX rule on line " +
                                         std::to_string(lineNumber));
            }
            table.suffixes[(*flag)[0]].push_back(
                SuffixRule{*stripText, *addText, EndCondition(*conditionText)});
        }
    }
    return table;
}

} // namespace vermo::dictbuild

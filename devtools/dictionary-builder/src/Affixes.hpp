// The suffix rules of a hunspell affix file (.aff): only what the Russian
// lexicon uses — single-character flags and SFX rules. PFX rules are read
// and ignored (the lexicon has none).
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace vermo::dictbuild {

// The condition of a rule: a pattern for the end of the word, made of single
// letters, '.', "[abc]" and "[^abc]".
class EndCondition {
  public:
    EndCondition() = default;
    // Throws std::runtime_error for an unclosed bracket.
    explicit EndCondition(std::u32string_view pattern);
    bool matchesEndOf(std::u32string_view word) const;

  private:
    struct Element {
        bool any = false;
        bool negated = false;
        std::u32string letters;
    };
    std::vector<Element> elements_;
};

struct SuffixRule {
    std::u32string strip; // removed from the end of the base ("" for 0)
    std::u32string add;   // appended after the strip ("" for 0)
    EndCondition condition;

    bool appliesTo(std::u32string_view word) const;
    // Only meaningful when appliesTo(word).
    std::u32string applyTo(std::u32string_view word) const;
};

struct AffixTable {
    std::map<char32_t, std::vector<SuffixRule>> suffixes;

    const std::vector<SuffixRule>& rulesOf(char32_t flag) const;
    // Number of rules of the flag that apply to the word.
    int applicableRuleCount(char32_t flag, std::u32string_view word) const;
};

// Reads an affix file. Throws std::runtime_error when the file declares an
// encoding other than UTF-8, uses multi-character flags, or is malformed.
AffixTable readAffixFile(std::istream& in);

} // namespace vermo::dictbuild

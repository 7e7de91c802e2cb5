// vermo-build-dictionary: writes the source dictionary of the game from the
// Russian hunspell lexicon, using a thesaurus and an English-Russian
// dictionary as evidence of which diminutive-looking words have a meaning of
// their own.
//
//   vermo-build-dictionary ru_RU.dic ru_RU.aff th_ru_RU_v2.dat mueller7.txt
//                          Istok.vm0 [--explain words.txt]
//
// --explain writes every chosen word (UTF-8) with the rule that took it, and
// every word left out with the rule that dropped it.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "Affixes.hpp"
#include "Exclusions.hpp"
#include "Lexicon.hpp"
#include "NounClasses.hpp"
#include "NounSelection.hpp"
#include "SourceDictionary.hpp"
#include "Text.hpp"

using namespace vermo::dictbuild;

namespace {

int usage() {
    std::cerr << "usage: vermo-build-dictionary ru_RU.dic ru_RU.aff th_ru_RU_v2.dat"
                 " mueller7.txt Istok.vm0 [--explain words.txt]\n";
    // Exit code 2 means a wrong command line; failures during the build return 1.
    return 2;
}

// The UTF-8 spelling of a word of Windows-1251 capitals.
std::string readable(const std::string& capitals) {
    // Undoes the byte encoding by offset, as both alphabets run А..Я without gaps: 0xDF - 0xC0 =
    // 31 gives Я. It holds only for bytes 0xC0..0xDF, and a folded ё stays Е.
    std::u32string text;
    for (char c : capitals)
        text.push_back(U'А' + (static_cast<unsigned char>(c) - 0xC0));
    return encodeUtf8(text);
}

} // namespace

int main(int argc, char** argv) {
    // The program name and five paths make 6 arguments, the option with its path 8. argv[6] is
    // read only once argc is known to be 8.
    if (argc != 6 && !(argc == 8 && std::strcmp(argv[6], "--explain") == 0))
        return usage();
    const std::string dicPath = argv[1], affPath = argv[2], thesaurusPath = argv[3],
                      translationsPath = argv[4], outPath = argv[5];
    // The readers throw on malformed input, which ends in the handler below with exit code 1. The
    // output file is opened only after the inputs are read and the words chosen, so bad input
    // leaves an earlier dictionary untouched.
    try {
        std::ifstream aff(affPath);
        if (!aff) {
            std::cerr << "cannot open " << affPath << ": " << std::strerror(errno) << "\n";
            return 1;
        }
        // Must precede the word list, because readWordList needs the affix rules.
        const AffixTable affixes = readAffixFile(aff);
        std::ifstream dic(dicPath);
        if (!dic) {
            std::cerr << "cannot open " << dicPath << ": " << std::strerror(errno) << "\n";
            return 1;
        }
        const Lexicon lexicon = readWordList(dic, affixes);
        const NounChoice choice = chooseNouns(lexicon, affixes);
        for (const std::u32string& missing : choice.missingExtras) {
            std::cerr << "note: the lexicon does not list " << encodeUtf8(missing) << "\n";
        }
        // Both sources have to be read before refineNouns and chooseMoreNouns, which weigh the
        // nouns against this evidence.
        UsageEvidence evidence;
        for (const auto& [path, isThesaurus] :
             {std::pair{thesaurusPath, true}, std::pair{translationsPath, false}}) {
            std::ifstream in(path);
            if (!in) {
                std::cerr << "cannot open " << path << ": " << std::strerror(errno) << "\n";
                return 1;
            }
            if (isThesaurus)
                evidence.readThesaurus(in);
            else
                evidence.readTranslations(in);
        }
        Refinement refined = refineNouns(choice.nouns, lexicon, evidence);
        MoreNouns more = chooseMoreNouns(lexicon, evidence, refined.kept);
        for (const std::u32string& missing : more.missing) {
            std::cerr << "note: the lexicon does not list " << encodeUtf8(missing) << "\n";
        }
        // Joins the refusals of both stages, so that the explanation and the totals below cover
        // them together.
        refined.dropped.insert(refined.dropped.end(), more.refused.begin(), more.refused.end());

        std::vector<std::string> candidates;
        std::map<std::string, std::string> reasons; // first rule per final spelling
        std::map<std::string, int> addedByRule;
        // The kept lexicon nouns go first, so their reason wins when both lists lead to the same
        // spelling.
        for (const std::vector<ChosenNoun>* nouns : {&refined.kept, &more.nouns}) {
            for (const ChosenNoun& noun : *nouns) {
                if (auto letters = toGameLetters(noun.word)) {
                    candidates.push_back(*letters);
                    // try_emplace leaves an existing reason alone and reports whether the spelling
                    // was new. An added noun is therefore counted only if no earlier noun had its
                    // spelling. The count is taken before dictionaryWords filters, so it can
                    // include words that never reach the file.
                    if (reasons.try_emplace(*letters, noun.reason).second && nouns == &more.nouns)
                        ++addedByRule[noun.reason];
                }
            }
        }
        const std::vector<std::string> words = dictionaryWords(candidates);

        const std::string records = encodeRecords(words, kFillerSeed);
        // Binary mode matters: the length byte of a word of 10 letters is 0x0A, which text mode on
        // Windows would expand to two bytes.
        std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
        out.write(records.data(), static_cast<std::streamsize>(records.size()));
        // Closing flushes the buffer, so a late write error, such as a full disk, shows in the
        // check that follows.
        out.close();
        if (!out) {
            std::cerr << "cannot write " << outPath << ": " << std::strerror(errno) << "\n";
            return 1;
        }
        if (argc == 8) {
            std::ofstream explain(argv[7]);
            for (const std::string& word : words) {
                // The lookup finds an entry for each word, since words is a subset of the
                // candidates, which were recorded together with their reasons.
                explain << readable(word) << '\t' << reasons[word] << '\n';
            }
            for (const DroppedNoun& noun : refined.dropped) {
                explain << encodeUtf8(noun.word) << "\tdropped: " << noun.reason << '\n';
            }
            if (!explain) {
                std::cerr << "cannot write " << argv[5] << "\n";
                return 1;
            }
        }

        const auto counts = countByLength(words);
        for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
            std::cout << "length " << length << ": " << counts[length] << "\n";
        }
        std::cout << "total: " << words.size() << "\n";
        for (const auto& [rule, count] : addedByRule)
            std::cout << "added, " << rule << ": " << count << "\n";
        std::map<std::string, int> droppedByRule;
        // Groups reasons by the text before " of " or ", ", whichever comes first, so the base
        // word does not split a rule into many lines: "diminutive or augmentative of вещь (-ица)"
        // counts as "diminutive or augmentative". A missing separator gives npos, the largest
        // value, so min picks the other one, and with neither, as in "numeral", substr keeps the
        // whole reason.
        for (const DroppedNoun& noun : refined.dropped)
            ++droppedByRule[noun.reason.substr(
                0, noun.reason.find_first_of(",(") == std::string::npos
                       ? noun.reason.find(" of ")
                       : std::min(noun.reason.find(" of "), noun.reason.find(", ")))];
        for (const auto& [rule, count] : droppedByRule)
            std::cout << "dropped, " << rule << ": " << count << "\n";
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

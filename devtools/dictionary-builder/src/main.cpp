// vermo-build-dictionary: writes the source dictionary of the game from the
// Russian hunspell lexicon.
//
//   vermo-build-dictionary ru_RU.dic ru_RU.aff Istok.vm0 [--explain words.txt]
//
// --explain writes every chosen word (UTF-8) with the rule that took it.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "Affixes.hpp"
#include "Lexicon.hpp"
#include "NounSelection.hpp"
#include "SourceDictionary.hpp"
#include "Text.hpp"

using namespace vermo::dictbuild;

namespace {

int usage() {
    std::cerr << "usage: vermo-build-dictionary ru_RU.dic ru_RU.aff Istok.vm0"
                 " [--explain words.txt]\n";
    return 2;
}

// The UTF-8 spelling of a word of Windows-1251 capitals.
std::string readable(const std::string& capitals) {
    std::u32string text;
    for (char c : capitals)
        text.push_back(U'А' + (static_cast<unsigned char>(c) - 0xC0));
    return encodeUtf8(text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::strcmp(argv[4], "--explain") == 0))
        return usage();
    const std::string dicPath = argv[1], affPath = argv[2], outPath = argv[3];
    try {
        std::ifstream aff(affPath);
        if (!aff) {
            std::cerr << "cannot open " << affPath << ": " << std::strerror(errno) << "\n";
            return 1;
        }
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

        std::vector<std::string> candidates;
        std::map<std::string, std::string> reasons; // first rule per final spelling
        for (const ChosenNoun& noun : choice.nouns) {
            if (auto letters = toGameLetters(noun.word)) {
                candidates.push_back(*letters);
                reasons.try_emplace(*letters, noun.reason);
            }
        }
        const std::vector<std::string> words = dictionaryWords(candidates);

        const std::string records = encodeRecords(words, kFillerSeed);
        std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
        out.write(records.data(), static_cast<std::streamsize>(records.size()));
        out.close();
        if (!out) {
            std::cerr << "cannot write " << outPath << ": " << std::strerror(errno) << "\n";
            return 1;
        }
        if (argc == 6) {
            std::ofstream explain(argv[5]);
            for (const std::string& word : words) {
                explain << readable(word) << '\t' << reasons[word] << '\n';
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
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

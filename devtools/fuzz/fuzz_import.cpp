// fuzz_import: any bytes as the user's word list: the encoding guess, the lines and the check
// of each line.
#include "wordstore/WordImport.h"

#include "wordstore/WordTables.h"

#include <cstdlib>

// Runs the lines of the input through the import checks under three encodings, gathers the
// accepted words and sorts them, aborting on a leftover line break or a word of a bad length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    // When the guess is Windows1251 or Utf8, that encoding is tried twice, so the sort can also
    // meet duplicates.
    for (vermo::TextEncoding encoding :
         {vermo::DetectTextEncoding(bytes), vermo::TextEncoding::Windows1251,
          vermo::TextEncoding::Utf8}) {
        vermo::ForEachImportLine(bytes, encoding, [&](std::string_view line) {
            if (line.find_first_of("\r\n") != std::string_view::npos)
                std::abort();
            vermo::LineVerdict verdict = vermo::CheckImportLine(line);
            (void)vermo::ImportErrorEnding(verdict);
            if (verdict == vermo::LineVerdict::Word) {
                std::string word = vermo::NormaliseImportWord(line);
                // The limits apply to the normalised word, the form that is kept.
                if (word.size() < vermo::kMinWordLength || word.size() > vermo::kMaxWordLength)
                    std::abort();
                words.push_back(std::move(word));
            }
        });
    }
    vermo::SortWordArray(words);
    return 0;
}

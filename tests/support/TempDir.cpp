// TempDir: directories under the system's temporary folder.
#include "support/TempDir.h"

#include "platform/Cp1251.h"
#include "wordstore/WordTables.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace vermo::testing {

// Gives a test its own directory and the helpers that build and read byte-exact fixtures in it.
// Sources hold words as UTF-8, and cp() turns them into Windows-1251 before they reach a file.
// dictionaryBytes() and wordsOf() are therefore not exact opposites: the first takes UTF-8, while
// the second returns decoded words that are compared with cp() results.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vermo-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable string.
    char* made = mkdtemp(pattern.data());
    if (!made)
        throw std::runtime_error("cannot create a temporary directory");
    m_path = made;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the test program.
    std::filesystem::remove_all(m_path, ignored);
}

void TempDir::write(std::string_view name, const Bytes& bytes) const {
    std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes TempDir::read(std::string_view name) const {
    // A missing file reads as empty bytes, so an empty result does not show that the file exists.
    std::ifstream in(m_path / name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void TempDir::seedShippedFiles() const {
    for (const auto& entry : std::filesystem::directory_iterator(VERMO_DATA_DIR)) {
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), m_path / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

std::string cp(std::string_view utf8) {
    return utf8ToCp1251Lossy(utf8);
}

Cp1251Word cpWord(std::string_view utf8) {
    return Cp1251Word(cp(utf8));
}

Bytes dictionaryBytes(std::initializer_list<std::string_view> words) {
    Bytes bytes;
    for (std::string_view w : words) {
        WordRecord record = WordRecord::make(cp(w), {});
        bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
    }
    return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<std::string> wordsOf(const Bytes& file) {
    std::vector<std::string> words;
    // A torn piece at the end is skipped, and the decoder is never pointed at less than a whole
    // record.
    for (std::size_t at = 0; at + kWordRecordSize <= file.size(); at += kWordRecordSize)
        words.push_back(decodeWordRecord(file.data() + at));
    return words;
}

} // namespace vermo::testing

// TempDir: a fresh working directory for one test, removed afterwards.
#pragma once

#include "platform/Cp1251Word.h"
#include "platform/RecordFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vermo::testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

    void write(std::string_view name, const Bytes& bytes) const;
    Bytes read(std::string_view name) const;
    // Copies the shipped files of data/ into the directory.
    void seedShippedFiles() const;

  private:
    std::filesystem::path m_path;
};

// Windows-1251 bytes of a UTF-8 literal, for building fixtures.
std::string cp(std::string_view utf8);
// The same as a word.
Cp1251Word cpWord(std::string_view utf8);
// The bytes of a dictionary file holding these words (UTF-8), with zero filler.
Bytes dictionaryBytes(std::initializer_list<std::string_view> words);
// The parts one after another.
Bytes concat(std::initializer_list<Bytes> parts);
// The words of a dictionary file's whole records, in file order (empty for a bad record).
std::vector<std::string> wordsOf(const Bytes& file);

} // namespace vermo::testing

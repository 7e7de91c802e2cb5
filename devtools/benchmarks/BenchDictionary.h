// BenchDictionary: a large made-up dictionary for the benchmarks, written in the dictionary
// file format; never shipped.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vermo::bench {

// `count` distinct words of 3..14 capital letters (Windows-1251) built from Russian-like
// syllables, lengths spread like a real dictionary's, in alphabetical order. The same count
// gives the same words on every machine.
std::vector<std::string> makeBenchWords(int count);

// Writes makeBenchWords(count) as a dictionary file and returns its path.
std::filesystem::path writeBenchDictionary(const std::filesystem::path& file, int count);

// A fresh directory under the system's temporary folder (empty path when it cannot be made),
// removed with everything in it by the destructor.
class BenchDirectory {
  public:
    BenchDirectory();
    ~BenchDirectory();
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

// Fills `directory` with the shipped files as the program finds them after its first start:
// the source dictionary (words 0) or a made-up one of `words` words in its place, and the
// working dictionary a copy of it. False when a file cannot be copied or written.
bool seedWorkingDirectory(const std::filesystem::path& directory, int words);

} // namespace vermo::bench

// WordExport: the user's own words — those of "UserSpik.bd" that "Istok.vm0" does not account
// for — written to the text file "New.txt".
#pragma once

#include "platform/FileChange.h"
#include "platform/RecordFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vermo {

class Host;
struct Runtime;

inline const char* const kExportCaption = "Выбрать новые слова";

// The words of the working records (Windows-1251), in their order, that the source records do
// not account for. A source record accounts for one working record: the first one not yet
// accounted for with the same length byte and the same stored letters (filler not compared). A
// working record that is no valid word (a damaged length or letter) is never written. The host
// (when given) pumps events and moves the progress every 4096 source records and at the last;
// its stopRequested is asked after every pump and, once true, the result is left unfinished.
std::vector<std::string> NewWordsOf(const Bytes& source, const Bytes& working,
                                    Host* host = nullptr);

struct ExportResult {
    IoStatus status; // a failure carries the system's reason; "New.txt" is then as it was
    int count = 0;   // the lines written
    bool stopped = false;
};

// Reads both dictionaries whole and replaces "New.txt" (Windows-1251, CR LF) with the user's
// words, one a line. The progress indicator runs over the source records and is hidden at the
// end; nothing is written when the host asks to stop.
ExportResult ExportNewWords(const Runtime& runtime);

// The whole seconds between two readings of MillisecondsOfDay, rounded half to even; a pair
// that spans midnight counts across it.
long long ElapsedWholeSeconds(std::int32_t t0, std::int32_t t1);

// The closing message of the export.
std::string ExportDoneText(long long seconds, int count, const std::filesystem::path& file);

} // namespace vermo

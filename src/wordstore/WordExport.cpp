// WordExport: a hash count of the source records in place of the pairwise comparison; the
// first working records of each word are the ones accounted for, as a scan would mark them.
#include "wordstore/WordExport.h"

#include "platform/FileChange.h"
#include "platform/Host.h"
#include "platform/Rounding.h"
#include "platform/Runtime.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace vermo {

namespace {

// The length byte and the stored letters of a record; a length above 14 compares all 14.
std::string_view recordKey(const unsigned char* p) {
    std::size_t length = std::min<std::size_t>(p[0], kMaxWordLength);
    // The view starts at the raw length byte, so damaged records with lengths 15 and 20 get
    // different keys even when their 14 letters agree. It borrows the record's memory and holds
    // good only while the Bytes it came from stay in place.
    return {reinterpret_cast<const char*>(p), 1 + length};
}

constexpr std::int32_t kMillisecondsPerDay = 86400000;

} // namespace

// Works as a multiset: the first loop counts the source keys, the second spends those counts in
// working order. With a word twice in the source and three times in the working records, its count
// goes 2, 1, 0 and the third copy is returned.
std::vector<std::string> NewWordsOf(const Bytes& source, const Bytes& working, Host* host) {
    const std::size_t sourceCount = recordCount(source);
    const std::size_t workingCount = recordCount(working);
    auto stopNow = [&] {
        if (!host)
            return false;
        host->pumpEvents();
        return host->stopRequested();
    };

    std::unordered_map<std::string_view, int> unaccounted;
    unaccounted.reserve(sourceCount);
    for (std::size_t r = 0; r < sourceCount; ++r) {
        // An empty result here looks the same as no new words, so the caller has to ask
        // stopRequested itself.
        if (stopNow())
            return {};
        if (host)
            host->setProgress(static_cast<int>(r + 1));
        ++unaccounted[recordKey(recordAt(source, r))];
    }

    std::vector<std::string> words;
    for (std::size_t r = 0; r < workingCount; ++r) {
        const unsigned char* record = recordAt(working, r);
        if (record[0] == 0)
            continue;
        auto it = unaccounted.find(recordKey(record));
        // find adds no entry for an unknown key, while a spent key stays in the map with 0, hence
        // both tests.
        if (it != unaccounted.end() && it->second > 0) {
            --it->second;
            continue;
        }
        std::string word = decodeWordRecord(record);
        if (!word.empty())
            words.push_back(std::move(word));
    }
    return words;
}

ExportResult ExportNewWords(const Runtime& runtime) {
    ExportResult result;
    Host& host = runtime.host;
    ReadResult source = readWholeFile(runtime.file(kSourceDictionary));
    if (!source.status) {
        result.status = source.status;
        return result;
    }
    // Once the indicator is shown, every return below has to hide it first.
    host.showProgress(static_cast<int>(recordCount(source.bytes)), 0);
    ReadResult working = readWholeFile(runtime.file(kWorkingDictionary));
    if (!working.status) {
        host.hideProgress();
        result.status = working.status;
        return result;
    }
    std::vector<std::string> words = NewWordsOf(source.bytes, working.bytes, &host);
    // Must come before the file change: a stopped comparison gives an empty list, which would
    // replace the export file with an empty one.
    if (host.stopRequested()) {
        host.hideProgress();
        result.stopped = true;
        return result;
    }
    Bytes text;
    for (const std::string& word : words) {
        text.insert(text.end(), word.begin(), word.end());
        text.push_back('\r');
        text.push_back('\n');
    }
    result.status =
        changeFiles(runtime.directory, {FileEdit::replace(kExportFile, std::move(text))});
    if (result.status)
        result.count = static_cast<int>(words.size());
    host.hideProgress();
    return result;
}

long long ElapsedWholeSeconds(std::int32_t t0, std::int32_t t1) {
    // From 86399000 to 1500 the difference is -86397500; a day added makes it 2500 ms, and 2.5
    // seconds round to 2.
    long long ms = static_cast<long long>(t1) - t0;
    if (ms < 0)
        ms += kMillisecondsPerDay;
    return nearestEven(static_cast<double>(ms) / 1000.0);
}

std::string ExportDoneText(long long seconds, int count, const std::filesystem::path& file) {
    return "Спасибо за большое терпение.\rПрождать " + std::to_string(seconds) +
           " секунд не каждый сможет\rради каких-то " + std::to_string(count) +
           " новых слов.\rФайл \"" + kExportFile + "\" с новыми словами готов.\r" + file.string();
}

} // namespace vermo

// WordExport: a hash count of the source records in place of the pairwise comparison; the
// first working records of each word are the ones accounted for, as a scan would mark them.
// The records are first grouped by their hash's top bits, so that each group's counting table
// stays in the cache and the time grows no faster than the dictionary.
#include "wordstore/WordExport.h"

#include "platform/FileChange.h"
#include "platform/Host.h"
#include "platform/Rounding.h"
#include "platform/Runtime.h"
#include "wordstore/RecordKey.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vermo {

namespace {

constexpr std::int32_t kMillisecondsPerDay = 86400000;
// Source records between two moves of the progress and hand-overs of events.
constexpr std::size_t kPumpEvery = 4096;
// About this many source records share one partition: its counting table stays in the cache.
constexpr std::size_t kRecordsPerPartition = 2048;

// A record's key with its place in the file.
struct KeyedRecord {
    RecordKey key;
    std::uint32_t record = 0;
};

// The keys of every record grouped by partition (the top bits of their hash), each group in
// file order: starts[p] .. starts[p + 1] in `keys`. Two passes over the file in its order;
// the host, when given, pumps events and moves the progress during the first, and the
// partitioning stops (`stopped`) when it asks to.
struct Partitions {
    std::vector<KeyedRecord> keys;
    std::vector<std::uint32_t> starts;
    bool stopped = false;
};

Partitions partition(const Bytes& records, int bits, Host* host) {
    const std::size_t count = recordCount(records);
    const std::size_t partitions = std::size_t{1} << bits;
    auto partitionOf = [bits](const RecordKey& key) {
        return bits == 0 ? std::size_t{0} : static_cast<std::size_t>(hashOf(key) >> (64 - bits));
    };
    Partitions out;
    out.starts.assign(partitions + 1, 0);
    for (std::size_t r = 0; r < count; ++r) {
        if (host && (r % kPumpEvery == 0 || r + 1 == count)) {
            host->pumpEvents();
            if (host->stopRequested()) {
                out.stopped = true;
                return out;
            }
            host->setProgress(static_cast<int>(r + 1));
        }
        ++out.starts[partitionOf(recordKeyOf(recordAt(records, r))) + 1];
    }
    for (std::size_t p = 1; p <= partitions; ++p)
        out.starts[p] += out.starts[p - 1];
    out.keys.resize(count);
    std::vector<std::uint32_t> next(out.starts.begin(), out.starts.end() - 1);
    for (std::size_t r = 0; r < count; ++r) {
        const RecordKey key = recordKeyOf(recordAt(records, r));
        out.keys[next[partitionOf(key)]++] = {key, static_cast<std::uint32_t>(r)};
    }
    return out;
}

} // namespace

std::vector<std::string> NewWordsOf(const Bytes& source, const Bytes& working, Host* host) {
    const std::size_t sourceCount = recordCount(source);
    const std::size_t workingCount = recordCount(working);
    int bits = 0;
    while ((std::size_t{1} << bits) * kRecordsPerPartition < sourceCount && bits < 20)
        ++bits;
    const Partitions sourceParts = partition(source, bits, host);
    if (sourceParts.stopped)
        return {};
    const Partitions workingParts = partition(working, bits, nullptr);

    // A source record accounts for the first working record of its key not yet accounted for.
    std::vector<unsigned char> accounted(workingCount, 0);
    for (std::size_t p = 0; p + 1 < sourceParts.starts.size(); ++p) {
        const std::uint32_t begin = sourceParts.starts[p], end = sourceParts.starts[p + 1];
        if (begin == end)
            continue;
        // How many source records of each key are still unaccounted for.
        RecordKeyTable unaccounted(end - begin);
        for (std::uint32_t i = begin; i < end; ++i)
            ++unaccounted[sourceParts.keys[i].key];
        for (std::uint32_t i = workingParts.starts[p]; i < workingParts.starts[p + 1]; ++i) {
            std::uint32_t* left = unaccounted.find(workingParts.keys[i].key);
            if (left && *left > 0) {
                --*left;
                accounted[workingParts.keys[i].record] = 1;
            }
        }
    }

    std::vector<std::string> words;
    for (std::size_t r = 0; r < workingCount; ++r) {
        const unsigned char* record = recordAt(working, r);
        if (record[0] == 0 || accounted[r])
            continue;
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

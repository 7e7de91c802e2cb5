// fuzz_control_list: any bytes as "Kontrol.bd" (or the pending file "V1") and its table rows.
#include "tools/WordControl.h"
#include "wordstore/ControlList.h"

#include <cstdlib>

// Decodes the input once, then aborts if the record count, a table row built from the records or a
// record's round trip breaks its rule.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<vermo::ControlRecord> records =
        vermo::decodeControlRecords(vermo::Bytes(data, data + size));
    // The division rounds down, so a trailing partial record must add nothing.
    if (records.size() != size / vermo::kControlRecordSize)
        std::abort();
    for (bool added : {false, true})
        for (const vermo::ControlRow& row : vermo::controlRows(records, added))
            if (row.word.size() > vermo::kControlWordLetters ||
                vermo::controlDateText(row.day).empty())
                std::abort();
    for (const vermo::ControlRecord& record : records) {
        // Compares decoded records, not raw input, so bytes that decoding ignores cannot fail
        // here.
        vermo::ControlRecord again = vermo::ControlRecord::decode(record.encode().data());
        if (again != record)
            std::abort();
    }
    return 0;
}

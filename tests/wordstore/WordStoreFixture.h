// WordStoreFixture: a working directory, a scripted host, a fixed clock and a seeded generator
// for the tests of the dictionary edits, the judgement and the profanity filter.
#pragma once

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "platform/Runtime.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "wordstore/WordTables.h"

#include <gtest/gtest.h>

namespace vermo::testing {

class WordStoreFixture : public ::testing::Test {
  protected:
    WordStoreFixture() {
        clock.set({2024, 3, 15, 12, 30, 0, 0});
        clock.setStepPerReadingMs(10);
    }
    ~WordStoreFixture() override { setWriteFaultForTesting({}); }

    Bytes dictionary() const { return dir.read(kWorkingDictionary); }
    bool exists(std::string_view name) const { return fileExists(dir / name); }
    void failWritesTo(std::string name) {
        setWriteFaultForTesting(
            [name](const std::filesystem::path& file) { return file.filename() == name; });
    }
    std::int32_t today() const { return DayNumber(2024, 3, 15); }

    TempDir dir;
    FakeHost host;
    FixedClock clock;
    Random random{12345};
    Runtime runtime{host, clock, random, dir.path()};
};

} // namespace vermo::testing

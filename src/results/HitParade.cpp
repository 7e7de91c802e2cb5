// HitParade: "HitParad.Rez", the entry of a clean win and the contents of the hit parade page.
#include "results/HitParade.h"

#include "platform/Bytes.h"
#include "platform/Cp1251.h"
#include "platform/DateTime.h"
#include "platform/FileChange.h"
#include "platform/Host.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cerrno>

namespace vermo {

namespace {

// Offsets into the 24 stored bytes of an entry. The name takes bytes 1 to 14 and byte 15 is the
// filler, so both numbers start on a multiple of four. Files already on disk are read by these
// values.
constexpr std::size_t kNameLengthAt = 0;
constexpr std::size_t kNameAt = 1;
constexpr std::size_t kDateAt = 16;
constexpr std::size_t kSecondsAt = 20;

} // namespace

// The array starts zeroed, so whatever the copy does not reach stays 0: a three-letter name sets
// byte 0 to 3 and bytes 1 to 3, and leaves 4 to 15 at zero. The cut counts bytes, which equals
// characters only because the name is already in Windows-1251.
HitEntry HitEntry::make(const std::string& nameCp1251, std::int32_t date, std::int32_t seconds) {
    HitEntry e;
    std::size_t n = std::min<std::size_t>(nameCp1251.size(), kHitNameMax);
    e.bytes[kNameLengthAt] = static_cast<unsigned char>(n);
    std::copy(nameCp1251.begin(), nameCp1251.begin() + static_cast<std::ptrdiff_t>(n),
              e.bytes.begin() + kNameAt);
    putInt32LE(e.bytes.data() + kDateAt, date);
    putInt32LE(e.bytes.data() + kSecondsAt, seconds);
    return e;
}

// The length byte comes from the file and may hold anything up to 255. Without the limit a value
// of 200 would read on through the filler, the date and the seconds and past the end of the entry.
std::string HitEntry::name() const {
    std::size_t n = std::min<std::size_t>(bytes[kNameLengthAt], kHitNameMax);
    return std::string(reinterpret_cast<const char*>(bytes.data() + kNameAt), n);
}

std::string HitEntry::nameUtf8() const {
    // A length byte larger than the name reaches the zero filler: the name ends there.
    std::string stored = name();
    // With no zero byte in the name, find gives npos, the largest size_t, so min keeps the full
    // length.
    stored.resize(std::min(stored.size(), stored.find('\0')));
    return cp1251ToUtf8(stored);
}
std::int32_t HitEntry::date() const {
    return getInt32LE(bytes.data() + kDateAt);
}
std::int32_t HitEntry::seconds() const {
    return getInt32LE(bytes.data() + kSecondsAt);
}

// The entries go out in array order, which is the file's order; decode relies on the same order to
// put them back.
Bytes HitTable::encode() const {
    Bytes out;
    out.reserve(kHitTableSize);
    for (const HitEntry& e : entries)
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    return out;
}

// The size check comes first because the loop copies without further checks: entry 49, the last,
// takes bytes 1176 to 1199. The contents are not judged here; an odd name length or date is dealt
// with when the entry is shown.
std::optional<HitTable> HitTable::decode(const Bytes& bytes) {
    if (bytes.size() < kHitTableSize)
        return std::nullopt;
    HitTable t;
    for (std::size_t i = 0; i < t.entries.size(); ++i)
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(i * kHitEntrySize),
                  bytes.begin() + static_cast<std::ptrdiff_t>((i + 1) * kHitEntrySize),
                  t.entries[i].bytes.begin());
    return t;
}

// Times rise with the place, 2100 at place 1 to 3000 at place 10, which is the order placeForTime
// and insertResult depend on. The name is 11 characters plus one digit, 12 bytes in all, so make
// does not cut it.
HitTable DefaultHitTable(std::int32_t today) {
    HitTable t;
    const std::string mister = utf8ToCp1251Lossy("Мистер Икс ");
    for (Level level : kAllLevels)
        for (int j = 1; j <= kHitPlaces; ++j)
            t.at(level, j) = HitEntry::make(mister + static_cast<char>('0' + GameLevelOf(level)),
                                            today - j, 2000 + 100 * j);
    return t;
}

// Rows stand in GameLevel order and are picked by GameLevel - 1, so GameLevel 1 gives displayed
// level 5. Each suffix ends with the bracket that the heading in HitParadeViewOf opens.
const HitLevelInfo& hitLevelInfo(Level level) {
    static const HitLevelInfo levels[kHitLevels] = {
        {5, "очень сложный).", 0x0039FBFF}, {4, "сложный).", 0x0039FBF0},
        {3, "средний).", 0x0039FBE1},       {2, "легкий).", 0x0039FBD2},
        {1, "самый легкий).", 0x0039FBC3},
    };
    return levels[GameLevelOf(level) - 1];
}

HitReadResult ReadHitTable(const std::filesystem::path& directory) {
    HitReadResult result;
    std::filesystem::path file = directory / kHitParadeFile;
    ReadResult read = readFileStart(file, kHitTableSize);
    if (!read.status) {
        result.status = read.status;
        std::error_code ec;
        // A file counts as missing only when the check itself succeeded and found nothing. If the
        // check fails, missing stays false, and LoadOrCreateHitTable will not put a default table
        // in the place of a file that may exist.
        result.missing = !std::filesystem::exists(file, ec) && !ec;
        return result;
    }
    result.table = HitTable::decode(read.bytes);
    if (!result.table) {
        // The read itself succeeded, so the failure has to be entered by hand: callers show
        // status.error whenever there is no table. The flag lets EnterHitParade tell this case
        // from a failed read.
        result.tooShort = true;
        result.status.ok = false;
        result.status.error = "\"" + std::string(kHitParadeFile) + "\": файл поврежден (короче " +
                              std::to_string(kHitTableSize) + " байт)";
    }
    return result;
}

IoStatus WriteHitTable(const std::filesystem::path& directory, const HitTable& table) {
    return changeFiles(directory, {FileEdit::replace(kHitParadeFile, table.encode())});
}

std::optional<HitTable> LoadOrCreateHitTable(const Runtime& rt) {
    HitReadResult read = ReadHitTable(rt.directory);
    if (read.table)
        return read.table;
    if (!read.missing) {
        rt.host.showError(read.status.error);
        return std::nullopt;
    }
    HitTable fresh = DefaultHitTable(TodayDayNumber(rt.clock));
    // The defaults are returned only once they are on the disk, so the page never shows a table
    // that EnterHitParade could not read back.
    if (IoStatus written = WriteHitTable(rt.directory, fresh); !written) {
        rt.host.showError(written.error);
        return std::nullopt;
    }
    return fresh;
}

HitParadeView HitParadeViewOf(const HitTable& table, Level level, const HitParadeState& state,
                              int gameSeconds) {
    const HitLevelInfo& info = hitLevelInfo(level);
    HitParadeView view;
    for (int place = 1; place <= kHitPlaces; ++place) {
        const HitEntry& e = table.at(level, place);
        auto& row = view.cells[static_cast<std::size_t>(place - 1)];
        // Places are padded to three characters so that the digits line up: two spaces before 9,
        // one before 10.
        row[0] = (place < 10 ? "  " : " ") + std::to_string(place);
        row[1] = std::to_string(e.seconds()) + " с.";
        row[2] = e.nameUtf8();
        // The day number comes from the file, so it is checked before conversion; a bad one spoils
        // only the date cell, and the row's place, time and name still appear.
        if (SaneDayNumber(e.date())) {
            DateParts d = DayNumberToDate(e.date());
            row[3] = std::to_string(d.day) + " " + MonthName(true, d.month) + " " +
                     std::to_string(d.year) + " г.";
        } else {
            row[3] = kDamagedDateText;
        }
    }
    view.trackBarPosition = GameLevelOf(level);
    view.heading =
        "Лучшая десятка. " + std::to_string(info.displayedLevel) + "-й уровень (" + info.suffix;
    view.gridColour = info.colour;
    view.currentRow = 1;
    view.currentColumn = 1;
    // HitPlace alone is not enough: without the level comparison an entry at place 3 of one level
    // would mark place 3 in every level's table. Rows count from 0, so place 3 marks row 2.
    if (state.HitPlace >= 1 && state.HitPlace <= kHitPlaces && state.hitLevel == level) {
        view.rowRoles[static_cast<std::size_t>(state.HitPlace - 1)] = HitCellRole::NewEntry;
        view.currentRow = state.HitPlace - 1;
        if (gameSeconds >= 0 && gameSeconds <= 4)
            view.currentColumn = gameSeconds;
    }
    return view;
}

// Showing the page can write to the disk, since a missing file is created on the way.
std::optional<HitParadeView> ShowHitParade(Level level, const Runtime& rt,
                                           const HitParadeState& state, int gameSeconds) {
    std::optional<HitTable> table = LoadOrCreateHitTable(rt);
    if (!table)
        return std::nullopt;
    return HitParadeViewOf(*table, level, state, gameSeconds);
}

// Needs the level's times sorted fastest first, as the climb stops at the first entry that is not
// slower. Against the default table 2550 passes 2900, 2800, 2700 and 2600, stops at 2500 and takes
// place 6. A tie ranks below the older result, so equalling place 10 gives nullopt.
std::optional<int> placeForTime(const HitTable& table, Level level, std::int32_t seconds) {
    if (seconds >= table.at(level, kHitPlaces).seconds())
        return std::nullopt;
    int place = kHitPlaces;
    while (place > 1 && seconds < table.at(level, place - 1).seconds())
        --place;
    return place;
}

// Place 10 is lost whatever the new time is, so callers ask placeForTime first. Each swap moves a
// slower entry down one place; the comparison is as strict as in placeForTime, so both give the
// same place.
int insertResult(HitTable& table, Level level, const HitEntry& entry) {
    table.at(level, kHitPlaces) = entry;
    int place = kHitPlaces;
    while (place > 1 && table.at(level, place).seconds() < table.at(level, place - 1).seconds()) {
        std::swap(table.at(level, place), table.at(level, place - 1));
        --place;
    }
    return place;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per character: "ИМЯ" is
// six bytes and gives 3.
std::size_t utf8Length(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string storedHitName(const std::string& answer) {
    // Cut after the 14th character, never inside one.
    std::size_t chars = 0;
    // This stops only on the first byte of a fifteenth character, so 16 Cyrillic letters are cut
    // at byte 28. Each kept character then becomes one Windows-1251 byte, and make has nothing
    // left to cut.
    std::size_t end = 0;
    while (end < answer.size()) {
        if ((static_cast<unsigned char>(answer[end]) & 0xC0) != 0x80) {
            if (chars == static_cast<std::size_t>(kHitNameMax))
                break;
            ++chars;
        }
        ++end;
    }
    return utf8ToCp1251Lossy(answer.substr(0, end));
}

HitEntryResult EnterHitParade(Level level, std::int32_t gameSeconds, HitParadeState& state,
                              const Runtime& rt) {
    HitReadResult read = ReadHitTable(rt.directory);
    // A missing file ends up here too: unlike the page, this path creates no default table.
    if (!read.table && !read.tooShort) {
        rt.host.showMessage("Беда с файлом",
                            "Файл результатов поврежден.\rНадо перезапустить программу.");
        rt.host.endProgram();
        return HitEntryResult::FileTrouble;
    }
    if (!read.table) {
        rt.host.showError(read.status.error);
        return HitEntryResult::ReadFailed;
    }
    HitTable table = *read.table;

    // Checked before the name is asked, so a player who does not qualify is not troubled for one.
    if (!placeForTime(table, level, gameSeconds)) {
        rt.host.showMessage("Увы, слабенький результат",
                            "Ваш результат невысок, так что Вы\rне вошли даже в десятку "
                            "сильнейших.");
        return HitEntryResult::NotInTopTen;
    }

    std::string answer;
    // An answer without a value counts as "ИМЯ", whose three characters end the loop. Length is
    // taken in characters: "Ян" is four bytes but two characters, so it is asked again.
    do {
        std::optional<std::string> typed =
            rt.host.askText("Вы вошли в Хит Парад", "Сохраним для истории ВАШЕ ИМЯ", "ИМЯ");
        answer = typed.value_or("ИМЯ");
    } while (utf8Length(answer) < 3);

    int place = insertResult(
        table, level, HitEntry::make(storedHitName(answer), TodayDayNumber(rt.clock), gameSeconds));
    if (IoStatus written = WriteHitTable(rt.directory, table); !written) {
        rt.host.showError(written.error);
        return HitEntryResult::WriteFailed;
    }
    // Set only after the write succeeded, so the page never marks an entry that is not in the
    // file.
    state.HitPlace = place;
    state.hitLevel = level;
    return HitEntryResult::Entered;
}

// The tenth time is the one to beat: placeForTime accepts only results below it.
std::string LevelLeadersText(const HitTable& table, Level level) {
    const HitEntry& first = table.at(level, 1);
    const HitEntry& tenth = table.at(level, kHitPlaces);
    return "1 место: " + std::to_string(first.seconds()) + " с. [" + first.nameUtf8() + "]...." +
           "10 место:" + std::to_string(tenth.seconds()) + " с. [" + tenth.nameUtf8() + "]";
}

// Uses ReadHitTable directly, so a missing file is reported as an error and not created.
std::optional<std::string> ShowLevelLeaders(Level level, const Runtime& rt) {
    HitReadResult read = ReadHitTable(rt.directory);
    if (!read.table) {
        rt.host.showError(read.status.error);
        return std::nullopt;
    }
    return LevelLeadersText(*read.table, level);
}

// The inverse of trackBarPosition in HitParadeViewOf; the cast relies on the values of Level being
// the GameLevel numbers. Position 0 gives 1, and 9 gives 5.
Level TrackBar1ChangeLevel(int position) {
    return static_cast<Level>(std::clamp(position, 1, kHitLevels));
}

} // namespace vermo

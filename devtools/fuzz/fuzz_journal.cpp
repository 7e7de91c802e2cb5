// fuzz_journal: any bytes as "Vermo.jrn", met by the real start-up recovery in a scratch
// directory that holds the program's files, a shipped file, a file of the user's and links
// to a directory outside it. Whatever the journal says, nothing outside changes, nothing but
// the program's own files is created or removed, and a refused journal changes nothing.
//
// The input: one byte of set-up bits (see plant below; bit 0 seals the journal with a right
// checksum, so that the fuzzer reaches the checks past it), then the journal's bytes.
#include "platform/FileChange.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using vermo::Bytes;

namespace {

// What a directory holds: the bytes of a file, "->target" for a link, "<dir>" for a folder.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshotOf(const fs::path& dir) {
    Snapshot files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            files[name] = "->" + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            files[name] = "<dir>";
        else {
            Bytes bytes = vermo::readWholeFile(entry.path()).bytes;
            files[name] = std::string(bytes.begin(), bytes.end());
        }
    }
    return files;
}

void write(const fs::path& file, std::string_view text) {
    if (!vermo::replaceFileAtomically(file, Bytes(text.begin(), text.end())))
        std::abort();
}

struct Scratch {
    fs::path root, work, outside;
    Scratch() {
        // A memory file system where there is one: the flushes of every run then cost nothing.
        std::error_code ec;
        fs::path base = "/dev/shm";
        if (!fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
            base = fs::temp_directory_path();
        std::string pattern = (base / "vermo-fuzz-journal-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        work = root / "work";
        outside = root / "outside";
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// The journal's checksum, as the program seals it (FNV-1a over everything before it).
void seal(Bytes& journal) {
    if (journal.size() < 8)
        return;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i + 8 < journal.size(); ++i) {
        hash ^= journal[i];
        hash *= 0x100000001b3ull;
    }
    for (int i = 0; i < 8; ++i)
        journal[journal.size() - 8 + i] = static_cast<unsigned char>(hash >> (8 * i));
}

void plant(const Scratch& s, std::uint8_t bits) {
    fs::remove_all(s.work);
    fs::remove_all(s.outside);
    fs::create_directories(s.work);
    fs::create_directories(s.outside);
    write(s.outside / "victim", "outside");
    write(s.work / vermo::kWorkingDictionary, "dictionary");
    write(s.work / vermo::kControlList, "control");
    write(s.work / vermo::kSettingsFile, "settings");
    write(s.work / "Istok.vm0", "shipped");
    write(s.work / "notes.txt", "the user's");
    fs::create_symlink(s.outside / "victim", s.work / "outside-link");
    if (bits & 0x02)
        fs::create_symlink(s.outside / "victim", s.work / vermo::kDictionaryTemp);
    if (bits & 0x04)
        fs::create_symlink(s.outside / "created", s.work / "Prop.b01.tmp");
    if (bits & 0x08)
        fs::create_directory(s.work / vermo::kPendingFile);
    if (bits & 0x10) {
        fs::remove(s.work / vermo::kControlList);
        fs::create_symlink(s.outside / "victim", s.work / vermo::kControlList);
    }
    if (bits & 0x20)
        fs::create_symlink(s.outside / "created", s.work / "Vermo.jrn.tmp");
    if (bits & 0x40)
        fs::create_symlink(s.outside / "victim", s.work / vermo::kHitParadeFile);
}

bool isProgramFile(const std::string& name) {
    return vermo::changeableFile(name) != nullptr;
}

bool isTemporary(const std::string& name) {
    for (const std::string& temporary : vermo::TemporaryNames())
        if (name == temporary)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    if (size == 0)
        return 0;
    const std::uint8_t bits = data[0];
    Bytes journal(data + 1, data + size);
    if (bits & 0x01)
        seal(journal);

    plant(scratch, bits);
    Snapshot before = snapshotOf(scratch.work);
    const Snapshot outsideBefore = snapshotOf(scratch.outside);
    if (!vermo::replaceFileAtomically(scratch.work / vermo::kChangeJournal, journal))
        std::abort();

    const vermo::Recovery recovery = vermo::recoverFileChanges(scratch.work);
    Snapshot after = snapshotOf(scratch.work);

    // Nothing outside, and only the program's own files inside.
    if (snapshotOf(scratch.outside) != outsideBefore)
        std::abort();
    if (!recovery.status)
        std::abort(); // every journal here is either applicable or refused
    if (after.count(vermo::kChangeJournal) || after.count("Vermo.jrn.tmp"))
        std::abort();
    std::set<std::string> names;
    for (const Snapshot* files : {&before, &after})
        for (const auto& entry : *files)
            names.insert(entry.first);
    for (const std::string& name : names) {
        const auto was = before.find(name), is = after.find(name);
        const bool same = was != before.end() && is != after.end() && was->second == is->second;
        if (same || isProgramFile(name) || name == vermo::kRefusedJournal)
            continue;
        if (isTemporary(name) && is == after.end())
            continue; // a leftover removed
        std::abort();
    }

    const vermo::DecodedJournal decoded = vermo::decodeJournal(journal);
    if (!recovery.refusal.empty()) {
        // Refused: set aside whole, every other file as it was (leftovers gone).
        if (after[vermo::kRefusedJournal] != std::string(journal.begin(), journal.end()))
            std::abort();
        for (const Snapshot* files : {&before, &after})
            for (auto it = files->begin(); it != files->end(); ++it) {
                if (isTemporary(it->first) || it->first == vermo::kRefusedJournal)
                    continue;
                const Snapshot& other = files == &before ? after : before;
                auto there = other.find(it->first);
                if (there == other.end() || there->second != it->second)
                    std::abort();
            }
        return 0;
    }
    // Accepted: only a journal that passes its check on its own, and every entry applied.
    if (!decoded.refusal.empty() || after.count(vermo::kRefusedJournal))
        std::abort();
    for (const vermo::ChangeableFile& file : vermo::ChangeableFiles()) {
        bool named = false;
        for (const vermo::JournalEntry& entry : decoded.entries)
            named = named || entry.file == &file;
        if (!named && before.count(file.name) != after.count(file.name))
            std::abort();
        if (!named && before.count(file.name) && before[file.name] != after[file.name])
            std::abort();
    }
    for (const vermo::JournalEntry& entry : decoded.entries) {
        auto is = after.find(entry.file->name);
        if (!entry.contents) {
            if (is != after.end())
                std::abort();
            continue;
        }
        if (is == after.end() ||
            vermo::entryKind(scratch.work / entry.file->name) != vermo::EntryKind::RegularFile ||
            is->second != std::string(entry.contents->begin(), entry.contents->end()))
            std::abort();
    }
    return 0;
}

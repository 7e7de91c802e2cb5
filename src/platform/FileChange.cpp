// FileChange: the journal of several-file changes, its check and replay, the start-up clean-up.
#include "platform/FileChange.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <sys/stat.h>

namespace vermo {

const std::vector<ChangeableFile>& ChangeableFiles() {
    static const std::vector<ChangeableFile> files = {
        {kWorkingDictionary, kDictionaryTemp},
        {kControlList, kControlTemp},
        {kPendingFile, "V1.tmp"},
        {kHitParadeFile, "HitParad.Rez.tmp"},
        {kSettingsFile, "Prop.b01.tmp"},
        {kExportFile, "New.txt.tmp"},
        {kImportReport, "Bad.txt.tmp"},
    };
    return files;
}

const ChangeableFile* changeableFile(std::string_view name) {
    for (const ChangeableFile& file : ChangeableFiles())
        if (name == file.name)
            return &file;
    return nullptr;
}

const std::vector<std::string>& TemporaryNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ChangeableFile& file : ChangeableFiles())
            all.push_back(file.temporary);
        all.push_back(temporaryFileFor(kChangeJournal).string());
        return all;
    }();
    return names;
}

namespace {

// "VRMJRN2\n", the number of entries; per entry its kind (0 removal, 1 replacement), the
// length and bytes of its file's name, for a replacement the length and bytes of the new
// contents; at the end the FNV-1a hash of everything before it. Numbers little-endian.
constexpr std::string_view kMagic = "VRMJRN2\n";
constexpr std::size_t kMaxNameLength = 255;
constexpr const char* kTooLarge = "он больше, чем бывает журнал программы";

// XOR comes before the multiplication, which wraps modulo 2^64. Changing the order or either
// constant would make journals already on disk fail their check.
std::uint64_t fnv1a(const unsigned char* data, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Writes the lowest bytes first whatever the machine's byte order: 258 in 4 bytes becomes 2, 1, 0,
// 0. Bits above the requested width are dropped.
void putNumber(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

class Reader {
  public:
    Reader(const Bytes& bytes, std::size_t end) : m_bytes(bytes), m_end(end) {}
    bool number(std::uint64_t& value, int bytes) {
        if (m_end - m_at < static_cast<std::size_t>(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint64_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += static_cast<std::size_t>(bytes);
        return true;
    }
    bool span(std::uint64_t size, std::span<const unsigned char>& out) {
        if (m_end - m_at < size)
            return false;
        out = {m_bytes.data() + m_at, static_cast<std::size_t>(size)};
        m_at += static_cast<std::size_t>(size);
        return true;
    }
    bool atEnd() const { return m_at == m_end; }

  private:
    const Bytes& m_bytes;
    std::size_t m_end;
    std::size_t m_at = kMagic.size();
};

// A name from a journal, fit for a message: control characters shown as '?', a long one cut
// at a character boundary.
std::string shownName(std::span<const unsigned char> name) {
    constexpr std::size_t kShown = 40;
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = name[i];
        if (out.size() >= kShown && (c & 0xC0) != 0x80)
            return "\"" + out + "…\"";
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    return "\"" + out + "\"";
}

std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Why the directory cannot take the change: a file of it that is a link, a directory or
// another special file, where the change would replace or remove a plain file.
std::string targetRefusal(const std::filesystem::path& directory, const ChangeableFile& file) {
    switch (entryKind(directory / file.name)) {
    case EntryKind::Absent:
    case EntryKind::RegularFile:
        break;
    case EntryKind::Directory:
        return quoted(file.name) + " — папка, а не файл";
    case EntryKind::Other:
        return quoted(file.name) + " — не обычный файл";
    }
    if (entryKind(directory / file.temporary) == EntryKind::Directory)
        return quoted(file.temporary) + " — папка, а не файл";
    return {};
}

IoStatus replaceChangeable(const std::filesystem::path& directory, const ChangeableFile& file,
                           std::span<const unsigned char> contents) {
    FileReplacement replacement(directory / file.name, file.temporary);
    replacement.write(contents.data(), contents.size());
    return replacement.commit();
}

IoStatus applyEntry(const std::filesystem::path& directory, const ChangeableFile& file,
                    const std::optional<std::span<const unsigned char>>& contents) {
    if (contents)
        return replaceChangeable(directory, file, *contents);
    return removeFile(directory / file.name);
}

// A journal that failed its check goes aside, where it changes nothing and is not met again.
IoStatus setJournalAside(const std::filesystem::path& directory) {
    return renameFile(directory / kChangeJournal, directory / kRefusedJournal);
}

// Reads and checks the journal in the directory; a refusal says why.
struct CheckedJournal {
    Bytes bytes;
    DecodedJournal decoded;
    IoStatus status;
};

CheckedJournal checkJournalIn(const std::filesystem::path& directory) {
    CheckedJournal journal;
    const std::filesystem::path file = directory / kChangeJournal;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        journal.status = IoStatus::failure(file, errno);
        return journal;
    }
    if (!S_ISREG(info.st_mode)) {
        journal.decoded.refusal =
            S_ISDIR(info.st_mode) ? "это папка, а не файл" : "это не обычный файл";
        return journal;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxJournalBytes) {
        journal.decoded.refusal = kTooLarge;
        return journal;
    }
    ReadResult read = readWholeFile(file, kMaxJournalBytes);
    if (!read.status) {
        journal.status = read.status;
        return journal;
    }
    journal.bytes = std::move(read.bytes);
    journal.decoded = decodeJournal(journal.bytes);
    if (!journal.decoded.refusal.empty())
        return journal;
    for (const JournalEntry& entry : journal.decoded.entries)
        if (std::string refusal = targetRefusal(directory, *entry.file); !refusal.empty()) {
            journal.decoded.refusal = refusal;
            return journal;
        }
    return journal;
}

// Applies a journal that is still there and removes it; one that fails its check is set
// aside unapplied, and the refusal says why.
Recovery completeJournal(const std::filesystem::path& directory) {
    Recovery recovery;
    if (entryKind(directory / kChangeJournal) == EntryKind::Absent)
        return recovery;
    CheckedJournal journal = checkJournalIn(directory);
    if (!journal.status) {
        recovery.status = journal.status;
        return recovery;
    }
    if (!journal.decoded.refusal.empty()) {
        recovery.refusal = journal.decoded.refusal;
        recovery.status = setJournalAside(directory);
        return recovery;
    }
    for (const JournalEntry& entry : journal.decoded.entries)
        if (IoStatus applied = applyEntry(directory, *entry.file, entry.contents); !applied) {
            recovery.status = applied;
            return recovery;
        }
    recovery.status = removeFile(directory / kChangeJournal);
    return recovery;
}

// The change's own check, the same as a journal's: only changeable files, none twice, each
// a plain file or absent.
IoStatus checkEdits(const std::filesystem::path& directory, const std::vector<FileEdit>& edits) {
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const ChangeableFile* file = changeableFile(edits[i].name);
        bool repeated = false;
        for (std::size_t k = 0; k < i; ++k)
            repeated = repeated || edits[k].name == edits[i].name;
        if (!file || repeated)
            return IoStatus::failure(directory / edits[i].name, EINVAL);
        if (std::string refusal = targetRefusal(directory, *file); !refusal.empty())
            return IoStatus{false, refusal};
    }
    return {};
}

IoStatus applyEdit(const std::filesystem::path& directory, const FileEdit& edit) {
    std::optional<std::span<const unsigned char>> contents;
    if (edit.bytes)
        contents = std::span<const unsigned char>(*edit.bytes);
    return applyEntry(directory, *changeableFile(edit.name), contents);
}

} // namespace

FileEdit FileEdit::replace(std::string name, Bytes bytes) {
    return {std::move(name), std::move(bytes)};
}

FileEdit FileEdit::remove(std::string name) {
    return {std::move(name), std::nullopt};
}

Bytes encodeJournal(const std::vector<FileEdit>& edits) {
    Bytes out(kMagic.begin(), kMagic.end());
    putNumber(out, edits.size(), 4);
    for (const FileEdit& edit : edits) {
        out.push_back(edit.bytes ? 1 : 0);
        putNumber(out, edit.name.size(), 4);
        out.insert(out.end(), edit.name.begin(), edit.name.end());
        if (edit.bytes) {
            putNumber(out, edit.bytes->size(), 8);
            out.insert(out.end(), edit.bytes->begin(), edit.bytes->end());
        }
    }
    putNumber(out, fnv1a(out.data(), out.size()), 8);
    return out;
}

DecodedJournal decodeJournal(const Bytes& bytes) {
    DecodedJournal journal;
    auto refuse = [&](std::string why) {
        journal.entries.clear();
        journal.refusal = std::move(why);
        return journal;
    };
    if (bytes.size() > kMaxJournalBytes)
        return refuse(kTooLarge);
    if (bytes.size() < kMagic.size() + 4 + 8 ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return refuse("это не журнал программы");
    const std::size_t end = bytes.size() - 8;
    std::uint64_t stored = 0;
    for (int i = 0; i < 8; ++i)
        stored |= static_cast<std::uint64_t>(bytes[end + i]) << (8 * i);
    if (stored != fnv1a(bytes.data(), end))
        return refuse("он поврежден: не сходится контрольная сумма");

    Reader in(bytes, end);
    std::uint64_t count = 0;
    in.number(count, 4);
    if (count > ChangeableFiles().size())
        return refuse("в нем больше файлов, чем меняет программа");
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t kind = 0, nameLength = 0;
        std::span<const unsigned char> name;
        if (!in.number(kind, 1) || kind > 1 || !in.number(nameLength, 4) ||
            nameLength > kMaxNameLength || !in.span(nameLength, name))
            return refuse("он поврежден");
        const std::string_view bare(reinterpret_cast<const char*>(name.data()), name.size());
        const ChangeableFile* file = changeableFile(bare);
        if (!file)
            return refuse("в нем файл " + shownName(name) + ", а программа такой не меняет");
        for (const JournalEntry& earlier : journal.entries)
            if (earlier.file == file)
                return refuse("файл " + quoted(file->name) + " назван в нем дважды");
        JournalEntry entry{file, std::nullopt};
        if (kind == 1) {
            std::uint64_t size = 0;
            std::span<const unsigned char> contents;
            if (!in.number(size, 8) || !in.span(size, contents))
                return refuse("он поврежден");
            entry.contents = contents;
        }
        journal.entries.push_back(entry);
    }
    if (!in.atEnd())
        return refuse("он поврежден");
    return journal;
}

IoStatus changeFiles(const std::filesystem::path& directory, const std::vector<FileEdit>& edits) {
    if (Recovery earlier = completeJournal(directory); !earlier.status || !earlier.refusal.empty())
        return !earlier.status ? earlier.status
                               : IoStatus{false, quoted(kChangeJournal) + ": " + earlier.refusal +
                                                     "; он отложен как " + quoted(kRefusedJournal)};
    if (IoStatus checked = checkEdits(directory, edits); !checked)
        return checked;
    if (edits.size() == 1)
        return applyEdit(directory, edits.front());

    // The old contents, to put back if the change cannot be applied whole.
    std::vector<FileEdit> undo;
    undo.reserve(edits.size());
    for (const FileEdit& edit : edits) {
        const std::filesystem::path file = directory / edit.name;
        if (entryKind(file) == EntryKind::Absent) {
            undo.push_back(FileEdit::remove(edit.name));
            continue;
        }
        ReadResult old = readWholeFile(file);
        if (!old.status)
            return old.status;
        undo.push_back(FileEdit::replace(edit.name, std::move(old.bytes)));
    }

    const Bytes journal = encodeJournal(edits);
    // What the start-up would refuse is never written.
    if (journal.size() > kMaxJournalBytes)
        return IoStatus::failure(directory / kChangeJournal, EFBIG);
    if (IoStatus logged = replaceFileAtomically(directory / kChangeJournal, journal); !logged)
        return logged;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        IoStatus applied = applyEdit(directory, edits[i]);
        if (applied)
            continue;
        for (std::size_t k = i; k-- > 0;)
            if (!applyEdit(directory, undo[k]))
                return applied; // the journal stays: the change is completed later
        removeFile(directory / kChangeJournal);
        return applied;
    }
    return removeFile(directory / kChangeJournal);
}

Recovery recoverFileChanges(const std::filesystem::path& directory) {
    Recovery recovery = completeJournal(directory);
    if (!recovery.status)
        return recovery;
    // Only the program's own temporary names, each looked at without following a link: the
    // clean-up never touches anything but a leftover of ours. A directory of such a name stays
    // (the rewrite it blocks reports it).
    for (const std::string& name : TemporaryNames())
        removeLeftover(directory / name);
    return recovery;
}

void removeLeftover(const std::filesystem::path& file) {
    const EntryKind kind = entryKind(file);
    // One that cannot be removed does no harm: its next use removes it first.
    if (kind != EntryKind::Absent && kind != EntryKind::Directory)
        removeFile(file);
}

} // namespace vermo

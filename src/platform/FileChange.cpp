// FileChange: the journal of several-file changes, its replay and the start-up clean-up.
#include "platform/FileChange.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace vermo {

namespace {

// "VRMJRN1\n", the number of edits; per edit its kind (0 removal, 1 replacement), the lengths
// and bytes of its name and temporary name, for a replacement the length and bytes of the new
// contents; at the end the FNV-1a hash of everything before it. Numbers little-endian.
constexpr std::string_view kMagic = "VRMJRN1\n";
// Longest name, in bytes, that a journal entry may hold when it is read back.
constexpr std::size_t kMaxNameLength = 255;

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

void putText(Bytes& out, std::string_view text) {
    putNumber(out, text.size(), 4);
    out.insert(out.end(), text.begin(), text.end());
}

// A bounded cursor over the journal's entries. It starts just past the magic and stops at end,
// where the hash begins. It keeps a reference, so the bytes must outlive it, and end must not lie
// before the magic's end, or the unsigned subtractions below would wrap.
class Reader {
  public:
    Reader(const Bytes& bytes, std::size_t end) : m_bytes(bytes), m_end(end) {}
    bool number(std::uint64_t& value, int bytes) {
        // Comparing with what is left, rather than adding to the position, cannot overflow for a
        // huge stored length.
        if (m_end - m_at < static_cast<std::size_t>(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint64_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += static_cast<std::size_t>(bytes);
        return true;
    }
    // Hands out a pointer into the journal's own buffer without copying; on failure the position
    // stays where it was.
    bool span(std::uint64_t size, const unsigned char*& start) {
        if (m_end - m_at < size)
            return false;
        start = m_bytes.data() + m_at;
        m_at += static_cast<std::size_t>(size);
        return true;
    }
    bool text(std::string& out) {
        std::uint64_t size = 0;
        const unsigned char* start = nullptr;
        if (!number(size, 4) || size > kMaxNameLength || !span(size, start))
            return false;
        out.assign(reinterpret_cast<const char*>(start), static_cast<std::size_t>(size));
        return true;
    }
    bool atEnd() const { return m_at == m_end; }

  private:
    const Bytes& m_bytes;
    std::size_t m_end;
    std::size_t m_at = kMagic.size();
};

// Only a plain name in the working directory: a journal never reaches another directory.
bool isBareName(const std::string& name) {
    // The explicit length 2 puts the NUL byte into the searched set. A name with a NUL inside
    // would otherwise be cut short when passed to the system as a C string.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// Giving the same result when repeated is what lets a journal be replayed: a replacement writes
// the full contents again, and removing an absent file counts as success.
IoStatus applyEdit(const std::filesystem::path& directory, const FileEdit& edit) {
    const std::filesystem::path file = directory / edit.name;
    if (edit.bytes)
        return replaceFileAtomically(file, *edit.bytes, edit.tempName);
    if (IoStatus removed = removeFile(file); !removed)
        return removed;
    // A replacement flushes the directory itself; a removal needs this separate flush to survive a
    // power loss.
    return syncDirectory(directory);
}

// Stops at the first failure and leaves the earlier edits applied, so the caller must keep the
// journal for another attempt.
IoStatus applyAll(const std::filesystem::path& directory, const std::vector<FileEdit>& edits) {
    for (const FileEdit& edit : edits)
        if (IoStatus applied = applyEdit(directory, edit); !applied)
            return applied;
    return {};
}

IoStatus removeJournal(const std::filesystem::path& directory) {
    if (IoStatus removed = removeFile(directory / kChangeJournal); !removed)
        return removed;
    // Until the removal is flushed, a power loss could bring the journal back, and its replay
    // would overwrite newer contents.
    return syncDirectory(directory);
}

// Applies a journal that is still there and removes it. A journal that does not verify was
// never put in place whole, so it stands for no change: it is removed unapplied.
IoStatus completeJournal(const std::filesystem::path& directory) {
    const std::filesystem::path journal = directory / kChangeJournal;
    if (!fileExists(journal))
        return {};
    // A journal that cannot be read is an error, not an invalid journal: it stays in place and the
    // caller stops.
    ReadResult read = readWholeFile(journal);
    if (!read.status)
        return read.status;
    if (std::optional<std::vector<FileEdit>> edits = decodeJournal(read.bytes))
        if (IoStatus applied = applyAll(directory, *edits); !applied)
            return applied;
    return removeJournal(directory);
}

} // namespace

FileEdit FileEdit::replace(std::string name, Bytes bytes, std::string tempName) {
    return {std::move(name), std::move(bytes), std::move(tempName)};
}

// The missing contents mark a removal. Empty contents are something else: they produce a file of
// zero bytes.
FileEdit FileEdit::remove(std::string name) {
    return {std::move(name), std::nullopt, {}};
}

// A single removal of "a" takes 30 bytes: 8 of magic, 4 of count, 1 of kind, 4 + 1 for the name, 4
// for the empty temporary name and 8 of hash.
Bytes encodeJournal(const std::vector<FileEdit>& edits) {
    Bytes out(kMagic.begin(), kMagic.end());
    putNumber(out, edits.size(), 4);
    for (const FileEdit& edit : edits) {
        out.push_back(edit.bytes ? 1 : 0);
        putText(out, edit.name);
        putText(out, edit.tempName);
        if (edit.bytes) {
            putNumber(out, edit.bytes->size(), 8);
            out.insert(out.end(), edit.bytes->begin(), edit.bytes->end());
        }
    }
    // The size is taken before the hash is appended, so the hash covers the magic, the count and
    // the entries but not itself.
    putNumber(out, fnv1a(out.data(), out.size()), 8);
    return out;
}

std::optional<std::vector<FileEdit>> decodeJournal(const Bytes& bytes) {
    // The shortest journal, one with no edits, has 20 bytes. Checking the size first also keeps
    // the comparison and the subtraction below within the buffer.
    if (bytes.size() < kMagic.size() + 4 + 8 ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return std::nullopt;
    const std::size_t end = bytes.size() - 8;
    std::uint64_t stored = 0;
    for (int i = 0; i < 8; ++i)
        stored |= static_cast<std::uint64_t>(bytes[end + i]) << (8 * i);
    // The hash is compared before any entry is parsed. The bounds and name checks still follow,
    // since a matching hash says nothing about the names.
    if (stored != fnv1a(bytes.data(), end))
        return std::nullopt;

    Reader in(bytes, end);
    std::uint64_t count = 0;
    if (!in.number(count, 4))
        return std::nullopt;
    std::vector<FileEdit> edits;
    // The count is not used to reserve memory. Each round consumes at least 9 bytes or fails, so a
    // huge count ends at the end of the data.
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t kind = 0;
        FileEdit edit;
        if (!in.number(kind, 1) || kind > 1 || !in.text(edit.name) || !in.text(edit.tempName) ||
            !isBareName(edit.name) || (!edit.tempName.empty() && !isBareName(edit.tempName)))
            return std::nullopt;
        if (kind == 1) {
            std::uint64_t size = 0;
            const unsigned char* start = nullptr;
            if (!in.number(size, 8) || !in.span(size, start))
                return std::nullopt;
            edit.bytes = Bytes(start, start + size);
        }
        edits.push_back(std::move(edit));
    }
    // Bytes left over after the announced number of edits make the whole journal invalid.
    if (!in.atEnd())
        return std::nullopt;
    return edits;
}

IoStatus changeFiles(const std::filesystem::path& directory, const std::vector<FileEdit>& edits) {
    if (IoStatus earlier = completeJournal(directory); !earlier)
        return earlier;
    // One edit has no other file to agree with, so the atomic rename or the removal is enough
    // without a journal.
    if (edits.size() == 1)
        return applyEdit(directory, edits.front());

    // The old contents, to put back if the change cannot be applied whole.
    std::vector<FileEdit> undo;
    undo.reserve(edits.size());
    // Each round adds exactly one entry, so undo[k] reverses edits[k]. The old contents are read
    // before the journal is written, so a read failure here returns with none of these edits
    // begun.
    for (const FileEdit& edit : edits) {
        const std::filesystem::path file = directory / edit.name;
        if (!fileExists(file)) {
            // A file that does not exist yet is undone by removing it.
            undo.push_back(FileEdit::remove(edit.name));
            continue;
        }
        ReadResult old = readWholeFile(file);
        if (!old.status)
            return old.status;
        undo.push_back(FileEdit::replace(edit.name, std::move(old.bytes), edit.tempName));
    }

    // The journal must be in place before the first file changes; otherwise a kill between two
    // edits would leave nothing to complete the change from.
    if (IoStatus logged = replaceFileAtomically(directory / kChangeJournal, encodeJournal(edits));
        !logged)
        return logged;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        IoStatus applied = applyEdit(directory, edits[i]);
        if (applied)
            continue;
        // Walks back over the edits before the failed one: with i = 2 it restores 1, then 0; with
        // i = 0 it restores none.
        for (std::size_t k = i; k-- > 0;)
            if (!applyEdit(directory, undo[k]))
                return applied; // the journal stays: the change is completed later
        removeJournal(directory);
        return applied;
    }
    return removeJournal(directory);
}

IoStatus recoverFileChanges(const std::filesystem::path& directory,
                            const std::vector<std::string>& temporaries) {
    // The journal comes first, and while it cannot be completed the clean-up is not attempted.
    if (IoStatus completed = completeJournal(directory); !completed)
        return completed;
    bool removedAny = false;
    auto removeLeftover = [&](const std::filesystem::path& file) {
        if (fileExists(file) && removeFile(file))
            removedAny = true;
    };
    // With the error code, a directory that cannot be opened yields an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        // Needs at least one character before ".tmp" and skips directories. "Vermo.jrn.tmp", left
        // by a kill while the journal was being written, is caught here.
        if (name.size() > 4 && name.ends_with(".tmp") && entry.is_regular_file(ec))
            removeLeftover(entry.path());
    }
    // Fixed temporary names need not end in ".tmp", so the loop above can miss them.
    for (const std::string& name : temporaries)
        removeLeftover(directory / name);
    // A leftover that cannot be removed does no harm: its next use truncates it.
    return removedAny ? syncDirectory(directory) : IoStatus{};
}

} // namespace vermo

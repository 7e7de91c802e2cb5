// FileChange: the one way the program changes the files of its working directory, so that a
// kill (or a power loss) at any instant leaves nothing torn and no two files in disagreement.
//
// The rule:
//  * The program changes only its own files, the fixed list ChangeableFiles below; a change or
//    a journal that names any other file is refused before anything is touched. Each of them
//    has its temporary file, derived from the list, never from what a journal says.
//  * A file is never written in place. Its whole new contents go to its temporary file in the
//    same directory (created anew, never opened through a link), are flushed, and the
//    temporary file is renamed over the file; then the directory is flushed. A kill leaves the
//    old file or the new one. A removal, too, is followed by a flush of the directory.
//  * Records are never appended in place either: an append cut short leaves a torn record. An
//    append is the replacement of the file by its whole records followed by the new ones.
//  * A change of several files that must agree — the dictionary and the log of its changes,
//    the log and the pending decisions, the dictionary and the pending decisions — is first
//    written whole to the journal "Vermo.jrn" (itself replaced atomically, with a checksum),
//    then applied file by file, then the journal is removed. The journal holds the complete
//    new contents of every file it changes, so applying it a second time is harmless. A kill
//    before the journal is in place changes nothing; once it is in place the change is
//    completed by recoverFileChanges at the next start.
//  * A journal is checked whole — its size, its checksum, every name, every file it names a
//    plain file or absent — before its first file is touched. One that fails the check was
//    not written by a change of ours: it changes nothing and is set aside under
//    kRefusedJournal, so that it is reported once and the user can look at it.
//  * No change starts while a journal is still there: it is completed first, so a journal can
//    never bring back contents that a later change replaced.
//  * A failure (full disk, I/O error) while applying a journal puts the files already changed
//    back from their old contents and drops the journal: a failed change changes nothing. Only
//    when that, too, fails does the journal stay, and the change is completed later.
//  * Temporary files left behind by a kill are removed at start-up by their names, links
//    included, without following them.
#pragma once

#include "platform/RecordFile.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vermo {

// The files the program changes, each written by one module.
inline const char* const kWorkingDictionary = "UserSpik.bd";
inline const char* const kControlList = "Kontrol.bd";
// The decisions of the word control page that wait for the next full-list save.
inline const char* const kPendingFile = "V1";
inline const char* const kHitParadeFile = "HitParad.Rez";
inline const char* const kSettingsFile = "Prop.b01";
inline const char* const kExportFile = "New.txt";
inline const char* const kImportReport = "Bad.txt";
// The temporary files of the dictionary's and the control list's rewrites.
inline const char* const kDictionaryTemp = "UserSpik.bak";
inline const char* const kControlTemp = "Vsp.000";

inline const char* const kChangeJournal = "Vermo.jrn";
// Where a journal that fails its check is set aside.
inline const char* const kRefusedJournal = "Vermo.jrn.bad";

struct ChangeableFile {
    const char* name;
    const char* temporary; // the temporary file of its replacement
};

// Every file a change may name, with its temporary file. The shipped files are none of them.
const std::vector<ChangeableFile>& ChangeableFiles();
// The entry of the list for the bare name, or nullptr.
const ChangeableFile* changeableFile(std::string_view name);
// Every temporary name the program writes: those of the list and the journal's own.
const std::vector<std::string>& TemporaryNames();

// Far above what a change of the program writes (the dictionary, 15 bytes a word, is the
// largest part: two million words fit), and small enough to check and apply in a blink.
constexpr std::size_t kMaxJournalBytes = 32u * 1024 * 1024;

// One file's part of a change.
struct FileEdit {
    std::string name;           // one of ChangeableFiles
    std::optional<Bytes> bytes; // the new contents; none: the file is removed

    static FileEdit replace(std::string name, Bytes bytes);
    static FileEdit remove(std::string name);
};

// Makes every edit, in order, as one change of the directory (see above). On failure the
// status carries the system's reason and the files are as they were.
IoStatus changeFiles(const std::filesystem::path& directory, const std::vector<FileEdit>& edits);

struct Recovery {
    // A failure: a journal that passed its check could not be completed (it stays for the
    // next start), or a refused one could not be set aside.
    IoStatus status;
    // Not empty when a journal was refused: why (UTF-8). It changed nothing and is now
    // kRefusedJournal.
    std::string refusal;
};

// The start-up step: completes a change that a kill interrupted (or refuses its journal, see
// above), then removes the temporary files left by killed rewrites.
Recovery recoverFileChanges(const std::filesystem::path& directory);
// Removes a leftover temporary file or link of that name without following it; a folder of
// that name stays.
void removeLeftover(const std::filesystem::path& file);

// The journal's bytes for the edits (whatever their names), and back.
Bytes encodeJournal(const std::vector<FileEdit>& edits);

struct JournalEntry {
    const ChangeableFile* file;
    std::optional<std::span<const unsigned char>> contents; // within the journal; none: removal
};
struct DecodedJournal {
    std::vector<JournalEntry> entries;
    std::string refusal; // empty when the journal is whole and names only changeable files
};
// Checks a journal's bytes on their own: format, checksum, size, the entry count, every name
// one of ChangeableFiles and none twice.
DecodedJournal decodeJournal(const Bytes& bytes);

} // namespace vermo

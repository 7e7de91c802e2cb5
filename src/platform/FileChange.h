// FileChange: the one way the program changes the files of its working directory, so that a
// kill (or a power loss) at any instant leaves nothing torn and no two files in disagreement.
//
// The rule:
//  * A file is never written in place. Its whole new contents go to a temporary file in the
//    same directory, are flushed, and the temporary file is renamed over the file; then the
//    directory is flushed (replaceFileAtomically). A kill leaves the old file or the new one.
//  * Records are never appended in place either: an append cut short leaves a torn record. An
//    append is the replacement of the file by its whole records followed by the new ones.
//  * A change of several files that must agree — the dictionary and the log of its changes,
//    the log and the pending decisions, the dictionary and the pending decisions — is first
//    written whole to the journal "Vermo.jrn" (itself replaced atomically, with a checksum),
//    then applied file by file, then the journal is removed. The journal holds the complete
//    new contents of every file it changes, so applying it a second time is harmless. A kill
//    before the journal is in place changes nothing; once it is in place the change is
//    completed by recoverFileChanges at the next start.
//  * No change starts while a journal is still there: it is completed first, so a journal can
//    never bring back contents that a later change replaced.
//  * A failure (full disk, I/O error) while applying a journal puts the files already changed
//    back from their old contents and drops the journal: a failed change changes nothing. Only
//    when that, too, fails does the journal stay, and the change is completed later.
//  * Temporary files left behind by a kill ("*.tmp" and the fixed temporary names) are removed
//    at start-up.
#pragma once

#include "platform/RecordFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vermo {

inline const char* const kChangeJournal = "Vermo.jrn";

// One file's part of a change.
struct FileEdit {
    std::string name;           // a bare file name in the working directory
    std::optional<Bytes> bytes; // the new contents; none: the file is removed
    std::string tempName;       // the temporary file of the replacement; empty: name + ".tmp"

    static FileEdit replace(std::string name, Bytes bytes, std::string tempName = {});
    static FileEdit remove(std::string name);
};

// Makes every edit, in order, as one change of the directory (see above). On failure the
// status carries the system's reason and the files are as they were.
IoStatus changeFiles(const std::filesystem::path& directory, const std::vector<FileEdit>& edits);

// The start-up step: completes a change that a kill interrupted, then removes the temporary
// files left by killed rewrites: every "*.tmp" of the directory (the default temporary name of
// a replacement; the working directory holds the program's own files) and the given bare
// names. A journal that does not verify cannot have been put in place whole by changeFiles: it
// stands for no change and is removed unapplied.
IoStatus recoverFileChanges(const std::filesystem::path& directory,
                            const std::vector<std::string>& temporaries);

// The journal's bytes for the edits, and back; decodeJournal refuses anything but a whole,
// unchanged journal whose names are bare file names.
Bytes encodeJournal(const std::vector<FileEdit>& edits);
std::optional<std::vector<FileEdit>> decodeJournal(const Bytes& bytes);

} // namespace vermo

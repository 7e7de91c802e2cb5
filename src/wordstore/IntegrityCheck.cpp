// IntegrityCheck: presence first, then sizes and sums, then the working dictionary.
#include "wordstore/IntegrityCheck.h"

#include "platform/FileChange.h"
#include "platform/Host.h"
#include "platform/RecordFile.h"
#include "wordstore/ControlList.h"
#include "wordstore/DictionaryEdits.h"
#include "wordstore/WordTables.h"

namespace vermo {

namespace {
// Decides at start-up whether the program may go on. CheckDataFiles settles an interrupted file
// change, tests that the shipped files are present, compares sizes and byte sums with the table,
// and last sees to the working dictionary. The first of these steps to fail has its message shown,
// the host is asked to end the program, and false is returned so that no later step runs.
const char* const kFoundMovesFile = "NewSpick.kom";
}

const std::vector<std::string>& ShippedFiles() {
    static const std::vector<std::string> files = {
        "Istok.vm0", "Read_me.txt", "Igr1.txt", "Kom2.txt", "Po31.txt", "Po32.txt", "Po33.txt",
        "St4.txt",   "Hit5.txt",    "Obr6.txt", "Nsa0.txt", "AddF.txt", "Bank.txt", "Сбербанк.htm"};
    return files;
}

FileMeasure MeasureFile(const std::filesystem::path& file) {
    ReadResult read = readWholeFile(file);
    // An unreadable file stays distinct from an empty one, which measures 0 and 0.
    if (!read.status)
        return {-1, -1};
    FileMeasure measure;
    // Unsigned, so a very large sum wraps round instead of overflowing a signed number. Bytes 65
    // and 66 give size 2 and sum 131.
    std::uint32_t sum = 0;
    for (unsigned char b : read.bytes)
        sum += b;
    measure.size = static_cast<std::int32_t>(read.bytes.size());
    measure.byteSum = static_cast<std::int32_t>(sum);
    return measure;
}

bool RequireFile(const std::filesystem::path& directory, const std::string& name, Host& host) {
    if (canOpenForReading(directory / name))
        return true;
    // The host is asked to end the program, but control still comes back here, so callers must
    // stop on the false result.
    host.showMessage("У нас явная недостача.", "Нет файла с именем \"" + name + "\".");
    host.endProgram();
    return false;
}

std::string IntegrityMessage(std::string_view homePage,
                             const std::filesystem::path& shippedFolder) {
    // The first piece is made a std::string because two bare literals cannot be joined with +.
    std::string text = std::string("Нарушена целостность файлов.\r") +
                       "Кто-то покапался в моих файлах и нарушил" + "\r" + "их смысл. ";
    if (!homePage.empty())
        return text + "Востановить их можно со страницы" + "\r" + std::string(homePage);
    return text + "Востановить их можно из папки" + "\r" + shippedFolder.string() + "\r" +
           "или переустановив программу.";
}

namespace {

// The start-up's word on the journal of an interrupted change; false when it cannot go on.
bool reportRecovery(const Recovery& recovery, Host& host) {
    const std::string journal = std::string("\"") + kChangeJournal + "\"";
    // The refusal is tested before the status because it changes what the status means: with a
    // refusal it tells whether the journal could be put aside, without one whether the recovery
    // itself succeeded.
    if (!recovery.refusal.empty()) {
        std::string text = "Файл " + journal + " (журнал незавершенного изменения файлов)\r" +
                           "не принят: " + recovery.refusal + ".\r" +
                           "Ни один файл по нему не изменен.\r";
        if (recovery.status) {
            host.showMessage("Журнал изменений не принят",
                             text + "Он отложен под именем \"" + kRefusedJournal +
                                 "\": его можно посмотреть или удалить.\r"
                                 "Если пропало последнее изменение словаря, повторите его.");
            return true;
        }
        // The refused journal is still in place, so the start-up stops and the user is asked to
        // delete or rename it by hand.
        host.showMessage("Журнал изменений не принят",
                         text + "Отложить его не удалось: " + recovery.status.error +
                             "\rУдалите или переименуйте " + journal +
                             " и запустите программу снова.");
        return false;
    }
    if (recovery.status)
        return true;
    host.showMessage("Изменение файлов не завершено",
                     "Изменение файлов по журналу " + journal + " не удалось завершить:\r" +
                         recovery.status.error +
                         "\rОсвободите место на диске или дайте права на запись\r"
                         "в папку программы и запустите ее снова:\rизменение будет завершено.");
    return false;
}

} // namespace

bool CheckDataFiles(const std::filesystem::path& directory, Host& host,
                    const std::filesystem::path& shippedFolder, const Recovery* recovered) {
    // A change that a kill interrupted is completed before any file is read, so the checks
    // below see the files as the recovery left them.
    if (!reportRecovery(recovered ? *recovered : recoverFileChanges(directory), host)) {
        host.endProgram();
        return false;
    }
    // The result is not looked at, so a file that cannot be removed does not stop the start-up.
    removeFile(directory / kFoundMovesFile);
    // The shipped files are laid by the same replacement: what a killed lay left goes too.
    for (const std::string& name : ShippedFiles())
        removeLeftover(temporaryFileFor(directory / name));

    // Presence comes before measuring so that a missing shipped file is reported by its own name;
    // measured first, it would give -1 and -1 and lead to the general message about altered files.
    for (const std::string& name : ShippedFiles())
        if (!RequireFile(directory, name, host))
            return false;

    const std::vector<IntegrityEntry>& table = IntegrityTable();
    // Filled in table order, so measures[i] belongs to table[i] in the comparison below.
    std::vector<FileMeasure> measures;
    measures.reserve(table.size());
    for (const IntegrityEntry& entry : table)
        measures.push_back(MeasureFile(directory / entry.fileName));
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Both size and sum must match; the first entry that differs ends the check, so the
        // message appears once however many files differ.
        if (measures[i].size != table[i].size || measures[i].byteSum != table[i].byteSum) {
            host.showMessage("Ну, я так не играю", IntegrityMessage(kHomePage, shippedFolder));
            host.endProgram();
            return false;
        }
    }

    // Only a missing dictionary is made anew: one that exists but cannot be read holds the
    // user's own words, so it is reported and left alone.
    const std::filesystem::path working = directory / kWorkingDictionary;
    IoStatus readable = checkReadable(working);
    if (readable)
        return true;
    std::error_code ec;
    // The error_code form does not throw. On an error exists returns false, which alone would look
    // like a missing file; the test of ec keeps such a dictionary from being replaced.
    const bool missing = !std::filesystem::exists(working, ec) && !ec;
    // Either the result of the copy or the earlier read failure lands in one status, so a single
    // report below serves both cases.
    IoStatus copied = missing ? CopySourceDictionary(directory) : readable;
    if (!copied) {
        host.showError(copied.error);
        host.endProgram();
        return false;
    }
    return true;
}

} // namespace vermo

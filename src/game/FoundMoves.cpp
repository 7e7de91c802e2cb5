// FoundMoves: writing and reading "NewSpick.kom" field by field.
#include "game/FoundMoves.h"

#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Runtime.h"

#include <cerrno>

namespace vermo {

// Stores moves as fixed-size records, reads them back and turns them into display text. During a
// search MoveFileWriter::RecordMove encodes each move and appends it; afterwards ReadFoundMoves
// cuts the file into records and decodes them one by one. The two page readers number the moves
// that are left and format them, so the numbers shown have no gaps where a damaged record was
// dropped. The combinations reader erases the file once its rows are built, while the game reader
// leaves it for its caller to remove.
std::array<unsigned char, kMoveRecordSize> MoveRecord::encode() const {
    std::array<unsigned char, kMoveRecordSize> bytes{};
    bytes[0] = static_cast<unsigned char>(length);
    bytes[1] = static_cast<unsigned char>(row);
    bytes[2] = static_cast<unsigned char>(column);
    bytes[3] = letter;
    // Five header bytes leave room for 14 letters (5 + 14 = 19). Byte 4 gets the count after this
    // cut, so it agrees with the letters stored.
    std::size_t n = std::min<std::size_t>(word.size(), 14);
    bytes[4] = static_cast<unsigned char>(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[5 + i] = static_cast<unsigned char>(word[i]);
    return bytes;
}

MoveRecord MoveRecord::decode(const unsigned char* p) {
    MoveRecord move;
    int letters = p[4];
    // The letter count must equal the length byte, so it is at most 10 here and the loop below
    // cannot read past the 19 bytes.
    bool sound = p[0] >= 2 && p[0] <= 10 && p[1] >= 1 && p[1] <= 5 && p[2] >= 1 && p[2] <= 5 &&
                 isCapitalLetter(p[3]) && letters == p[0];
    for (int i = 0; sound && i < letters; ++i)
        sound = isCapitalLetter(p[5 + i]);
    if (!sound)
        return move;
    move.length = p[0];
    move.row = p[1];
    move.column = p[2];
    move.letter = p[3];
    move.word.assign(reinterpret_cast<const char*>(p + 5), static_cast<std::size_t>(letters));
    return move;
}

IoStatus MoveFileWriter::RecordMove(const MoveRecord& move) {
    // A word too short to be a move is skipped and reported as success, so the pass goes on.
    if (move.word.size() < 2)
        return {};
    auto bytes = move.encode();
    return m_out.append(bytes.data(), bytes.size());
}

FoundMoves ReadFoundMoves(const std::filesystem::path& directory) {
    FoundMoves result;
    std::filesystem::path file = directory / kFoundMovesFile;
    if (!fileExists(file))
        return result;
    ReadResult read = readWholeFile(file);
    if (!read.status) {
        result.status = read.status;
        return result;
    }
    result.found = true;
    // An incomplete record at the end is ignored: 40 bytes give records at 0 and 19, and the last
    // 2 bytes are dropped.
    for (std::size_t at = 0; at + kMoveRecordSize <= read.bytes.size(); at += kMoveRecordSize) {
        MoveRecord move = MoveRecord::decode(read.bytes.data() + at);
        if (!move.word.empty())
            result.moves.push_back(std::move(move));
    }
    return result;
}

std::array<std::string, 5> CombinationsRow(int n, const MoveRecord& move) {
    std::string letter = letterToUtf8(move.letter);
    // Cells are numbered row by row from 1: row 2, column 2 gives (2 - 1) * 5 + 2 = 7.
    return {std::to_string(n), "<" + letter + ">",
            "[" + std::to_string((move.row - 1) * 5 + move.column) + "]",
            std::to_string(move.length), cp1251ToUtf8(move.word)};
}

std::string HintLine(int n, const MoveRecord& move) {
    std::string letter = letterToUtf8(move.letter);
    return " " + std::to_string(n) + " - <" + letter + ">. [" +
           std::to_string((move.row - 1) * 5 + move.column) + "]  " + std::to_string(move.length) +
           "  " + cp1251ToUtf8(move.word) + "\r";
}

CombinationsResults ReadCombinationsResults(const Runtime& runtime) {
    CombinationsResults result;
    FoundMoves read = ReadFoundMoves(runtime.directory);
    if (!read.found) {
        if (!read.status)
            runtime.host.showError(read.status.error);
        else
            runtime.host.showMessage("Не радостное сообщенице",
                                     "Ничего найти не могу_!!! \rМозгов не хватает.\r"
                                     "Спросите чего-нибуть по проще.");
        return result;
    }
    result.found = true;
    int n = 0;
    for (const MoveRecord& move : read.moves)
        result.rows.push_back(CombinationsRow(++n, move));
    // The result file is scratch: the start-up removes what a power loss brings back.
    if (IoStatus erased = removeScratchFile(runtime.file(kFoundMovesFile)); !erased)
        runtime.host.showError(erased.error);
    result.panelText = "Найдено " + std::to_string(n) + " вариантов.";
    return result;
}

GameSearchResults ReadGameSearchResults(const Runtime& runtime) {
    GameSearchResults result;
    FoundMoves read = ReadFoundMoves(runtime.directory);
    if (!read.found) {
        if (!read.status)
            runtime.host.showError(read.status.error);
        return result;
    }
    result.found = true;
    int n = 0;
    for (const MoveRecord& move : read.moves)
        result.hintText += HintLine(++n, move);
    result.moves = std::move(read.moves);
    return result;
}

} // namespace vermo

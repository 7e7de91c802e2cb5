// fuzz_found_moves: any bytes as the finder's result file "NewSpick.kom", read as the
// combinations page and the hint do.
#include "game/FoundMoves.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int n = 0;
    for (std::size_t at = 0; at + vermo::kMoveRecordSize <= size; at += vermo::kMoveRecordSize) {
        vermo::MoveRecord move = vermo::MoveRecord::decode(data + at);
        if (move.word.empty())
            continue;
        if (move.row < 1 || move.row > 5 || move.column < 1 || move.column > 5 ||
            move.word.size() != static_cast<std::size_t>(move.length))
            std::abort();
        (void)vermo::CombinationsRow(++n, move);
        (void)vermo::HintLine(n, move);
        if (vermo::MoveRecord::decode(move.encode().data()) != move)
            std::abort();
    }
    return 0;
}

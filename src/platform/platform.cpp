// The run pieces piece by piece through the other operations, for every Platform that has no
// quicker way of its own.
#include "platform/platform.h"

#include "platform/run_pieces.h"

namespace braidwick {

void Platform::printRunPieces(std::string_view pieces, bool toFile) {
  for (std::size_t start = 0; start < pieces.size();) {
    const std::size_t end = runPieceEnd(pieces, start);
    const std::string_view piece = pieces.substr(start, end - start);
    if (piece.size() <= 3) {
      printItem(piece, false);
    } else {
      printItem(piece.substr(0, 2), false);
      fitItemOnRow(piece.substr(2));
      printItem(piece.substr(2), false);
    }
    if (toFile) writeFileItem(piece, false, false);
    start = end;
  }
}

}  // namespace braidwick

// The header rows of a standard knot: the totals of the whole knot, its name and the Parts of the
// primary and interwoven knots, then the opening of the row of pass 1 for the tracing to fill.
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

// Each interwoven knot first gets the Parts of the primary knot, then the Bight-Boundary positions
// add or take 2 Parts. The family blocks must run first, because the corrections build on the
// totals they set. With parts 7, knotFamily 3, secondBoundary 2 and thirdBoundary 1, the total
// goes 21, 19, 17 and both other knots get 5 Parts.
void computeHeaderValues(CalculatorState& state) {
  if (state.knotFamily == 2) {
    state.totalParts = store(ext(state.parts) + ext(state.parts));
    state.totalBights = store(ext(state.bights) + ext(state.bights));
    state.knotName = state.twoPassName;
    state.secondKnotParts = state.parts;
  }
  if (state.knotFamily == 3) {
    state.totalParts = store(3 * ext(state.parts));
    state.totalBights = store(3 * ext(state.bights));
    state.knotName = state.threePassName;
    state.secondKnotParts = state.parts;
    state.thirdKnotParts = state.parts;
  }
  if (state.secondBoundary == 2) {
    state.totalParts = store(ext(state.totalParts) - 2);
    state.secondKnotParts = store(ext(state.parts) - 2);
  }
  // For knotFamily 3, standardPartsQuestion has already turned a 1 into a 2 and added 2 to the
  // Parts. A two-pass knot keeps its 1: 5 Parts give a second knot of 7 and a total of 12.
  if (state.secondBoundary == 1) {
    state.totalParts = store(ext(state.totalParts) + 2);
    state.secondKnotParts = store(ext(state.parts) + 2);
  }
  if (state.thirdBoundary == 1 || state.thirdBoundary == 7) {
    state.totalParts = store(ext(state.totalParts) - 2);
    state.thirdKnotParts = store(ext(state.parts) - 2);
  }
  if (state.standardKind == 2 || state.standardKind == 3) {
    // X falls by 2 for each pass beyond the first: a total of 17 with flipInterval 3 gives 19 - 6
    // = 13.
    state.xValue = store((ext(state.totalParts) + 2) - 2 * ext(state.flipInterval));
  } else {
    state.xValue = state.totalParts;
  }
  if (state.standardKind == 5) state.xValue = store(ext(state.totalParts) - 2);
  // The thirdBoundary of 7 from hornPreset has already cost the total 2 Parts, so 7 Parts in three
  // passes give a total of 19 and an X of 15.
  if (state.standardKind == 6) state.xValue = store(ext(state.totalParts) - 4);
}

OutputItem text(std::string_view value) { return OutputItem::textItem(value); }
OutputItem number(float value) { return OutputItem::numberItem(value); }

}  // namespace

// The presets must be set before this runs, since flipInterval enters X and the names and labels
// are printed as the state holds them.
void printStandardHeader(CalculatorState& state, Platform& platform) {
  computeHeaderValues(state);
  mirroredPrint(
      state, platform,
      {number(state.totalParts), text("Total Parts"), number(state.totalBights),
       text("Total Bights"), number(state.flipInterval), text("Pass "), text(state.seriesText)},
      true);
  mirroredPrint(state, platform,
                {text(state.leadWords), text(state.knotName), text(" Knot "),
                 text(state.strandCode), text(" X ="), number(state.xValue)},
                true);
  mirroredPrint(state, platform,
                {text("Primary Knot"), number(state.parts), text("Part"), number(state.bights),
                 text("Bight Casa")},
                true);
  mirroredPrint(
      state, platform,
      {text("Second Knot "), number(state.secondKnotParts), text("Part"), number(state.bights),
       text("Bight Casa "), text(state.boundaryLabel), text(state.secondBoundaryText)},
      true);
  if (!(state.knotFamily == 2)) {
    mirroredPrint(
        state, platform,
        {text("Third Knot  "), number(state.thirdKnotParts), text("Part"), number(state.bights),
         text("Bight Casa "), text(state.boundaryLabel), text(state.thirdBoundaryText)},
        true);
  }
  mirroredPrint(state, platform, {}, true);
  mirroredPrint(state, platform, {text(" 1 L-R ")}, false);
  // Pass 1 has its row opened just above, so the next pass to be numbered is 2.
  state.passNumber = 2;
}

}  // namespace braidwick

// The size of a knot: the Parts and Bights questions, the rules that turn away sizes that cannot be
// tied or traced, and the common-factor test by repeated remainders.
#include <unistd.h>

#include <cmath>
#include <string_view>

#include "calculator/dialogue.h"
#include "calculator/knot_grid.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

constexpr std::string_view oddPartsMessage =
    "THE PRIMARY KNOT FOR A STANDARD PINEAPPLE KNOT MUST HAVE AN  ODD NUMBER OF PARTS SO TRY AGAIN";
constexpr std::string_view evenPartsMessage =
    "THE PRIMARY KNOT FOR A STANDARD PINEAPPLE - SOBRE KNOT MUST HAVE AN  EVEN NUMBER OF PARTS SO "
    "TRY AGAIN";
constexpr std::string_view secondKnotMessage =
    "THE SECOND KNOT WILL HAVE A COMMON FACTOR IF YOU USE THIS SIZE PRIMARY KNOT SO TRY AGAIN";
constexpr std::string_view interwovenKnotsMessage =
    "THIS SIZE PRIMARY KNOT WILL GIVE YOU A COMMON FACTOR IN ONE OF THE OTHER INTERWOVEN CASA KNOT "
    "SO TRY AGAIN";
constexpr std::string_view gauchoPartsMessage =
    "THE NUMBER OF PARTS IN A GAUCHO KNOT OR HEADHUNTER'S KNOT HAS TO BE A NUMBER ONE LARGER THAN "
    "A "
    "NUMBER THAT IS A MULTIPLE OF THE NUMBER OF PASSES SO TRY AGAIN";
constexpr std::string_view commonFactorMessage =
    "THIS KNOT CANNOT BE TIED BECAUSE THERE IS A COMMON FACTOR SO TRY AGAIN";
constexpr std::string_view notWholeMessage =
    "PARTS AND BIGHTS MUST EACH BE A WHOLE NUMBER OF AT LEAST 1 SO TRY AGAIN";
constexpr std::string_view tooSmallMessage =
    "THIS SIZE PRIMARY KNOT IS TOO SMALL FOR ITS INTERWOVEN KNOTS SO TRY AGAIN";
constexpr std::string_view tooLargeMessage =
    "THIS KNOT IS TOO LARGE TO BE WORKED OUT ON THIS COMPUTER SO TRY AGAIN";

// From here on single precision no longer counts every whole number, so neither the grid's
// indexes nor the tracing's rows and columns would be exact.
constexpr float firstInexactIndex = 16777216.0F;

void printEmptyRow(Platform& platform) { platform.printItem("", true); }

void printHeading(Platform& platform, int column, std::string_view text) {
  platform.tabToColumn(column);
  platform.printItem(text, true);
}

void ask(Platform& platform, std::string_view prompt, float& field) {
  platform.tabToColumn(25);
  platform.readLine(prompt, field);
}

void printRuleMessage(Platform& platform, std::string_view message) {
  platform.fitItemOnRow(message);
  platform.printItem(message, true);
}

// A quotient counts as whole when its integer part, taken of the single-precision quotient,
// equals the quotient as computed.
bool isWhole(Extended quotient) { return ext(floorValue(quotient)) == quotient; }

float parityOf(float parts) { return isWhole(ext(parts) / 2) ? 1.0F : 2.0F; }

bool isCount(float value) { return std::isfinite(value) && value >= 1 && isWhole(ext(value)); }

bool isStandardFamily(const CalculatorState& state) {
  const long long family = roundToInteger(ext(state.knotFamily));
  return family == 2 || family == 3;
}

// Half of the machine's physical memory, or 0 when the system does not tell.
Extended memoryAllowance() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<Extended>(pages) * static_cast<Extended>(pageSize) / 2;
}

bool gridTooLarge(const CalculatorState& asBuilt) {
  const GridBounds bounds = gridBoundsFor(asBuilt);
  if (!(bounds.rows < firstInexactIndex) || !(bounds.columns < firstInexactIndex)) return true;
  const Extended cells = (static_cast<Extended>(roundToInteger(ext(bounds.rows))) + 1) *
                         (static_cast<Extended>(roundToInteger(ext(bounds.columns))) + 1);
  const Extended allowance = memoryAllowance();
  return allowance > 0 && cells > allowance;
}

// The size rules, judged on the knot as it will be built. Returns the message of the first
// broken rule, or an empty text when the size can be traced.
std::string_view brokenSizeRule(const CalculatorState& typed, const CalculatorState& asBuilt) {
  if (!isCount(typed.parts) || !isCount(typed.bights)) return notWholeMessage;
  if (isStandardFamily(asBuilt) && standardKnotTooSmall(asBuilt)) return tooSmallMessage;
  if (gridTooLarge(asBuilt)) return tooLargeMessage;
  return {};
}

bool threePassChangeApplies(const CalculatorState& state) {
  return state.knotFamily == 3 && state.secondBoundary == 1;
}

void applyThreePassChange(CalculatorState& state) {
  state.parts = store(ext(state.parts) + 2);
  state.secondBoundary = 2;
}

// The operands of the test with the larger first; on equal values Bights counts as the larger.
void orderPair(CalculatorState& state, Extended partsSide) {
  if (partsSide > ext(state.bights)) {
    state.euclidLarger = store(partsSide);
    state.euclidSmaller = state.bights;
  } else {
    state.euclidLarger = state.bights;
    state.euclidSmaller = store(partsSide);
  }
}

bool commonFactorFound(const CalculatorState& state) { return state.euclidRemainder == 0; }

// The rules of standardPartsQuestion after its questions; the message of the first broken one,
// or an empty text.
std::string_view brokenStandardRule(CalculatorState& state) {
  state.partsParity = parityOf(state.parts);
  if (state.standardKind == 2 && state.partsParity == 1) return oddPartsMessage;
  if (state.standardKind == 3 && state.partsParity == 2) return evenPartsMessage;
  if (state.secondBoundary == 1) {
    testCommonFactor(state, CommonFactorWay::partsPlusTwo);
    if (commonFactorFound(state)) return secondKnotMessage;
    // After the three-pass change the typed Parts become the second knot's, so they must not
    // share a factor with the Bights either.
    if (state.knotFamily == 3) {
      orderPair(state, ext(state.parts));
      testCommonFactor(state, CommonFactorWay::orderedPair);
      if (commonFactorFound(state)) return secondKnotMessage;
    }
  }
  if (state.secondBoundary == 2 || state.thirdBoundary == 1 || state.thirdBoundary == 7) {
    testCommonFactor(state, CommonFactorWay::partsMinusTwo);
    if (commonFactorFound(state)) return interwovenKnotsMessage;
  }
  CalculatorState afterChange = state;
  if (threePassChangeApplies(afterChange)) applyThreePassChange(afterChange);
  return brokenSizeRule(state, afterChange);
}

// The Gaucho and Headhunter Parts rules; true when one of them is broken.
bool gauchoPartsRuleBroken(const CalculatorState& state) {
  if (state.gauchoKind == 4 && !isWhole((ext(state.parts) - 1) / 4)) return true;
  if (state.gauchoKind == 3 && !isWhole((ext(state.parts) - 1) / 3)) return true;
  return false;
}

}  // namespace

Next standardPartsQuestion(CalculatorState& state, Platform& platform, Entry entry) {
  if (entry == Entry::start) {
    platform.clearScreen();
    for (int i = 0; i < 3; ++i) printEmptyRow(platform);
    printHeading(platform, 5, "How many Parts and Bights do you want in the Primary Knot?");
  }
  for (;;) {
    printEmptyRow(platform);
    ask(platform, " Input number of Parts", state.parts);
    ask(platform, " Input number of Bights", state.bights);
    const std::string_view message = brokenStandardRule(state);
    if (message.empty()) break;
    printRuleMessage(platform, message);
  }
  if (threePassChangeApplies(state)) applyThreePassChange(state);
  return {DialogueStage::commonFactorCheck};
}

Next partsQuestion(CalculatorState& state, Platform& platform, Entry entry) {
  if (entry == Entry::start) {
    platform.clearScreen();
    for (int i = 0; i < 2; ++i) printEmptyRow(platform);
    printHeading(platform, 10, "How many Parts and Bights do you wish to have in this Knot?");
  }
  if (entry == Entry::gauchoMessage) printRuleMessage(platform, gauchoPartsMessage);
  bool asking = entry != Entry::parityTest;
  for (;;) {
    if (asking) {
      printEmptyRow(platform);
      ask(platform, "Input number of Parts", state.parts);
      ask(platform, "Input number of Bights", state.bights);
      if (gauchoPartsRuleBroken(state)) {
        printRuleMessage(platform, gauchoPartsMessage);
        continue;
      }
    }
    asking = true;
    state.partsParity = parityOf(state.parts);
    if (state.gauchoKind == 2 && state.partsParity == 1) {
      printRuleMessage(platform, gauchoPartsMessage);
      continue;
    }
    if (state.gauchoKind == 5) return {DialogueStage::standardMenu};
    const std::string_view message = brokenSizeRule(state, state);
    if (message.empty()) break;
    printRuleMessage(platform, message);
  }
  return {DialogueStage::commonFactorCheck};
}

Next commonFactorCheck(CalculatorState& state, Platform& platform, Entry) {
  orderPair(state, ext(state.parts));
  testCommonFactor(state, CommonFactorWay::orderedPair);
  if (!commonFactorFound(state)) return {DialogueStage::saveQuestion};
  printRuleMessage(platform, commonFactorMessage);
  // A standard knot is asked again with its own questions, so that its own rules judge the new
  // answer too.
  if (isStandardFamily(state)) return {DialogueStage::standardPartsQuestion, Entry::partsPrompt};
  return {DialogueStage::partsQuestion, Entry::partsPrompt};
}

void testCommonFactor(CalculatorState& state, CommonFactorWay way) {
  if (way == CommonFactorWay::partsPlusTwo) orderPair(state, ext(state.parts) + 2);
  if (way == CommonFactorWay::partsMinusTwo) orderPair(state, ext(state.parts) - 2);
  for (;;) {
    const float quotient = store(ext(state.euclidLarger) / ext(state.euclidSmaller));
    state.euclidRemainder =
        store(ext(state.euclidLarger) - ext(state.euclidSmaller) * ext(floorValue(quotient)));
    if (!(state.euclidRemainder > 1)) return;
    state.euclidLarger = state.euclidSmaller;
    state.euclidSmaller = state.euclidRemainder;
  }
}

}  // namespace braidwick

// The Parts and Bights rules: the common-factor test by repeated remainders, the rules of the
// standard and of the other families' questions, the size rules, and where each turned-away size
// is asked again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "support/size_messages.h"
#include "support/stage_platform.h"

namespace braidwick {
namespace {

using testing::ScriptEnded;
using testing::StagePlatform;
using namespace testing::sizeMessages;

TEST(TestCommonFactor, RepeatedRemaindersEndInZeroForACommonFactorAndOneForNone) {
  struct Case {
    float larger, smaller, remainder;
  };
  const Case cases[] = {
      {7, 5, 1},
      {9, 6, 0},
      {13, 8, 1},
      {7, 1, 0},
      {1, 1, 0},
      {4, 3, 1},
      {21, 14, 0},
      {16777215, 16777214, 1},  // the largest whole numbers that single precision counts
      {16777215, 5592405, 0},   // 3 x 5592405
  };
  for (const Case& c : cases) {
    CalculatorState state;
    state.euclidLarger = c.larger;
    state.euclidSmaller = c.smaller;
    testCommonFactor(state, CommonFactorWay::orderedPair);
    EXPECT_EQ(state.euclidRemainder, c.remainder) << c.larger << " " << c.smaller;
  }
}

TEST(TestCommonFactor, PartsPlusAndMinusTwoArePairedWithTheBights) {
  struct Case {
    CommonFactorWay way;
    float parts, bights, remainder;
  };
  const Case cases[] = {
      {CommonFactorWay::partsPlusTwo, 5, 7, 0},   // 7 and 7
      {CommonFactorWay::partsPlusTwo, 5, 4, 1},   // 7 and 4
      {CommonFactorWay::partsPlusTwo, 4, 3, 0},   // 6 and 3, the Bights the smaller
      {CommonFactorWay::partsMinusTwo, 5, 4, 1},  // 3 and 4
      {CommonFactorWay::partsMinusTwo, 5, 3, 0},  // 3 and 3
      {CommonFactorWay::partsMinusTwo, 3, 8, 0},  // 1 counts as a common factor
      {CommonFactorWay::partsMinusTwo, 17, 4, 1},
  };
  for (const Case& c : cases) {
    CalculatorState state;
    state.parts = c.parts;
    state.bights = c.bights;
    testCommonFactor(state, c.way);
    EXPECT_EQ(state.euclidRemainder, c.remainder) << c.parts << " " << c.bights;
    EXPECT_EQ(state.parts, c.parts);
  }
}

// Sizes that are not counts reach the test before the size rules turn them away: it must end,
// and must not claim a common factor where its quotient is no number.
TEST(TestCommonFactor, EndsForOperandsThatAreNotCounts) {
  const float values[] = {0, -3, 2.5F, 0.001F, 1e-38F, 3e38F, -3e38F, 16777218, 1e20F, 7.25F};
  for (float parts : values) {
    for (float bights : values) {
      for (CommonFactorWay way : {CommonFactorWay::partsPlusTwo, CommonFactorWay::partsMinusTwo}) {
        CalculatorState state;
        state.parts = parts;
        state.bights = bights;
        testCommonFactor(state, way);
        EXPECT_FALSE(state.euclidRemainder > 1) << parts << " " << bights;
      }
    }
  }
  CalculatorState state;
  state.parts = 2;  // an interwoven knot of 0 Parts
  state.bights = 5;
  testCommonFactor(state, CommonFactorWay::partsMinusTwo);
  EXPECT_TRUE(std::isnan(state.euclidRemainder));
}

struct StandardKnot {
  float knotFamily, standardKind, secondBoundary, thirdBoundary;
};
constexpr StandardKnot twoPassPineapple1{2, 2, 1, 0};
constexpr StandardKnot twoPassPineapple2{2, 2, 2, 0};
constexpr StandardKnot twoPassSobre2{2, 3, 2, 0};
constexpr StandardKnot twoPassHerringbone{2, 1, 6, 0};
constexpr StandardKnot threePassPineapple12{3, 2, 1, 2};
constexpr StandardKnot threePassPineapple11{3, 2, 1, 1};
constexpr StandardKnot threePassHorn{3, 6, 6, 7};
constexpr StandardKnot threePassHerringbone{3, 1, 6, 6};

CalculatorState stateFor(StandardKnot knot) {
  CalculatorState state;
  state.knotFamily = knot.knotFamily;
  state.standardKind = knot.standardKind;
  state.secondBoundary = knot.secondBoundary;
  state.thirdBoundary = knot.thirdBoundary;
  return state;
}

// Runs a stage on one answer to each question; returns the message it printed, or "passed".
std::string firstAnswer(Next (*stage)(CalculatorState&, Platform&, Entry), CalculatorState& state,
                        float parts, float bights, Entry entry = Entry::start) {
  StagePlatform platform;
  platform.numbers = {parts, bights};
  try {
    const Next next = stage(state, platform, entry);
    EXPECT_EQ(platform.messages(), std::vector<std::string>{});
    EXPECT_EQ(next.stage, DialogueStage::commonFactorCheck);
    return "passed";
  } catch (const ScriptEnded&) {
    const std::vector<std::string> messages = platform.messages();
    EXPECT_EQ(messages.size(), 1U);
    EXPECT_EQ(platform.prompts.size(), 3U) << "asked again at once";
    return messages.empty() ? "" : messages.front();
  }
}

TEST(StandardPartsQuestion, EachRuleTurnsAwayItsSizesAndAsksAgain) {
  struct Case {
    StandardKnot knot;
    float parts, bights;
    std::string outcome;
  };
  const std::vector<Case> cases = {
      {twoPassPineapple2, 4, 5, oddParts},
      {twoPassSobre2, 5, 4, evenParts},
      {twoPassSobre2, 4.5F, 7, evenParts},
      {twoPassPineapple1, 5, 7, secondKnot},  // 7 and 7
      {twoPassPineapple2, 5, 4, "passed"},
      {twoPassPineapple2, 3, 4, interwoven},
      {twoPassPineapple2, 3, 1, interwoven},
      {threePassPineapple12, 5, 4, "passed"},
      {threePassPineapple11, 5, 3, interwoven},  // 3 and 3
      {threePassHorn, 7, 5, interwoven},
      // The typed Parts become the second knot of a three-pass 1--x knot.
      {threePassPineapple11, 5, 5, secondKnot},
      {threePassPineapple12, 9, 3, secondKnot},
      // A two-pass knot keeps its Parts; the common-factor test judges them.
      {twoPassPineapple1, 5, 5, "passed"},
      // Sizes that cannot be traced.
      {twoPassHerringbone, 0, 5, notWhole},
      {twoPassHerringbone, -3, 5, notWhole},
      {twoPassHerringbone, 2.5F, 5, notWhole},
      {twoPassHerringbone, 5, 0, notWhole},
      {twoPassHerringbone, 5, -3, notWhole},
      {twoPassHerringbone, 5, 2.5F, notWhole},
      {twoPassPineapple2, 1, 0, interwoven},  // the interwoven-knots rule comes first
      {twoPassSobre2, 2, 5, tooSmall},        // an interwoven knot of 0 Parts
      {threePassHerringbone, 1e30F, 5, tooLarge},
      {twoPassHerringbone, 8388606, 5, tooLarge},        // last row index 16777217
      {twoPassHerringbone, 8388605, 7, "passed"},        // last row index 16777215
      {twoPassHerringbone, 4000000, 4000001, tooLarge},  // far beyond memory
  };
  for (const Case& c : cases) {
    CalculatorState state = stateFor(c.knot);
    EXPECT_EQ(firstAnswer(standardPartsQuestion, state, c.parts, c.bights), c.outcome)
        << c.parts << " " << c.bights << " family " << c.knot.knotFamily << " kind "
        << c.knot.standardKind;
  }
}

TEST(StandardPartsQuestion, ThreePassChangeRaisesPartsOnlyOnceTheRulesPass) {
  CalculatorState passed = stateFor(threePassPineapple12);
  ASSERT_EQ(firstAnswer(standardPartsQuestion, passed, 5, 4), "passed");
  EXPECT_EQ(passed.parts, 7);
  EXPECT_EQ(passed.secondBoundary, 2);
  EXPECT_EQ(passed.partsParity, 2);

  CalculatorState refused = stateFor(threePassPineapple11);
  ASSERT_EQ(firstAnswer(standardPartsQuestion, refused, 5, 3), interwoven);
  EXPECT_EQ(refused.parts, 5);
  EXPECT_EQ(refused.secondBoundary, 1);

  // A choice of 3 that is not exactly 3 makes no change.
  CalculatorState notExactly = stateFor({2.6F, 2, 1, 2});
  ASSERT_EQ(firstAnswer(standardPartsQuestion, notExactly, 5, 4), "passed");
  EXPECT_EQ(notExactly.parts, 5);
  EXPECT_EQ(notExactly.secondBoundary, 1);
}

// The second-knot rule already tests the pair that the common-factor test meets after the
// three-pass change, so a knot that has had the change is never sent back to be asked again.
TEST(StandardPartsQuestion, KnotWithTheThreePassChangeAlwaysPassesTheCommonFactorTest) {
  for (float parts = 3; parts < 40; parts += 2) {
    for (float bights = 2; bights < 30; ++bights) {
      CalculatorState state = stateFor(threePassPineapple12);
      StagePlatform platform;
      platform.numbers = {parts, bights};
      try {
        standardPartsQuestion(state, platform, Entry::start);
      } catch (const ScriptEnded&) {
        continue;  // turned away by a rule of its own
      }
      ASSERT_EQ(state.secondBoundary, 2);
      EXPECT_EQ(commonFactorCheck(state, platform, Entry::start), Next{DialogueStage::saveQuestion})
          << parts << " " << bights;
    }
  }
}

// The size is judged on the Parts the knot will have after the three-pass change: 5592401 Parts
// give a last row index of 16777212, 5592403 give 16777218.
TEST(StandardPartsQuestion, SizeIsJudgedAfterTheThreePassChange) {
  CalculatorState withChange = stateFor(threePassPineapple12);
  EXPECT_EQ(firstAnswer(standardPartsQuestion, withChange, 5592401, 7), tooLarge);
  CalculatorState withoutChange = stateFor({3, 2, 2, 2});
  EXPECT_EQ(firstAnswer(standardPartsQuestion, withoutChange, 5592401, 7), "passed");
}

TEST(PartsQuestion, FamilyRulesAndSizeRules) {
  struct Case {
    float gauchoKind, parts, bights;
    std::string outcome;
  };
  const std::vector<Case> cases = {
      {0, 7, 5, "passed"},
      {0, 6, 4, "passed"},  // the common-factor test comes afterwards
      {4, 8, 5, gaucho},
      {4, 9, 5, "passed"},
      {3, 7, 5, "passed"},
      {3, 8, 5, gaucho},
      {3, 7.5F, 5, gaucho},
      {2, 6, 5, gaucho},
      {2, 7, 5, "passed"},
      {0, 0, 5, notWhole},
      {0, -3, 5, notWhole},
      {0, 2.5F, 5, notWhole},
      {0, 7, 0, notWhole},
      {0, 7, -3, notWhole},
      {0, 7, 2.5F, notWhole},
      {4, -3, 5, notWhole},  // (-3 - 1) / 4 is whole
      {0, 16777215, 7, tooLarge},
      {0, 16777214, 7, "passed"},
      {0, 16000000, 8000001, tooLarge},  // indexes in range, but far beyond memory
      {0, 1e38F, 3, tooLarge},
  };
  for (const Case& c : cases) {
    CalculatorState state;
    state.knotFamily = c.gauchoKind == 0 ? 1 : 4;
    state.gauchoKind = c.gauchoKind;
    EXPECT_EQ(firstAnswer(partsQuestion, state, c.parts, c.bights), c.outcome)
        << c.gauchoKind << " " << c.parts << " " << c.bights;
  }
}

TEST(PartsQuestion, ChoiceFiveGoesToTheStandardMenuWhateverTheSize) {
  for (float parts : {6.0F, 0.0F}) {
    CalculatorState state;
    state.knotFamily = 4;
    state.gauchoKind = 5;
    StagePlatform platform;
    platform.numbers = {parts, 4};
    EXPECT_EQ(partsQuestion(state, platform, Entry::start), Next{DialogueStage::standardMenu});
    EXPECT_TRUE(platform.messages().empty());
  }
}

TEST(PartsQuestion, ColumnCodedKnotJoinsAtTheParityTestAndMeetsTheSizeRules) {
  CalculatorState state;
  state.knotFamily = 4;
  state.gauchoKind = 1;
  state.parts = 11;
  state.bights = 4;
  StagePlatform platform;
  EXPECT_EQ(partsQuestion(state, platform, Entry::parityTest),
            Next{DialogueStage::commonFactorCheck});
  EXPECT_TRUE(platform.prompts.empty());
  EXPECT_EQ(state.partsParity, 2);

  // A pattern of zeros gives no Parts: the plain Parts question follows the message.
  state.parts = 0;
  StagePlatform again;
  again.numbers = {7, 4};
  EXPECT_EQ(partsQuestion(state, again, Entry::parityTest), Next{DialogueStage::commonFactorCheck});
  EXPECT_EQ(again.messages(), std::vector<std::string>{notWhole});
  EXPECT_EQ(again.prompts,
            (std::vector<std::string>{"Input number of Parts", "Input number of Bights"}));
}

TEST(PartsQuestion, GauchoMessageEntryPrintsTheMessageThenAsks) {
  CalculatorState state;
  state.knotFamily = 4;
  state.gauchoKind = 4;
  StagePlatform platform;
  EXPECT_THROW(partsQuestion(state, platform, Entry::gauchoMessage), ScriptEnded);
  EXPECT_EQ(platform.messages(), std::vector<std::string>{gaucho});
  EXPECT_EQ(platform.prompts, std::vector<std::string>{"Input number of Parts"});
  EXPECT_EQ(platform.rows, (std::vector<std::string>{gaucho, ""}));
}

TEST(CommonFactorCheck, TurnedAwayKnotsGoBackToTheQuestionsOfTheirFamily) {
  struct Case {
    float knotFamily, parts, bights;
    Next next;
  };
  const Next save{DialogueStage::saveQuestion};
  const Next casaPrompt{DialogueStage::partsQuestion, Entry::partsPrompt};
  const Next standardPrompt{DialogueStage::standardPartsQuestion, Entry::partsPrompt};
  const Case cases[] = {
      {1, 7, 5, save},
      {1, 6, 4, casaPrompt},
      {1, 9, 6, casaPrompt},
      {1, 5, 5, casaPrompt},
      {1, 7, 1, casaPrompt},
      {1, 1, 4, casaPrompt},
      {1.4F, 6, 4, casaPrompt},
      {4, 11, 11, casaPrompt},
      {4, 11, 4, save},
      {2, 6, 4, standardPrompt},
      {1.5F, 6, 4, standardPrompt},
      {3, 7, 7, standardPrompt},
      {3.4F, 7, 7, standardPrompt},
      {3.5F, 7, 7, casaPrompt},
      {3, 7, 4, save},
  };
  for (const Case& c : cases) {
    CalculatorState state;
    state.knotFamily = c.knotFamily;
    state.parts = c.parts;
    state.bights = c.bights;
    StagePlatform platform;
    EXPECT_EQ(commonFactorCheck(state, platform, Entry::start), c.next)
        << c.knotFamily << " " << c.parts << " " << c.bights;
    const bool turnedAway = !(c.next == save);
    EXPECT_EQ(platform.messages(),
              turnedAway ? std::vector<std::string>{commonFactor} : std::vector<std::string>{});
  }
}

// A standard knot turned away by the common-factor test meets its own rules again.
TEST(StandardPartsQuestion, AskedAgainAfterTheCommonFactorTestItsOwnRulesApply) {
  CalculatorState state = stateFor(twoPassPineapple2);
  StagePlatform platform;
  platform.numbers = {5, 5};
  ASSERT_EQ(standardPartsQuestion(state, platform, Entry::start),
            Next{DialogueStage::commonFactorCheck});
  const Next back = commonFactorCheck(state, platform, Entry::start);
  ASSERT_EQ(back, (Next{DialogueStage::standardPartsQuestion, Entry::partsPrompt}));
  platform.numbers = {4, 5, 7, 6};
  EXPECT_EQ(standardPartsQuestion(state, platform, back.entry),
            Next{DialogueStage::commonFactorCheck});
  EXPECT_EQ(platform.messages(), (std::vector<std::string>{commonFactor, oddParts}));
  EXPECT_EQ(platform.prompts.back(), " Input number of Bights");
  EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(), "clearScreen"), 1);
  EXPECT_EQ(state.parts, 7);
}

}  // namespace
}  // namespace braidwick

// The shared number and text rules: rounding, integer part, characters and digits.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/values.h"

namespace braidwick {
namespace {

// Tables of inputs and expected results pin down the edges of the number and text helpers: ties,
// NaN, infinity, overflow and positions outside a text. Extended values carry more precision than
// a float until store or floorValue rounds them, and several cases sit just where that rounding
// changes the answer.
constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended infinity = std::numeric_limits<Extended>::infinity();

// NaN, the infinities and values beyond long long all give LLONG_MIN, so that result does not tell
// them apart.
TEST(Values, RoundToIntegerTiesToEven) {
  const struct {
    Extended value;
    long long whole;
  } cases[] = {
      {0.5L, 0},
      {1.5L, 2},
      {2.5L, 2},
      {3.5L, 4},
      {-0.5L, 0},
      {-1.5L, -2},
      {-2.5L, -2},
      {2.4999L, 2},
      {2.5000001L, 3},
      {4.0F, 4},
      {nan, LLONG_MIN},
      {infinity, LLONG_MIN},
      {-infinity, LLONG_MIN},
      {1e30L, LLONG_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(roundToInteger(c.value), c.whole) << c.value;
}

// Floats between 2^24 and 2^25 lie 2 apart, so 1e8 / 3 = 33333333.33 becomes 33333334 before the
// floor is taken, and the result exceeds the input.
TEST(Values, FloorValueRoundsToSinglePrecisionFirst) {
  const struct {
    Extended value;
    float floor;
  } cases[] = {
      {2.5L, 2.0F},          {-2.5L, -3.0F}, {3.0L, 3.0F},
      {2.99999999L, 3.0F},  // 3 in single precision, so not 2
      {-2.99999999L, -3.0F}, {1e-50L, 0.0F}, {ext(1e8F) / 3, 33333334.0F},
  };
  for (const auto& c : cases) EXPECT_EQ(floorValue(c.value), c.floor) << c.value;
  // NaN equals nothing, itself included, so it cannot be a row of the table above.
  EXPECT_TRUE(std::isnan(floorValue(nan)));
  EXPECT_EQ(floorValue(1e300L), std::numeric_limits<float>::infinity());
}

TEST(Values, WholeNumberTestComparesTheUnroundedQuotient) {
  // The integer part of the stored quotient against the quotient as computed.
  const struct {
    float x;
    bool whole;
  } cases[] = {
      {9.0F, true}, {7.0F, false}, {0.0F, true}, {-6.0F, true}, {1e8F, false}, {3e8F, true},
  };
  for (const auto& c : cases) {
    const Extended q = ext(c.x) / 3;
    // For 1e8 the left side is 33333334 and q is 33333333.33, so they differ; 3e8 / 3 is exactly
    // 1e8 on both sides.
    EXPECT_EQ(floorValue(q) == q, c.whole) << c.x;
  }
  // Compared in single precision, 1e8/3 would have passed as whole.
  EXPECT_EQ(std::floor(store(ext(1e8F) / 3)), store(ext(1e8F) / 3));
}

TEST(Values, SumsKeepExtendedPrecisionUntilStored) {
  const float big = 16777216.0F;  // 2^24, where single precision stops counting by ones
  // Stored after each addition, the sum would tie back to 2^24 twice and never reach 16777218.
  EXPECT_EQ(store(ext(big) + 1 + 1), 16777218.0F);
  EXPECT_EQ(store(ext(big) + 1), 16777216.0F);  // ties to even
  EXPECT_NE(ext(0.1F) * 3, ext(0.3F));
  EXPECT_TRUE(std::isinf(store(ext(1.0F) / ext(0.0F))));
  EXPECT_TRUE(std::isnan(store(ext(0.0F) / ext(0.0F))));
}

TEST(Values, TextEqualsIsExactAndCaseSensitive) {
  EXPECT_TRUE(textEquals("Y", "Y"));
  EXPECT_TRUE(textEquals("", ""));
  EXPECT_FALSE(textEquals("Y", "y"));
  EXPECT_FALSE(textEquals("Y", "Y "));
  // The explicit length 2 keeps the NUL character in the string, so the lengths differ.
  EXPECT_FALSE(textEquals(std::string("Y\0", 2), "Y"));
}

TEST(Values, CharAtRoundsThePositionAndIsEmptyOutside) {
  const struct {
    Extended position;
    const char* character;
  } cases[] = {
      {1, "2"},   {2, "-"},    {7, "2"},    {8, ""},     {0, ""},   {-1, ""},
      {0.5L, ""}, {1.5L, "-"}, {2.5L, "-"}, {6.6L, "2"}, {nan, ""}, {infinity, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(charAt("2-3-3-2", c.position), c.character) << c.position;
  EXPECT_EQ(charAt("", 1), "");
}

// A dash, a letter, a blank and an empty text give 0 just as "0" does, so a result of 0 does not
// prove a digit was there.
TEST(Values, DigitValueReadsOneDigit) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"0", 0.0F}, {"5", 5.0F}, {"9", 9.0F}, {"-", 0.0F}, {"a", 0.0F}, {" ", 0.0F}, {"", 0.0F},
  };
  for (const auto& c : cases) EXPECT_EQ(digitValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace braidwick

// The number text and the two-column pass number, value by value.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "platform/number_text.h"
#include "platform/values.h"

namespace braidwick {
namespace {

struct TextCase {
  float value;
  const char* text;
};

TEST(FormatNumber, WritesSignDigitsAndForm) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  const TextCase cases[] = {
      // Sign place and no 0 before the point.
      {0.0F, " 0"},
      {-0.0F, " 0"},
      {1.0F, " 1"},
      {-1.0F, "-1"},
      {7.0F, " 7"},
      {1200.0F, " 1200"},
      {0.5F, " .5"},
      {-0.25F, "-.25"},
      {-0.001F, "-.001"},
      {123.456F, " 123.456"},
      // Seven significant digits, rounded, trailing zeros dropped.
      {3.14159265F, " 3.141593"},
      {1.0F / 3.0F, " .3333333"},
      {2.0F / 3.0F, " .6666667"},
      {0.1F, " .1"},
      {2.5F, " 2.5"},
      {99999.998F, " 100000"},
      {9.9999997e-5F, " .0001"},
      // Large: plain up to seven digits, scientific from ten million on.
      {9999999.0F, " 9999999"},
      {9999999.5F, " 1E+07"},  // the float is ten million itself
      {1e7F, " 1E+07"},
      {1.5e7F, " 1.5E+07"},
      {-1.5e7F, "-1.5E+07"},
      {12345678.0F, " 1.234568E+07"},
      {16777216.0F, " 1.677722E+07"},
      {99999999.0F, " 1E+08"},
      {1e10F, " 1E+10"},
      {FLT_MAX, " 3.402823E+38"},
      // Small: plain while it takes at most seven places after the point.
      {0.001F, " .001"},
      {0.1234567F, " .1234567"},
      {1.234e-4F, " .0001234"},
      {1e-7F, " .0000001"},
      {1.5e-7F, " 1.5E-07"},
      {0.01234567F, " 1.234567E-02"},
      {1e-8F, " 1E-08"},
      {1.234e-5F, " 1.234E-05"},
      {1e-10F, " 1E-10"},
      {-2.5e-30F, "-2.5E-30"},
      {FLT_MIN, " 1.175494E-38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      // Values that are not numbers still get a text.
      {infinity, " INF"},
      {-infinity, "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), " NAN"},
      {-std::numeric_limits<float>::quiet_NaN(), " NAN"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.text;
}

// Whole numbers below ten million take a short way; it must give the text of the general one.
TEST(FormatNumber, WholeNumbersMatchTheGeneralWay) {
  std::vector<float> values = {0.0F,      -0.0F,       1.0F,       -1.0F,      9.0F,
                               10.0F,     -10.0F,      99.0F,      100.0F,     -640.0F,
                               123456.0F, -999999.0F,  1000000.0F, 9999999.0F, -9999999.0F,
                               1e7F - 1,  10000000.0F, -1e7F,      16777216.0F};
  for (float power = 1; power < 1e8F; power *= 10) {
    for (const float near : {power - 1, power, power + 1}) {
      values.push_back(near);
      values.push_back(-near);
    }
  }
  for (int step = 0; step < 1000; ++step) values.push_back(static_cast<float>(step * 10007));
  for (const float value : values) {
    EXPECT_EQ(formatNumber(value), roundedNumberText(value)) << value;
  }
}

TEST(FormatTwoColumns, RightAlignsRoundedPassNumbers) {
  const TextCase cases[] = {
      {1.0F, " 1"},
      {3.0F, " 3"},
      {10.0F, "10"},
      {99.0F, "99"},
      {100.0F, "%100"},
      {101.0F, "%101"},
      {2.5F, " 3"},  // half away from zero, not to even
      {3.5F, " 4"},
      {2.4F, " 2"},
      {9.5F, "10"},
      {99.5F, "%100"},
      {0.0F, " 0"},
      {-0.4F, " 0"},
      {-1.0F, "-1"},
      {-9.5F, "%-10"},
      {-9.0F, "-9"},
      {-10.0F, "%-10"},
      {-0.0F, " 0"},
      {9999999.0F, "%9999999"},
      {10000000.0F, "%10000000"},
      {1e10F, "%10000000000"},
      {std::numeric_limits<float>::infinity(), "%INF"},
      {std::numeric_limits<float>::quiet_NaN(), "%NAN"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(formatTwoColumns(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace braidwick

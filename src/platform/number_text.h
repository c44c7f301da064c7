// The number text has a short way for whole numbers below ten million, which is what run lengths
// and pass numbers are, and a general way by decimal rounding for every value. The general way is
// declared here so that the short one can be held against it.
#pragma once

#include <string>

namespace braidwick {

// formatNumber's text for any value, by rounding to 7 significant decimal digits.
std::string roundedNumberText(float value);

}  // namespace braidwick

// Placeholder until the number text is built.
#include "platform/values.h"

namespace braidwick {

std::string formatNumber(float value) { return " " + std::to_string(value) + ""; }
std::string formatTwoColumns(float value) { return std::to_string(static_cast<int>(value)); }

}  // namespace braidwick

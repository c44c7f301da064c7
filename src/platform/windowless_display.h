// A Display with no window: the error box answers Yes, and title, icon, centring and images do
// nothing. Front ends for tools that drive the Session in-process (the benchmark, the fuzzers)
// start from it and supply only the page and the events.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/display.h"

namespace braidwick {

class WindowlessDisplay : public Display {
 public:
  bool askYesNo(std::string_view, std::string_view) override { return true; }
  void showMessage(std::string_view, std::string_view) override {}
  void setTitle(std::string_view) override {}
  void centre() override {}
  void showPage() override {}
  void reset() override {}
  std::int32_t loadImage(std::string_view) override { return -1; }
  void setIcon(std::int32_t) override {}
  void freeImage(std::int32_t) override {}
};

}  // namespace braidwick

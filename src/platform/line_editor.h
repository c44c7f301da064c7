// The rules of one line of input: which keys a number or a text entry takes, and the value the
// line reads as. The Session echoes what the editor accepts; a refused key changes nothing.
#pragma once

#include <string>

#include "platform/display.h"

namespace braidwick {

inline constexpr std::size_t maxLineLength = 255;

enum class EntryKind : unsigned char { number, text };

class LineEditor {
 public:
  explicit LineEditor(EntryKind kind) : kind_(kind) {}

  // Offers one key (not Enter, which the Session handles). Returns false when it is refused.
  // An accepted key only ever appends to the line or removes from its end, so the echo can
  // follow it by printing the new characters or erasing the removed ones.
  bool offer(KeyCode key, char character);

  // What the line shows after the prompt's "? ".
  const std::string& text() const { return text_; }
  // The number a number entry reads as (0 for an empty entry, "-" or ".").
  float numberValue() const;
  // The text a text entry stores (without the quotes of a quoted entry).
  std::string textValue() const;

 private:
  bool isQuotedAndClosed() const;
  bool accepts(const std::string& candidate) const;

  EntryKind kind_;
  std::string text_;
};

}  // namespace braidwick

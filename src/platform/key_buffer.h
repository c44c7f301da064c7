// The keys pressed but not yet read. Like a keyboard's own buffer it holds a few keys only, so a
// burst of keys while the tool is busy does not pile up behind the next question.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/display.h"

namespace braidwick {

struct Key {
  KeyCode code = KeyCode::other;
  char character = '\0';
  bool operator==(const Key&) const = default;
};

class KeyBuffer {
 public:
  static constexpr std::size_t capacity = 15;

  // Keeps the key unless 15 are already pending; then the key is dropped. True when kept.
  bool push(Key key) {
    if (size_ == capacity) return false;
    keys_[(first_ + size_) % capacity] = key;
    ++size_;
    return true;
  }
  // The oldest pending key, removed from the buffer.
  std::optional<Key> pop() {
    if (size_ == 0) return std::nullopt;
    const Key key = keys_[first_];
    first_ = (first_ + 1) % capacity;
    --size_;
    return key;
  }
  void clear() { first_ = size_ = 0; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

 private:
  std::array<Key, capacity> keys_{};
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};

}  // namespace braidwick

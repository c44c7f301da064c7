// File number 1: created or emptied, written through a large buffer, records ended by CR LF.
// Failures come back as the tool's error numbers, which the Session shows in the error box.
#pragma once

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace braidwick {

// The message of a numbered error, as the error box shows it.
std::string_view errorMessage(int number);

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // closes, flushing what was written

  // 0 on success, else 70 "Permission denied", 76 "Path not found", 61 "Disk full" or
  // 75 "Path/File access error".
  int open(const std::filesystem::path& path);
  // Appends the bytes; 0, or the error number of a failed write (the file then stops writing).
  // Inline for the tracing, which writes a few bytes on nearly every crossing.
  int write(std::string_view bytes) {
    if (descriptor_ < 0 || failed_ || bytes.size() > bufferCapacity - used_) {
      return writeBeyondBuffer(bytes);
    }
    copyBytes(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return 0;
  }
  // How many bytes the next writes may take in all before one of them has to write the buffer
  // out, the only write that can fail.
  std::size_t bufferRoom() const { return bufferCapacity - used_; }
  // Flushes and closes; 0 or the error number of the failed flush. Harmless when closed.
  int close();
  bool isOpen() const { return descriptor_ >= 0; }

 private:
  static constexpr std::size_t bufferCapacity = std::size_t{1} << 20;

  // Short copies as a few fixed-size moves, which need no call.
  static void copyBytes(char* to, const char* from, std::size_t count) {
    if (count > 16) {
      std::memcpy(to, from, count);
    } else if (count >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count > 0) {
      to[0] = from[0];
      to[count / 2] = from[count / 2];
      to[count - 1] = from[count - 1];
    }
  }
  int writeBeyondBuffer(std::string_view bytes);
  int flush();
  int writeAll(std::string_view bytes);

  int descriptor_ = -1;
  std::unique_ptr<char[]> buffer_;  // bufferCapacity bytes while open
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace braidwick

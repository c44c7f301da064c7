// File number 1: created or emptied, written through a large buffer, records ended by CR LF.
// Failures come back as the tool's error numbers, which the Session shows in the error box.
#pragma once

#include <filesystem>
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
  int write(std::string_view bytes);
  // Flushes and closes; 0 or the error number of the failed flush. Harmless when closed.
  int close();
  bool isOpen() const;

 private:
  int flush();
  int writeAll(std::string_view bytes);

  int descriptor_ = -1;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace braidwick

// The output file keeps one large buffer so that a knot of millions of cells costs a few system
// calls, not one per item.
#include "platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace braidwick {

namespace {

struct NumberedMessage {
  int number;
  std::string_view message;
};

constexpr NumberedMessage errorMessages[] = {
    {5, "Illegal function call"}, {9, "Subscript out of range"},  {61, "Disk full"},
    {70, "Permission denied"},    {75, "Path/File access error"}, {76, "Path not found"},
};

int errorNumberOf(int systemError) {
  switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;
    case ENOENT:
    case ENOTDIR:
      return 76;
    case ENOSPC:
    case EDQUOT:
      return 61;
    default:
      return 75;
  }
}

// The files that are open. A process that ends through exit() instead of unwinding (Xlib ends it
// so when the connection to the display is lost) still gets them flushed, like the C library's
// streams; the output file must not lose what the page already shows.
std::vector<OutputFile*>& openFiles() {
  static std::vector<OutputFile*> files;
  return files;
}

void closeOpenFilesAtExit() {
  std::vector<OutputFile*>& files = openFiles();
  while (!files.empty()) {
    OutputFile* file = files.back();
    files.pop_back();
    file->close();
  }
}

void registerOpenFile(OutputFile* file) {
  // The list is made before the exit handler is registered, so it outlives the handler's run.
  std::vector<OutputFile*>& files = openFiles();
  static const bool flushedAtExit = std::atexit(closeOpenFilesAtExit) == 0;
  static_cast<void>(flushedAtExit);
  files.push_back(file);
}

}  // namespace

std::string_view errorMessage(int number) {
  for (const NumberedMessage& entry : errorMessages) {
    if (entry.number == number) return entry.message;
  }
  return "Unknown error";
}

OutputFile::~OutputFile() { close(); }

int OutputFile::open(const std::filesystem::path& path) {
  close();
  failed_ = false;
  used_ = 0;
  do {
    descriptor_ = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) return errorNumberOf(errno);
  buffer_ = std::make_unique_for_overwrite<char[]>(bufferCapacity);
  registerOpenFile(this);
  return 0;
}

int OutputFile::writeBeyondBuffer(std::string_view bytes) {
  if (descriptor_ < 0 || failed_) return 0;
  if (const int error = flush(); error != 0) return error;
  if (bytes.size() >= bufferCapacity) return writeAll(bytes);
  copyBytes(buffer_.get(), bytes.data(), bytes.size());
  used_ = bytes.size();
  return 0;
}

int OutputFile::close() {
  if (descriptor_ < 0) return 0;
  int error = flush();
  if (::close(descriptor_) != 0 && error == 0 && !failed_ && errno != EINTR) {
    error = errorNumberOf(errno);
  }
  descriptor_ = -1;
  buffer_.reset();
  used_ = 0;
  std::erase(openFiles(), this);
  return error;
}

int OutputFile::flush() {
  if (failed_) return 0;
  const int error = writeAll({buffer_.get(), used_});
  used_ = 0;
  return error;
}

int OutputFile::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that makes no progress would otherwise loop for ever; report it as a full disk.
      const int error = written < 0 ? errorNumberOf(errno) : 61;
      failed_ = true;
      used_ = 0;
      return error;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace braidwick

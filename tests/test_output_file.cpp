// The bytes that reach the disk, and the error numbers of files that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "platform/output_file.h"

namespace braidwick {
namespace {

namespace fs = std::filesystem;

// Checks the bytes OutputFile leaves on disk and the error numbers it returns, using real files
// and devices. The fixture gives each of its tests a fresh folder and removes it afterwards;
// bytesOf reads a file back for comparison. A result of 0 means there is no error to report, and
// other numbers have a text in errorMessage. Since writes are buffered, a failure may surface only
// at a later write or at the close.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("braidwick-output-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder of the same name may be left from an earlier run that
    // was cut short.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // A test may have taken away write permission, without which the entries in the folder could
    // not be removed.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  static std::string bytesOf(const fs::path& path) {
    // Binary mode and stream buffer iterators keep line ends, blanks and zero bytes as they are. A
    // file that cannot be opened also gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
};

TEST_F(OutputFileTest, WritesTheBytesAsGivenAndFlushesOnClose) {
  const fs::path path = folder_ / "KNOT OUTPUT.txt";
  OutputFile file;
  ASSERT_EQ(file.open(path), 0);
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(file.write(" 7 "), 0);
  EXPECT_EQ(file.write("Part\r\n"), 0);
  // The explicit length is needed because a plain literal would end at the zero byte. The three
  // writes add up to 3 + 6 + 3 = 12 bytes.
  EXPECT_EQ(file.write(std::string("a\0b", 3)), 0);
  EXPECT_EQ(file.close(), 0);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(bytesOf(path), std::string(" 7 Part\r\na\0b", 12));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::owner_write);
  EXPECT_EQ(file.close(), 0);  // closing twice is harmless
  // A write after the close returns 0 yet drops its text, so 0 alone does not prove that bytes
  // were stored.
  EXPECT_EQ(file.write("late"), 0);
  EXPECT_EQ(bytesOf(path), std::string(" 7 Part\r\na\0b", 12));
}

TEST_F(OutputFileTest, EmptiesAnExistingFile) {
  const fs::path path = folder_ / "old.txt";
  std::ofstream(path) << "a much longer text that was there before";
  OutputFile file;
  ASSERT_EQ(file.open(path), 0);
  // Read before any write, so it is open itself that empties the file.
  EXPECT_EQ(bytesOf(path), "");
  EXPECT_EQ(file.write("new"), 0);
  EXPECT_EQ(file.close(), 0);
  EXPECT_EQ(bytesOf(path), "new");
}

TEST_F(OutputFileTest, KeepsEveryByteOfWritesLargerThanItsBuffer) {
  const fs::path path = folder_ / "large.txt";
  std::string expected;
  {
    OutputFile file;
    ASSERT_EQ(file.open(path), 0);
    // Rows grow from 1 to 3003 characters, so they meet the end of the buffer at varying
    // positions; the 3 MiB block then comes as one single write.
    for (int i = 0; i < 3000; ++i) {
      const std::string row = std::to_string(i) + std::string(static_cast<std::size_t>(i), 'O');
      expected += row;
      ASSERT_EQ(file.write(row), 0);
    }
    const std::string block(3 << 20, 'U');
    expected += block;
    ASSERT_EQ(file.write(block), 0);
  }  // the destructor flushes
  EXPECT_EQ(bytesOf(path), expected);
}

TEST_F(OutputFileTest, ReportsAMissingFolderAsPathNotFound) {
  OutputFile file;
  EXPECT_EQ(file.open(folder_ / "missing" / "KNOT OUTPUT.txt"), 76);
  EXPECT_FALSE(file.isOpen());
  // After a failed open, write and close return 0, so the error is reported once, by open.
  EXPECT_EQ(file.write("x"), 0);
  EXPECT_EQ(file.close(), 0);
}

TEST_F(OutputFileTest, ReportsAFileInPlaceOfAFolderAsPathNotFound) {
  std::ofstream(folder_ / "plain") << "x";
  OutputFile file;
  EXPECT_EQ(file.open(folder_ / "plain" / "KNOT OUTPUT.txt"), 76);
}

TEST_F(OutputFileTest, ReportsAFolderInPlaceOfTheFileAsAccessError) {
  fs::create_directories(folder_ / "KNOT OUTPUT.txt");
  OutputFile file;
  EXPECT_EQ(file.open(folder_ / "KNOT OUTPUT.txt"), 75);
}

TEST_F(OutputFileTest, ReportsAReadOnlyFolderAsPermissionDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
  // The execute bit keeps the folder searchable, so the refusal comes from creating the entry and
  // not from looking up the path.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  OutputFile file;
  EXPECT_EQ(file.open(folder_ / "KNOT OUTPUT.txt"), 70);
}

TEST_F(OutputFileTest, ReportsAFolderThatRefusesNewFilesAsPermissionDenied) {
  // sysfs refuses new files whoever we are, root included.
  OutputFile file;
  const int error = file.open("/sys/braidwick-cannot-be-created");
  if (error == 0) GTEST_SKIP() << "/sys took a new file";
  EXPECT_EQ(error, 70);
}

// Opens a file that is never destroyed, writes less than the buffer holds and ends the process
// through exit(), as Xlib does when the connection to the display is lost.
[[noreturn]] void writeAndExit(const fs::path& path) {
  alignas(OutputFile) static unsigned char storage[sizeof(OutputFile)];
  // Placement new into static storage means no destructor runs at exit, so the flush has to come
  // from elsewhere in the exit sequence.
  OutputFile* file = new (storage) OutputFile;
  // _Exit skips the exit handlers, and status 2 fails the test, which expects 1.
  if (file->open(path) != 0) std::_Exit(2);
  file->write(" 5 Part 4 Bight Casa Knot\r\n");
  file->write(" 1 L-R ");
  std::exit(1);
}

TEST_F(OutputFileTest, AProcessEndingThroughExitStillFlushesTheFile) {
  const fs::path path = folder_ / "KNOT OUTPUT.txt";
  // The statement runs in a child process, which has ended by the time the file is read here.
  EXPECT_EXIT(writeAndExit(path), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(bytesOf(path), " 5 Part 4 Bight Casa Knot\r\n 1 L-R ");
}

TEST(OutputFileFull, ReportsAFullDiskOnceAndThenStopsWriting) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  OutputFile file;
  ASSERT_EQ(file.open("/dev/full"), 0);
  EXPECT_EQ(file.write("x"), 0);  // still in the buffer
  // 2 MiB is more than the buffer takes, so data goes to the device, which refuses it as full.
  // Later writes and the close return 0 because the error has been reported, though the file stays
  // open until closed.
  EXPECT_EQ(file.write(std::string(2 << 20, 'O')), 61);
  EXPECT_EQ(file.write("more"), 0);
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(file.close(), 0);
}

TEST(OutputFileFull, ReportsAFullDiskWhenTheCloseFlushes) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  OutputFile file;
  ASSERT_EQ(file.open("/dev/full"), 0);
  EXPECT_EQ(file.write(" 7 Part 5 Bight Casa Knot\r\n"), 0);
  // The short text fits the buffer, so its write succeeds and only the close can report the loss.
  // A caller that ignores this result would miss it.
  EXPECT_EQ(file.close(), 61);
  EXPECT_FALSE(file.isOpen());
}

TEST(ErrorMessage, NamesEachErrorTheToolRaises) {
  const struct {
    int number;
    const char* message;
  } cases[] = {
      {5, "Illegal function call"}, {9, "Subscript out of range"},  {61, "Disk full"},
      {70, "Permission denied"},    {75, "Path/File access error"}, {76, "Path not found"},
      {0, "Unknown error"},         {1, "Unknown error"},           {-70, "Unknown error"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorMessage(c.number), c.message) << c.number;
}

}  // namespace
}  // namespace braidwick

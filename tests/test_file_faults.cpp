// The whole dialogue when the output file fails: it cannot be created, or the disk fills up while
// the knot is written. The error box names the failure; on Yes every row still reaches the page
// and nothing already written is lost, on No the tool ends.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/dialogue_run.h"
#include "support/stage_run.h"

namespace braidwick::testing {
namespace {

namespace fs = std::filesystem;

// The keys of saved Casa knots up to the save answer; script() adds those that end the run.
constexpr const char* smallKnot = "1\n5\n4\nY\n";
// About 3 MB of output: the buffer is written out several times during the trace.
constexpr const char* largeKnot = "1\n999\n1000\nY\n";

void script(DialogueRun& run, const char* knot) {
  run.type(knot).idle(std::chrono::seconds{3}).type("Qx");
}

// Mounts a small tmpfs on a folder for the life of the object. The mount is made in a mount
// namespace of the test's own where one can be had, so that nothing stays mounted if the test
// dies. Mounting needs privileges that a machine may not give: see mounted().
class TmpfsMount {
 public:
  TmpfsMount(const fs::path& on, unsigned long flags, const std::string& options) : on_(on) {
    static const bool ownNamespace =
        ::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    static_cast<void>(ownNamespace);
    mounted_ = ::mount("tmpfs", on.c_str(), "tmpfs", flags, options.c_str()) == 0;
  }
  ~TmpfsMount() {
    if (mounted_) ::umount2(on_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path on_;
  bool mounted_ = false;
};

// --- The file cannot be created. ---

struct CreateFailure {
  const char* name;
  int number;
  const char* message;
  // Breaks the run's folder; gives the reason when this machine cannot produce the failure.
  std::function<std::string(DialogueRun&, std::unique_ptr<TmpfsMount>&)> breakFolder;
};

std::string removeFolder(DialogueRun& run, std::unique_ptr<TmpfsMount>&) {
  fs::remove_all(run.folder());
  return "";
}

std::string fileInPlaceOfFolder(DialogueRun& run, std::unique_ptr<TmpfsMount>&) {
  fs::remove_all(run.folder());
  std::ofstream(run.folder()) << "not a folder";
  return "";
}

std::string readOnlyFolder(DialogueRun& run, std::unique_ptr<TmpfsMount>&) {
  if (::geteuid() == 0) return "root writes into a read-only folder";
  fs::permissions(run.folder(), fs::perms::owner_read | fs::perms::owner_exec);
  return "";
}

std::string readOnlyFileSystem(DialogueRun& run, std::unique_ptr<TmpfsMount>& mount) {
  mount = std::make_unique<TmpfsMount>(run.folder(), MS_RDONLY, "size=64k");
  return mount->mounted() ? "" : "this machine does not let the test mount a file system";
}

// A tmpfs whose one inode is its root folder has no room for a new file.
std::string fullFileSystem(DialogueRun& run, std::unique_ptr<TmpfsMount>& mount) {
  mount = std::make_unique<TmpfsMount>(run.folder(), 0, "size=64k,nr_inodes=1");
  return mount->mounted() ? "" : "this machine does not let the test mount a file system";
}

// sysfs refuses new files whoever asks, root included.
std::string folderRefusingNewFiles(DialogueRun& run, std::unique_ptr<TmpfsMount>&) {
  if (std::ofstream("/sys/braidwick-cannot-be-created")) return "/sys took a new file";
  fs::remove_all(run.folder());
  fs::create_directory_symlink("/sys", run.folder());
  return "";
}

void PrintTo(const CreateFailure& failure, std::ostream* out) { *out << failure.name; }

class FileCannotBeCreated : public ::testing::TestWithParam<CreateFailure> {};

TEST_P(FileCannotBeCreated, ShowsItsErrorThenYesTracesOnThePageAndNoEnds) {
  const CreateFailure& failure = GetParam();
  const std::vector<std::string> records =
      splitRecords(readBytes(std::string(BRAIDWICK_GOLDEN_DIR) + "/casa_5_4.txt"));
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "answered Yes" : "answered No");
    DialogueRun run;
    std::unique_ptr<TmpfsMount> mount;  // before run's end, so it is gone before the folder
    const std::string cannot = failure.breakFolder(run, mount);
    if (!cannot.empty()) GTEST_SKIP() << cannot;
    script(run.answerErrorBox(yes), smallKnot);
    run.run();

    ASSERT_TRUE(run.ended());
    EXPECT_EQ(run.exitStatus(), 0);
    ASSERT_EQ(run.display.errorBoxes.size(), 1U);
    EXPECT_EQ(run.display.errorBoxes[0],
              (ShownBox{"Unhandled Error #" + std::to_string(failure.number),
                        std::string(failure.message) + "\nContinue?"}));
    EXPECT_FALSE(run.fileExists());
    if (yes) {
      for (std::size_t i = 0; i < records.size(); ++i) {
        std::string shown = records[i];
        shown.erase(shown.find_last_not_of(' ') + 1);
        EXPECT_EQ(run.row(static_cast<int>(i) + 1), shown) << "row " << i + 1;
      }
      EXPECT_EQ(run.row(37), "Press any key to continue");
      EXPECT_EQ(run.shell.commands.size(), 1U);
    } else {
      EXPECT_TRUE(run.pauses.empty());
      EXPECT_TRUE(run.shell.commands.empty());
      EXPECT_NE(run.row(1), records[0]);
    }
    if (fs::is_symlink(run.folder())) fs::remove(run.folder());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FileCannotBeCreated,
    ::testing::Values(
        CreateFailure{"MissingFolder", 76, "Path not found", removeFolder},
        CreateFailure{"FileInPlaceOfFolder", 76, "Path not found", fileInPlaceOfFolder},
        CreateFailure{"ReadOnlyFolder", 70, "Permission denied", readOnlyFolder},
        CreateFailure{"ReadOnlyFileSystem", 70, "Permission denied", readOnlyFileSystem},
        CreateFailure{"FolderRefusingNewFiles", 70, "Permission denied", folderRefusingNewFiles},
        CreateFailure{"FullFileSystem", 61, "Disk full", fullFileSystem}),
    [](const ::testing::TestParamInfo<CreateFailure>& info) { return info.param.name; });

// --- The disk fills up while the knot is written. ---

// A run in a sound folder, to compare the failing runs with.
const DialogueRun& soundRun(const char* knot) {
  static std::map<std::string, std::unique_ptr<DialogueRun>> runs;
  std::unique_ptr<DialogueRun>& run = runs[knot];
  if (!run) {
    run = std::make_unique<DialogueRun>();
    script(*run, knot);
    run->run();
  }
  return *run;
}

struct DiskFull {
  const char* name;
  const char* knot;
  bool smallDisk;  // a tmpfs of 1.5 MiB, else "KNOT OUTPUT.txt" leads to /dev/full
  bool yes;
};

void PrintTo(const DiskFull& c, std::ostream* out) { *out << c.name; }

class DiskFillsUp : public ::testing::TestWithParam<DiskFull> {};

TEST_P(DiskFillsUp, IsReportedOnceAndKeepsWhatWasWritten) {
  const DiskFull& c = GetParam();
  DialogueRun run;
  std::unique_ptr<TmpfsMount> mount;
  if (c.smallDisk) {
    mount = std::make_unique<TmpfsMount>(run.folder(), 0, "size=1536k");
    if (!mount->mounted()) GTEST_SKIP() << "this machine does not let the test mount a file system";
  } else {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    fs::create_symlink("/dev/full", run.folder() / "KNOT OUTPUT.txt");
  }
  script(run.answerErrorBox(c.yes), c.knot);
  run.run();

  ASSERT_TRUE(run.ended());
  EXPECT_EQ(run.exitStatus(), 0);
  ASSERT_EQ(run.display.errorBoxes.size(), 1U);
  EXPECT_EQ(run.display.errorBoxes[0], (ShownBox{"Unhandled Error #61", "Disk full\nContinue?"}));
  const DialogueRun& sound = soundRun(c.knot);
  if (c.yes) {
    EXPECT_EQ(run.rows(), sound.rows());
  } else {
    EXPECT_NE(run.row(37), "Press any key to continue");  // it ended where it stood
  }
  if (c.smallDisk) {
    // What fitted stayed: the disk is full, and its file is the start of the sound run's file.
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(run.folder().c_str(), &disk), 0);
    EXPECT_EQ(disk.f_bavail, 0U);
    const std::string bytes = run.fileBytes();
    EXPECT_GT(bytes.size(), 1024U * 1024U);
    EXPECT_TRUE(sound.fileBytes().starts_with(bytes));
  } else {
    EXPECT_TRUE(fs::is_symlink(run.folder() / "KNOT OUTPUT.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiskFillsUp,
    ::testing::Values(DiskFull{"WhenFinishClosesTheFile", smallKnot, false, true},
                      DiskFull{"InTheTrace", largeKnot, false, true},
                      DiskFull{"InTheTraceAnsweredNo", largeKnot, false, false},
                      DiskFull{"PartWayOnASmallDisk", largeKnot, true, true},
                      DiskFull{"PartWayOnASmallDiskAnsweredNo", largeKnot, true, false}),
    [](const ::testing::TestParamInfo<DiskFull>& info) { return info.param.name; });

}  // namespace
}  // namespace braidwick::testing

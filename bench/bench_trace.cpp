// Traces large knots of every family in-process, with the output file and with the page alone,
// next to a baseline of the least the work needs: every grid cell touched once and the same bytes
// written to a file. Each knot reports its moves and bytes per second, its time over the
// baseline's (measured in the same run), its peak memory, and how its time and its baseline's grow
// when its Parts double, as counters that a script reads from --benchmark_format=json.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "calculator/tracing_walk.h"
#include "platform/command_shell.h"
#include "platform/display.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "platform/windowless_display.h"

namespace braidwick {
namespace {

// A front end that types the given keys and otherwise never has one. Drawing copies the page's
// characters, about what a front end's own copy of the cells costs.
class BenchDisplay : public WindowlessDisplay {
 public:
  BenchDisplay() = default;
  // Types the keys, and stops the benchmark with the page shown when the dialogue asks for more.
  explicit BenchDisplay(const std::string& keys) : keys_(keys.begin(), keys.end()), typing_(true) {}
  void present(const TextPage& page, bool) override {
    for (int row = 1; row <= pageRows; ++row) {
      for (int column = 1; column <= pageColumns; ++column) {
        drawn_[static_cast<std::size_t>((row - 1) * pageColumns + column - 1)] =
            page.cell(row, column).character;
      }
    }
    benchmark::DoNotOptimize(drawn_.data());
  }
  void showOnFailure(const TextPage& page) { page_ = &page; }
  // One key for each wait, as a typist's keys come, so that the 15-key buffer never fills. While
  // typing, time is virtual and moves only while the dialogue waits, so its pauses cost nothing.
  std::optional<DisplayEvent> nextEvent(std::chrono::milliseconds timeout) override {
    if (timeout.count() == 0 || !typing_) return {};
    if (keys_.empty()) {
      typingClock_ += timeout;
      idle_ += timeout;
      if (idle_ > std::chrono::minutes(1)) failTyping();
      return {};
    }
    idle_ = {};
    const char key = keys_.front();
    keys_.pop_front();
    if (key == '\n') return DisplayEvent{DisplayEvent::Type::key, KeyCode::enter, '\0'};
    return DisplayEvent{DisplayEvent::Type::key, KeyCode::character, key};
  }
  Clock::time_point now() override { return typing_ ? typingClock_ : Clock::now(); }

 private:
  [[noreturn]] void failTyping() const {
    std::fprintf(stderr, "The dialogue waits for more keys than the benchmark types:\n");
    for (int row = 1; row <= pageRows && page_ != nullptr; ++row) {
      std::fprintf(stderr, "%s\n", page_->rowText(row).c_str());
    }
    std::exit(1);
  }

  std::deque<char> keys_;
  bool typing_ = false;
  Clock::time_point typingClock_{};
  Clock::duration idle_{};
  const TextPage* page_ = nullptr;
  std::array<char, static_cast<std::size_t>(pageRows* pageColumns)> drawn_{};
};

class NoShell : public CommandShell {
 public:
  void run(std::string_view) override {}
};

// The folder of the output files, made on first use and removed again when the program exits.
class BenchFolder {
 public:
  BenchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("braidwick-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& benchFolder() {
  static const BenchFolder folder;
  return folder.path();
}

std::string nines(int groups) {
  std::string code = "9";
  for (int i = 1; i < groups; ++i) code += "-9";
  return code;
}

// A knot as it is typed, from the first menu up to the answer of the save question, with the
// same knot at half its Parts for the growth of the cost.
struct Knot {
  const char* name;
  std::string keys;
  std::string halfKeys;
};

const std::vector<Knot>& knots() {
  static const std::vector<Knot> all = {
      {"casa_4001x4000", "1\n4001\n4000\n", "1\n2001\n4000\n"},
      {"gaucho_four_pass_4001x4000", "4\n4\n4001\n4000\n", "4\n4\n2001\n4000\n"},
      {"column_coded_1153x1152", "4\n1\n" + nines(128) + "\n1152\n",
       "4\n1\n" + nines(64) + "\n1152\n"},
      {"pineapple_two_pass_2001x2000", "2\n2\n1\n2001\n2000\n", "2\n2\n1\n1001\n2000\n"},
      {"pineapple_three_pass_1335x1334", "3\n2\n2\n1\n1335\n1334\n", "3\n2\n2\n1\n671\n1334\n"},
  };
  return all;
}

using Stage = Next (*)(CalculatorState&, Platform&, Entry);

Stage questionStage(DialogueStage stage) {
  switch (stage) {
    case DialogueStage::startUp:
      return startUp;
    case DialogueStage::firstMenu:
      return firstMenu;
    case DialogueStage::standardMenu:
      return standardMenu;
    case DialogueStage::secondBoundaryMenu:
      return secondBoundaryMenu;
    case DialogueStage::thirdBoundaryMenu:
      return thirdBoundaryMenu;
    case DialogueStage::standardPartsQuestion:
      return standardPartsQuestion;
    case DialogueStage::gauchoMenu:
      return gauchoMenu;
    case DialogueStage::columnCodeEntry:
      return columnCodeEntry;
    case DialogueStage::partsQuestion:
      return partsQuestion;
    case DialogueStage::commonFactorCheck:
      return commonFactorCheck;
    case DialogueStage::saveQuestion:
      return saveQuestion;
    default:
      return nullptr;
  }
}

// The state right after the save question, from the questions as the dialogue asks them, so that
// every field is as a real run leaves it.
CalculatorState answeredState(const std::string& keys, bool saving) {
  BenchDisplay display(keys + (saving ? "Y\n" : "N\n"));
  NoShell shell;
  Session session(display, shell, benchFolder());
  display.showOnFailure(session.page());
  CalculatorState state;
  Next next{DialogueStage::startUp, Entry::start};
  for (int steps = 0; next.stage != DialogueStage::buildGrid; ++steps) {
    const Stage stage = questionStage(next.stage);
    if (stage == nullptr || steps > 1000) {
      std::fprintf(stderr, "the keys do not reach the grid: %s\n", keys.c_str());
      std::exit(1);
    }
    next = stage(state, session, next.entry);
  }
  session.closeAllFiles();
  state.knotGrid.erase();
  return state;
}

struct Traced {
  std::uintmax_t fileBytes = 0;
  unsigned long long moves = 0;
  std::size_t gridBytes = 0;
};

// The grid, the set-up and the tracing of one answered knot, as the dialogue runs them; the
// tracing's two walks are called as trace() calls them, so that their moves can be counted.
Traced traceKnot(const CalculatorState& answered, bool saving) {
  BenchDisplay display;
  NoShell shell;
  Session session(display, shell, benchFolder());
  CalculatorState state = answered;
  if (saving) session.openOutputFile("KNOT OUTPUT.txt");
  buildGrid(state, session, Entry::start);
  const unsigned long long limit = moveLimit(state.knotGrid);
  unsigned long long movesLeft = limit;
  if (walkQuickly(state, session, movesLeft) == WalkEnd::handOver) {
    walkByTheRules(state, session, movesLeft);
  }
  session.closeAllFiles();
  Traced traced;
  traced.moves = limit - movesLeft;
  traced.gridBytes = static_cast<std::size_t>(state.knotGrid.lastRow() + 1) *
                     static_cast<std::size_t>(state.knotGrid.lastColumn() + 1);
  if (saving) traced.fileBytes = std::filesystem::file_size(benchFolder() / "KNOT OUTPUT.txt");
  return traced;
}

// The least the work needs: every cell touched once, the same bytes written to a file.
void baselineWork(std::size_t cells, const std::string& bytes) {
  std::vector<char> grid(cells);
  for (char& cell : grid) cell = 'O';
  benchmark::DoNotOptimize(grid.data());
  OutputFile file;
  file.open(benchFolder() / "BASELINE.txt");
  file.write(bytes);
  file.close();
}

// Times the work from a folder without output files, so that no run pays for dropping the pages
// of the file that the one before it wrote.
template <typename Work>
double seconds(Work work) {
  std::error_code ignored;
  std::filesystem::remove(benchFolder() / "KNOT OUTPUT.txt", ignored);
  std::filesystem::remove(benchFolder() / "BASELINE.txt", ignored);
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The peak resident memory of one traced knot, in a process of its own, so that no other knot's
// pages count. The child starts with what this process holds, which is handed back first.
double peakMemoryBytes(const CalculatorState& answered) {
  ::malloc_trim(0);
  int channel[2];
  if (::pipe(channel) != 0) return 0;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    traceKnot(answered, true);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long kibibytes = usage.ru_maxrss;
    const bool sent = ::write(channel[1], &kibibytes, sizeof kibibytes) == sizeof kibibytes;
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  long kibibytes = 0;
  if (::read(channel[0], &kibibytes, sizeof kibibytes) != sizeof kibibytes) kibibytes = 0;
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return static_cast<double>(kibibytes) * 1024.0;
}

// Everything measured of one knot, once: the benchmarks' iterations then time the path they name
// and report it against these figures.
struct Figures {
  CalculatorState saving;
  CalculatorState pageOnly;
  Traced traced;
  double baseline = 0;
  double filePath = 0;
  double halfBaseline = 0;
  double halfFilePath = 0;
  double peakMemory = 0;
};

const Figures& figuresOf(std::size_t index) {
  static std::map<std::size_t, Figures> cache;
  auto found = cache.find(index);
  if (found != cache.end()) return found->second;
  const Knot& knot = knots().at(index);
  Figures figures;
  figures.saving = answeredState(knot.keys, true);
  figures.pageOnly = answeredState(knot.keys, false);
  figures.peakMemory = peakMemoryBytes(figures.saving);
  figures.traced = traceKnot(figures.saving, true);
  const std::string bytes(figures.traced.fileBytes, 'O');
  const CalculatorState half = answeredState(knot.halfKeys, true);
  const Traced halfTraced = traceKnot(half, true);
  const std::string halfBytes(halfTraced.fileBytes, 'O');
  std::vector<double> baseline, full, halfBaseline, halved;
  for (int run = 0; run < 7; ++run) {
    baseline.push_back(seconds([&] { baselineWork(figures.traced.gridBytes, bytes); }));
    full.push_back(seconds([&] { traceKnot(figures.saving, true); }));
    halfBaseline.push_back(seconds([&] { baselineWork(halfTraced.gridBytes, halfBytes); }));
    halved.push_back(seconds([&] { traceKnot(half, true); }));
  }
  figures.baseline = median(baseline);
  figures.filePath = median(full);
  figures.halfBaseline = median(halfBaseline);
  figures.halfFilePath = median(halved);
  return cache.emplace(index, std::move(figures)).first->second;
}

void report(benchmark::State& run, const Figures& figures, double medianSeconds) {
  run.counters["moves_per_second"] = static_cast<double>(figures.traced.moves) / medianSeconds;
  run.counters["bytes_per_second"] = static_cast<double>(figures.traced.fileBytes) / medianSeconds;
  run.counters["ratio_to_baseline"] = medianSeconds / figures.baseline;
  run.counters["peak_memory_bytes"] = figures.peakMemory;
  run.counters["grid_bytes"] = static_cast<double>(figures.traced.gridBytes);
  run.counters["ratio_to_half_parts"] = figures.filePath / figures.halfFilePath;
  // The same for the least the work needs: a knot's output need not grow with its cells.
  run.counters["baseline_ratio_to_half_parts"] = figures.baseline / figures.halfBaseline;
  run.counters["ratio_to_file_path"] = medianSeconds / figures.filePath;
}

template <typename Work>
double timedIterations(benchmark::State& run, Work work) {
  std::vector<double> times;
  for (auto _ : run) times.push_back(seconds(work));
  return median(times);
}

void traceWithFile(benchmark::State& run) {
  const Figures& figures = figuresOf(static_cast<std::size_t>(run.range(0)));
  report(run, figures, timedIterations(run, [&] { traceKnot(figures.saving, true); }));
}

// The same knot with its rows on the page alone, the display drawing at most once a frame.
void traceOnPage(benchmark::State& run) {
  const Figures& figures = figuresOf(static_cast<std::size_t>(run.range(0)));
  report(run, figures, timedIterations(run, [&] { traceKnot(figures.pageOnly, false); }));
}

void baseline(benchmark::State& run) {
  const Figures& figures = figuresOf(static_cast<std::size_t>(run.range(0)));
  const std::string bytes(figures.traced.fileBytes, 'O');
  report(run, figures,
         timedIterations(run, [&] { baselineWork(figures.traced.gridBytes, bytes); }));
}

void registerAll() {
  for (std::size_t i = 0; i < knots().size(); ++i) {
    const std::string name = knots()[i].name;
    const auto index = static_cast<std::int64_t>(i);
    using Path = std::pair<const char*, void (*)(benchmark::State&)>;
    for (const Path& path : {Path{"trace_with_file/", traceWithFile},
                             Path{"trace_on_page/", traceOnPage}, Path{"baseline/", baseline}}) {
      benchmark::RegisterBenchmark((path.first + name).c_str(), path.second)
          ->Arg(index)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
}

}  // namespace
}  // namespace braidwick

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  braidwick::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

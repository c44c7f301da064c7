// Traces large knots of every family in-process, with the page and with the output file, next to
// a baseline of the least the work needs: touching every grid cell once and writing the same
// bytes to a file. A knot's cost should stay within a small multiple of that baseline.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "platform/command_shell.h"
#include "platform/display.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "platform/session.h"

namespace braidwick {
namespace {

// A front end that shows nothing and never has a key, so only the dialogue's own work is timed.
class NullDisplay : public Display {
 public:
  void present(const TextPage&, bool) override {}
  std::optional<DisplayEvent> nextEvent(std::chrono::milliseconds) override { return {}; }
  Clock::time_point now() override { return Clock::now(); }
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

class NoShell : public CommandShell {
 public:
  void run(std::string_view) override {}
};

struct Knot {
  float family;
  float parts;
  float bights;
  float standardKind = 0;
  float secondBoundary = 0;
  float thirdBoundary = 0;
  float gauchoKind = 0;
  const char* columnCode = "";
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

// Runs the grid, the set-up and the tracing of one knot, as the dialogue does after the save
// question. Returns the bytes the output file got (0 when not saving).
std::uintmax_t traceKnot(const Knot& knot, bool saving) {
  NullDisplay display;
  NoShell shell;
  Session session(display, shell, benchFolder());
  CalculatorState state;
  state.knotFamily = knot.family;
  state.parts = knot.parts;
  state.bights = knot.bights;
  state.partsParity = static_cast<long long>(knot.parts) % 2 == 0 ? 1.0F : 2.0F;
  state.standardKind = knot.standardKind;
  state.secondBoundary = knot.secondBoundary;
  state.thirdBoundary = knot.thirdBoundary;
  state.gauchoKind = knot.gauchoKind;
  state.columnCode = knot.columnCode;
  state.saveAnswer = saving ? "Y" : "N";
  if (saving) session.openOutputFile("KNOT OUTPUT.txt");
  buildGrid(state, session, Entry::start);
  trace(state, session, Entry::start);
  session.closeAllFiles();
  if (!saving) return 0;
  return std::filesystem::file_size(benchFolder() / "KNOT OUTPUT.txt");
}

std::size_t gridCells(const Knot& knot) {
  CalculatorState state;
  state.knotFamily = knot.family;
  state.parts = knot.parts;
  state.bights = knot.bights;
  const GridBounds bounds = gridBoundsFor(state);
  return static_cast<std::size_t>(bounds.rows + 1) * static_cast<std::size_t>(bounds.columns + 1);
}

double peakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

const std::vector<Knot>& knots() {
  static const std::vector<Knot> all = {
      {1, 601, 600},                      // Casa
      {2, 301, 302, 1, 6, 0},             // two-pass Herringbone
      {3, 201, 202, 6, 6, 7},             // three-pass Horn
      {4, 401, 400, 0, 0, 0, 4},          // four-pass Gaucho
      {4, 0, 400, 0, 0, 0, 1, "2-3-3-2"}  // column-coded, Parts from the pattern
  };
  return all;
}

Knot knotAt(std::int64_t index) {
  Knot knot = knots().at(static_cast<std::size_t>(index));
  if (knot.parts == 0) knot.parts = 11;  // "2-3-3-2"
  return knot;
}

// The least the work needs: every cell touched once, the same bytes written to a file.
void baselineWork(const Knot& knot, const std::string& record) {
  std::vector<char> cells(gridCells(knot), '\0');
  for (char& cell : cells) cell = 'O';
  benchmark::DoNotOptimize(cells.data());
  OutputFile file;
  file.open(benchFolder() / "BASELINE.txt");
  file.write(record);
  file.close();
}

template <typename Work>
double medianSeconds(int runs, Work work) {
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

// Median wall times of the baseline and of the file path per knot, measured once, so that each
// trace can report how many times the baseline (and the page path how many times the file path)
// it took.
double baselineSeconds(std::int64_t index) {
  static std::map<std::int64_t, double> cache;
  if (!cache.contains(index)) {
    const Knot knot = knotAt(index);
    const std::string record(traceKnot(knot, true), 'O');
    cache[index] = medianSeconds(15, [&] { baselineWork(knot, record); });
  }
  return cache[index];
}

double filePathSeconds(std::int64_t index) {
  static std::map<std::int64_t, double> cache;
  if (!cache.contains(index)) {
    const Knot knot = knotAt(index);
    cache[index] = medianSeconds(5, [&] { traceKnot(knot, true); });
  }
  return cache[index];
}

// Times every iteration by hand as well, for the median behind the ratios.
template <typename Work>
double timedIterations(benchmark::State& run, Work work) {
  std::vector<double> seconds;
  for (auto _ : run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds.empty() ? 0 : seconds[seconds.size() / 2];
}

void traceWithFile(benchmark::State& run) {
  const Knot knot = knotAt(run.range(0));
  std::uintmax_t bytes = 0;
  const double median = timedIterations(run, [&] { bytes = traceKnot(knot, true); });
  const double gridMiB = static_cast<double>(gridCells(knot)) / (1024.0 * 1024.0);
  run.counters["file_bytes"] = static_cast<double>(bytes);
  run.counters["peak_MiB"] = peakResidentMiB();
  run.counters["grid_MiB"] = gridMiB;
  run.counters["x_baseline"] = median / baselineSeconds(run.range(0));
}

void traceWithPageOnly(benchmark::State& run) {
  const Knot knot = knotAt(run.range(0));
  const double median = timedIterations(run, [&] { traceKnot(knot, false); });
  run.counters["x_baseline"] = median / baselineSeconds(run.range(0));
  run.counters["x_file_path"] = median / filePathSeconds(run.range(0));
}

void baseline(benchmark::State& run) {
  const Knot knot = knotAt(run.range(0));
  const std::string record(traceKnot(knot, true), 'O');
  for (auto _ : run) baselineWork(knot, record);
}

BENCHMARK(traceWithFile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(traceWithPageOnly)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(baseline)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace braidwick

BENCHMARK_MAIN();

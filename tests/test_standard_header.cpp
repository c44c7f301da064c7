// The header rows of a standard knot, byte for byte in the output file and as they stand on the
// page, with the open row of pass 1 after them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "platform/session.h"
#include "support/dialogue_run.h"
#include "support/scripted_display.h"

namespace braidwick {
namespace {

// mkdtemp creates the folder and writes its final name over the six X characters in place, which
// is why the path is first copied into a std::string that can be changed. Each successful call
// makes a new folder, so one case cannot read the output file of another.
std::filesystem::path freshFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "standard-header-XXXXXX").string();
  return mkdtemp(name.data()) != nullptr ? std::filesystem::path(name)
                                         : std::filesystem::temp_directory_path();
}

// A Session saving to a folder of its own.
struct SavingBench {
  // The output file is opened before a case prints anything, so the first record in it is the
  // first row of the header.
  SavingBench() {
    platform.clearScreen();
    platform.openOutputFile("KNOT OUTPUT.txt");
  }
  ~SavingBench() { std::filesystem::remove_all(folder); }
  // Closing comes first so that all that was printed is in the file before it is read back.
  // Nothing more is saved after this call, so it belongs at the end of a case. The stream is
  // binary because the "\r\n" pairs must arrive unchanged.
  std::string fileBytes() {
    platform.closeAllFiles();
    std::ifstream in(folder / "KNOT OUTPUT.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Members are initialised in the order of their declaration, and the initialiser of platform
  // uses folder, display and shell, so those three must stay above it.
  std::filesystem::path folder = freshFolder();
  testing::ScriptedDisplay display;
  testing::RecordingShell shell;
  Session platform{display, shell, folder};
};

// The fields that the presets and the menus have left for the header.
struct HeaderInput {
  // The cases fill these fields by position. Swapping two of the same type still compiles but
  // gives each the other's value.
  float family, kind, second, third, parts, bights, flipInterval;
  const char* seriesText;
  const char* leadWords;
  const char* twoPassName;
  const char* threePassName;
  const char* strandCode;
  const char* boundaryLabel;
  const char* secondBoundaryText;
  const char* thirdBoundaryText;
};

CalculatorState stateFor(const HeaderInput& in) {
  CalculatorState state;
  // Every case saves its output, because the file is compared as well as the page.
  state.saveAnswer = "Y";
  state.knotFamily = in.family;
  state.standardKind = in.kind;
  state.secondBoundary = in.second;
  state.thirdBoundary = in.third;
  state.parts = in.parts;
  state.bights = in.bights;
  state.flipInterval = in.flipInterval;
  state.seriesText = in.seriesText;
  state.leadWords = in.leadWords;
  state.twoPassName = in.twoPassName;
  state.threePassName = in.threePassName;
  state.strandCode = in.strandCode;
  state.boundaryLabel = in.boundaryLabel;
  state.secondBoundaryText = in.secondBoundaryText;
  state.thirdBoundaryText = in.thirdBoundaryText;
  return state;
}

// The separator goes between rows and not after the last one, as the row of pass 1 is still open:
// {"a", "b"} gives "a\r\nb".
std::string records(const std::vector<std::string>& rows) {
  std::string bytes;
  for (std::size_t i = 0; i < rows.size(); ++i)
    bytes += rows[i] + (i + 1 < rows.size() ? "\r\n" : "");
  return bytes;
}

TEST(StandardHeader, PrintsTheRowsOfEveryKindOfHeader) {
  struct Case {
    const char* what;
    HeaderInput input;
    std::vector<std::string> rows;  // the file's records; the last one stays open
  };
  // The totals can be checked by hand against the rows below them. The three-pass Horn 7/4 has 7 +
  // 7 + 5 = 19 Parts and 3 * 4 = 12 Bights. The two-pass Horn prints no third row, yet its total
  // is 7 + 7 - 2 = 12, because the third knot's change of -2 still counts.
  const Case cases[] = {
      {"two-pass Herringbone 5/4",
       {2, 1, 6, 0, 5, 4, 2, "", "Standard Herringbone ", "", "", "FLP", "", "", ""},
       {" 10 Total Parts 8 Total Bights 2 Pass ", "Standard Herringbone  Knot FLP X = 10 ",
        "Primary Knot 5 Part 4 Bight Casa", "Second Knot  5 Part 4 Bight Casa ", "", " 1 L-R "}},
      {"two-pass Pineapple 1--1 5/4",
       {2, 2, 1, 0, 5, 4, 2, "Type S1", "Standard ", "Pineapple ", "", "FRP", " Bight-Boundary ",
        "1--1", ""},
       {" 12 Total Parts 8 Total Bights 2 Pass Type S1", "Standard Pineapple  Knot FRP X = 10 ",
        "Primary Knot 5 Part 4 Bight Casa", "Second Knot  7 Part 4 Bight Casa  Bight-Boundary 1--1",
        "", " 1 L-R "}},
      {"three-pass Pineapple 2--2 / 3--2 5/4",
       {3, 2, 2, 1, 5, 4, 3, "Type S1", "Standard ", "Pineapple ", "Pineapple ", "FRS",
        " Bight-Boundary ", "2--2", "3--2"},
       {" 11 Total Parts 12 Total Bights 3 Pass Type S1", "Standard Pineapple  Knot FRS X = 7 ",
        "Primary Knot 5 Part 4 Bight Casa", "Second Knot  3 Part 4 Bight Casa  Bight-Boundary 2--2",
        "Third Knot   3 Part 4 Bight Casa  Bight-Boundary 3--2", "", " 1 L-R "}},
      {"three-pass Horn 7/4",
       {3, 6, 6, 7, 7, 4, 3, "Series 1", "Standard ", "", "Horn ", "FRP", "", "", ""},
       {" 19 Total Parts 12 Total Bights 3 Pass Series 1", "Standard Horn  Knot FRP X = 15 ",
        "Primary Knot 7 Part 4 Bight Casa", "Second Knot  7 Part 4 Bight Casa ",
        "Third Knot   5 Part 4 Bight Casa ", "", " 1 L-R "}},
      {"three-pass Hood 6/5: X two below the total",
       {3, 5, 6, 4, 6, 5, 3, "Type S3 ", "Standard ", "", "Hood - Sobre Hood ", "FLP", "", "", ""},
       {" 18 Total Parts 15 Total Bights 3 Pass Type S3 ",
        "Standard Hood - Sobre Hood  Knot FLP X = 16 ", "Primary Knot 6 Part 5 Bight Casa",
        "Second Knot  6 Part 5 Bight Casa ", "Third Knot   6 Part 5 Bight Casa ", "", " 1 L-R "}},
      {"two-pass Horn 7/4: the third knot's adjustment applies, its row is left out",
       {2, 6, 6, 7, 7, 4, 2, "Series 1", "Standard ", "", "", "FLP", "", "", ""},
       {" 12 Total Parts 8 Total Bights 2 Pass Series 1", "Standard  Knot FLP X = 8 ",
        "Primary Knot 7 Part 4 Bight Casa", "Second Knot  7 Part 4 Bight Casa ", "", " 1 L-R "}},
      {"family 2.4: no totals, and the third-knot row is printed",
       {2.4F, 2, 2, 0, 5, 4, 2, "Type S1", "Standard ", "Pineapple ", "", "FRP", " Bight-Boundary ",
        "2--2", ""},
       {"-2 Total Parts 0 Total Bights 2 Pass Type S1", "Standard  Knot FRP X =-4 ",
        "Primary Knot 5 Part 4 Bight Casa", "Second Knot  3 Part 4 Bight Casa  Bight-Boundary 2--2",
        "Third Knot   0 Part 4 Bight Casa  Bight-Boundary ", "", " 1 L-R "}},
      {"fractional choices match no adjustment",
       {2, 2.5F, 2.5F, 1.5F, 5, 4, 2, "Type S1", "Standard ", "Pineapple ", "", "FRP",
        " Bight-Boundary ", "2--2", ""},
       {" 10 Total Parts 8 Total Bights 2 Pass Type S1", "Standard Pineapple  Knot FRP X = 10 ",
        "Primary Knot 5 Part 4 Bight Casa", "Second Knot  5 Part 4 Bight Casa  Bight-Boundary 2--2",
        "", " 1 L-R "}},
  };
  for (const Case& c : cases) {
    SavingBench bench;
    CalculatorState state = stateFor(c.input);
    printStandardHeader(state, bench.platform);
    // The header itself opens the row of pass 1, so the counter already stands at the next pass
    // when it returns.
    EXPECT_EQ(state.passNumber, 2) << c.what;
    const TextPage& page = bench.platform.page();
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      std::string onScreen = c.rows[i];
      // The file keeps trailing blanks, while the text read from the page is expected without
      // them. For an empty row find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase
      // leaves an empty string and does not throw.
      onScreen.erase(onScreen.find_last_not_of(' ') + 1);
      EXPECT_EQ(page.rowText(static_cast<int>(i) + 1), onScreen) << c.what << ", row " << i + 1;
    }
    // The last record has no line end, so the cursor stays on its row. Its label " 1 L-R " fills
    // columns 1 to 7, which puts the cursor at column 8.
    EXPECT_EQ(page.cursorRow(), static_cast<int>(c.rows.size())) << c.what;
    EXPECT_EQ(page.cursorColumn(), 8) << c.what;  // right behind " 1 L-R "
    // This comparison stands last because fileBytes closes the files.
    EXPECT_EQ(bench.fileBytes(), records(c.rows)) << c.what;
  }
}

}  // namespace
}  // namespace braidwick

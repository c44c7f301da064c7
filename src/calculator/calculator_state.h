// Every value of a run, in one record: the dialogue's whole state besides the screen, the key
// buffer and the open output file. The fields keep their fixed order so that the record reads the
// same as the dialogue's own description of it.
#pragma once

#include <cstdint>
#include <string>

#include "calculator/knot_grid.h"

namespace braidwick {

// The tool's working values live here side by side, and code such as CarriedColumnCode loads the
// ones it needs, works on whole numbers and saves them back. Most numbers are floats, which hold
// whole numbers exactly only up to 2^24, so a loader has to check a value before casting it. The
// trailing numbers follow the declaration order; a field put in the middle would shift all those
// after it.
struct CalculatorState {
  std::int32_t iconImage = 0;      // 1
  float knotFamily = 0;            // 2
  float standardKind = 0;          // 3
  float secondBoundary = 0;        // 4
  float thirdBoundary = 0;         // 5
  std::string fanName;             // 6
  std::string hoodName;            // 7
  std::string seriesText;          // 8
  std::string hornName;            // 9
  float parts = 0;                 // 10
  float bights = 0;                // 11
  float partsParity = 0;           // 12
  float euclidRemainder = 0;       // 13
  float gauchoKind = 0;            // 14
  float euclidLarger = 0;          // 15
  float euclidSmaller = 0;         // 16
  std::string saveAnswer;          // 17
  float gridRows = 0;              // 18
  float gridColumns = 0;           // 19
  KnotGrid knotGrid;               // 20
  float row = 0;                   // 21
  float column = 0;                // 22
  float topTurnRow = 0;            // 23
  float bottomTurnRow = 0;         // 24
  // As a float this count stands still at 2^24, since 16777216 + 1 rounds back to 16777216. The
  // block walk's countedOnBy stops at the same value, so both ways of counting agree.
  float runLength = 0;             // 25
  std::string leftToRightLetter;   // 26
  std::string currentLetter;       // 27
  float rowStep = 0;               // 28
  float passNumber = 0;            // 29
  float startRow = 0;              // 30
  float startColumn = 0;           // 31
  // CarriedColumnCode::save overwrites this only when the code was read since the last load;
  // otherwise the old interval stays.
  float flipInterval = 0;          // 32
  std::string runLetter;           // 33
  float flipCounter = 0;           // 34
  float leftToRightFlipStart = 0;  // 35
  float rightToLeftFlipStart = 0;  // 36
  std::string rightToLeftLetter;   // 37
  float totalParts = 0;            // 38
  float totalBights = 0;           // 39
  std::string knotName;            // 40
  std::string twoPassName;         // 41
  float secondKnotParts = 0;       // 42
  std::string threePassName;       // 43
  float thirdKnotParts = 0;        // 44
  float xValue = 0;                // 45
  std::string leadWords;           // 46
  std::string strandCode;          // 47
  std::string boundaryLabel;       // 48
  std::string secondBoundaryText;  // 49
  std::string thirdBoundaryText;   // 50
  float bottomReached = 0;         // 51
  float freeRun = 0;               // 52
  // Load refuses this, the step or the length when the size exceeds half of exactWholeLimit,
  // leaving room for exact sums.
  float codePosition = 0;          // 53
  float codeLength = 0;            // 54
  // After a read, save leaves one character here, or empties it for index 0; index 3 gives
  // columnCode[2].
  std::string codeChar;            // 55
  // The digits decoded from this text are kept between loads and decoded again only when a load
  // with codeRead set finds the text changed.
  std::string columnCode;          // 56
  float codeStep = 0;              // 57
  std::string runCountText;        // 58
  std::string keyPressed;          // 59
  std::string baseName;            // 60
  std::string typeText1;           // 61
  std::string typeText2;           // 62
  std::string typeText3;           // 63
  std::string boundaryWord;        // 64
  std::string thirdBoundary1;      // 65
  std::string thirdBoundary2;      // 66
  std::string thirdBoundary3;      // 67
  float groupCount = 0;            // 68
  float codeDigitValue = 0;        // 69
  std::string gauchoTypeText;      // 70
  std::string gauchoNameText;      // 71
  float markingSubroutine = 0;     // 72
};

class Platform;

// Resets every field, erases the grid, closes all files and frees the images the tool holds.
void clearVariables(CalculatorState& state, Platform& platform);

}  // namespace braidwick

// The services that the knot calculator calls. The calculator sees nothing of the screen, the
// keyboard, files or processes but this interface, so one dialogue runs unchanged in the desktop
// window, in the terminal and in the scripted tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace braidwick {

// Thrown by the platform when the tool ends: after the end prompt, on No in an error box, after a
// critical error, when the window is closed or a terminal signal arrives. It unwinds the dialogue
// to main, where the output file is closed with what was written and the display is restored.
struct ProgramEnded {
  int exitStatus = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Text screen. Rows and columns count from 1; the page is 100 columns by 37 rows. ---

  // Selects the 640x480 model page, then creates a fresh 800x600 page (100x37 cells) and puts it
  // on display. Called once by every start-up, after the window has been centred.
  virtual void setUpTextPage() = 0;
  // Clears the page to the background colour; the cursor goes to row 1, column 1.
  virtual void clearScreen() = 0;
  // Colour indexes 0 to 15; later output uses them.
  virtual void setColors(int foreground, int background) = 0;
  // Prints the text at the cursor. Longer than the rest of the row, it wraps after column 100.
  // With endRow the row ends afterwards (a row filled exactly to column 100 ends only once).
  virtual void printItem(std::string_view text, bool endRow) = 0;
  // Starts a new row when the text does not fit into the rest of the row and the cursor is not at
  // column 1. Prints nothing itself.
  virtual void fitItemOnRow(std::string_view text) = 0;
  // Moves to a column: one left of the cursor starts a new row first; above 100 counts modulo
  // 100; below 1 counts as 1.
  virtual void tabToColumn(int column) = 0;
  // The tracing's run pieces (see run_pieces.h), one after another on the open row and, with
  // toFile, in the output file: each as printItem of the blank and the letter, then fitItemOnRow
  // and printItem of a count of two or more characters (one character goes in with the letter),
  // then writeFileItem of the whole piece. A front end may do the same in fewer steps.
  virtual void printRunPieces(std::string_view pieces, bool toFile);

  // --- Line input: the prompt, then "? ", then one line typed and echoed; Enter ends the row. ---

  // A number entry: keys that would leave an invalid number are refused. Empty, "-" or "." is 0.
  virtual void readLine(std::string_view prompt, float& number) = 0;
  // A text entry: every printable character but a comma outside double quotes.
  virtual void readLine(std::string_view prompt, std::string& text) = 0;

  // --- Keyboard and time. ---

  // The next pending key as a one-character text, or empty; never waits for a key.
  virtual std::string pollKey() = 0;
  // Waits the given seconds; a key ends the wait early and stays pending.
  virtual void pauseSeconds(float seconds) = 0;

  // --- Window. ---

  virtual void setWindowTitle(std::string_view title) = 0;
  // Centres the window on the desktop for the size it has at this moment.
  virtual void centreWindow() = 0;
  // A handle below -1 for a readable image; -1, without a message, for a missing, empty or
  // unreadable file.
  virtual std::int32_t loadImage(std::string_view path) = 0;
  virtual void setWindowIcon(std::int32_t image) = 0;
  // Releases the image; an icon made from it stays.
  virtual void freeImage(std::int32_t image) = 0;
  // Releases every image the tool still holds (the screen pages excepted).
  virtual void freeAllImages() = 0;

  // --- Output text file number 1, in the working directory. ---

  // Creates the file, or empties it when it exists. A failure is shown in the error box; on Yes
  // the dialogue goes on and later writes are dropped, on No the tool ends.
  virtual void openOutputFile(std::string_view name) = 0;
  // Writes the text byte for byte; a number's text gets one blank after it; endRecord adds CR LF.
  // Does nothing when no file is open. A failed write is reported once through the error box.
  virtual void writeFileItem(std::string_view text, bool isNumber, bool endRecord) = 0;
  // Flushes and closes every open file; harmless when none is open.
  virtual void closeAllFiles() = 0;

  // --- Command shell. ---

  // Runs a command line through our small command interpreter and returns when it has ended; a
  // "start PROGRAM ARGUMENTS" command leaves the program running and returns at once.
  virtual void runShellCommand(std::string_view commandLine) = 0;

  // --- Program end, restart and errors. ---

  // Closes all files, discards pending keys, shows "Press any key to continue" on row 37, waits
  // for one key and ends the tool (throws ProgramEnded).
  [[noreturn]] virtual void endProgram() = 0;
  // Returns the display to the state in which the tool started and closes all files.
  virtual void restartProgram() = 0;
  // Shows the error box for a numbered error with its standard message ("Unhandled Error #",
  // the message, "Continue?"). Returns on Yes; No ends the tool.
  virtual void raiseError(int number) = 0;
  // The same box with a message of the caller's. Returns true on Yes, false on No.
  virtual bool showErrorBox(int number, std::string_view message) = 0;
  // Shows a box with the caption and the message, then ends the tool (exit status 1).
  [[noreturn]] virtual void showCriticalError(std::string_view caption,
                                              std::string_view message) = 0;
};

}  // namespace braidwick

#pragma once

#include <string>

// Standard output and standard error as the tool's progress and notices
// use them. A reader that has gone away, a closed descriptor or a full disk
// ends the output of that stream for the rest of the run, and nothing else:
// the work goes on and its results are written as always. The exit status
// then says that the output was cut.

// The exit status of a run that did all its work but could not write all
// of its console output.
inline constexpr int OutputCutExitCode = 3;

// Called once at program entry, before anything opens a file: a write to a
// pipe without a reader fails with an error instead of ending the process,
// and a standard descriptor that was closed at start-up is taken by
// /dev/null, so no file the tool opens can land on it and receive console
// output.
void ProtectConsoleOutput();

// Writes the line and a line feed; false when it could not be written.
bool WriteOutputLine(const std::string& line);
bool WriteErrorLine(const std::string& line);
// Writes `text` as it is to standard output: 0 when all of it was written,
// else the system's error code (EBADF when the descriptor was closed at
// start, ENOSPC for a full disk).
int WriteOutputText(const std::string& text);
int WriteErrorText(const std::string& text);

// The text with every control byte but the line feed shown as \xHH, for
// text that comes from a file being read: an escape sequence in a
// candidate's name must never reach the terminal, which would obey it.
std::string WithoutControlBytes(const std::string& text);

// True once a line of console output has been lost.
bool ConsoleOutputCut();
// The status a run ends with: `exitCode`, or OutputCutExitCode when the run
// succeeded but output was lost.
int ExitCodeWithOutputCut(int exitCode);

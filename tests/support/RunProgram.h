#pragma once
// Runs the real game program as a child process, with no shell in between.
#include <string>
#include <vector>

// The exit status (128 + the signal when it was killed, -1 when it could not
// start) and everything it printed, stdout and stderr together.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Starts `command` (the binary first, then its arguments) with its output going
// to `outputFile`, and returns its process id (-1 when it cannot start).
int startProgram(const std::vector<std::string>& command, const std::string& outputFile);

// Runs the program with these arguments, its output going to `outputFile`,
// and waits for it.
ProgramRun runProgram(const std::vector<std::string>& args, const std::string& outputFile);

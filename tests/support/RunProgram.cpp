/*
 * Starts a child process straight from an argument vector, with stdout and stderr going to one
 * file. runProgram puts the game binary in front, waits for the child to end and only then reads
 * that file back, while startProgram leaves the waiting to its caller.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

int startProgram(const std::vector<std::string>& command, const std::string& outputFile) {
    std::vector<std::string> all = command;
    std::vector<char*> argv;
    argv.reserve(all.size() + 1);
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: stderr then shares stdout's file position, so neither stream
    // overwrites the other.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const bool ok = !all.empty() && posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    return ok ? pid : -1;
}

ProgramRun runProgram(const std::vector<std::string>& args, const std::string& outputFile) {
    std::vector<std::string> all = {VERDALUNE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    ProgramRun run;
    const int pid = startProgram(all, outputFile);
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by SIGKILL, signal 9, gives 137.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::ifstream in(outputFile);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessFixture.h"

extern char** environ;

namespace {

struct Result {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// Runs the real program with these arguments (no shell involved).
Result runVerdalune(const std::vector<std::string>& args, const std::string& outputFile) {
    std::vector<std::string> all = {VERDALUNE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    Result r;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
        int st = 0;
        waitpid(pid, &st, 0);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    posix_spawn_file_actions_destroy(&fa);
    std::ifstream in(outputFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.out = ss.str();
    return r;
}

}  // namespace

class ProgramTest : public HeadlessFixture {
protected:
    Result run(std::vector<std::string> args) {
        return runVerdalune(args, writableDir() + "/output.txt");
    }
    std::string data() const { return writableDir() + "/data"; }
    std::string script(const std::string& name, const std::string& text) {
        writeFile(name, text);
        return writableDir() + "/" + name;
    }
};

TEST_F(ProgramTest, HeadlessRunOfAFixedNumberOfFramesSucceeds) {
    Result r = run({"--headless", "--frames", "120", "--data-dir", data()});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(std::filesystem::is_directory(data()));
}

TEST_F(ProgramTest, HelpAndVersion) {
    Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("verdalune ", 0), 0u) << version.out;
}

TEST_F(ProgramTest, BadOptionsPrintOneLineAndExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"extra"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12abc"},
        {"--frames=-3"},
        {"--window", "1280x"},
        {"--window", "10x10"},
        {"--seed", "seven"},
        {"--headless=yes"},
        {"--assets", "/no/such/folder"},
        {"--script", "/no/such/script.txt"},
        {"--screenshot", "shot.bmp"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        Result r = run(args);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_EQ(r.out.rfind("verdalune: ", 0), 0u) << r.out;
    }
}

TEST_F(ProgramTest, AScriptWithABadCommandExitsWithOneAndNamesItsLine) {
    std::string s = script("bad.txt", "# warm up\nwait 0.5\ntapp 100 100\n");
    Result r = run({"--headless", "--script", s, "--data-dir", data()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(s + ":3: unknown command 'tapp'"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, AScriptThatCannotBeCarriedOutExitsWithOne) {
    std::string s = script("missing.txt", "wait 0.2\ntap-node 987654\n");
    Result r = run({"--headless", "--script", s, "--data-dir", data()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(s + ":2: tap-node 987654: no node '987654'"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, AGoodScriptRunsToTheEndAndDumps) {
    std::string s = script("good.txt", "clock +3600\nwait 0.5\ntap 640 360\ndump\nquit\n");
    Result r = run({"--headless", "--script", s, "--data-dir", data(), "--seed", "5"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("(0,0 1280x720)"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, OffscreenScreenshotIsAPng) {
    std::string png = writableDir() + "/shot.png";
    Result r = run({"--offscreen", "--frames", "3", "--screenshot", png, "--data-dir", data()});
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream in(png, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

/*
 * Runs the real program with different command lines and checks what a caller sees: the exit
 * status, the printed text and the files left behind. The tests expect status 0 for a run that
 * finished, 1 for a script that failed and 2 for options or folders refused at the start. Scripts
 * and data live under the fixture's writable folder, and the output comes back in the ProgramRun
 * that run() returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/HeadlessFixture.h"
#include "support/RunProgram.h"

class ProgramTest : public HeadlessFixture {
protected:
    ProgramRun run(const std::vector<std::string>& args) { return runProgram(args, writableDir() + "/output.txt"); }
    // The class only names this folder and does not create it, so the first test can check that
    // the program makes it.
    std::string data() const { return writableDir() + "/data"; }
    // Returns the full path because the program's error messages start with it, and the tests look
    // for that path followed by the line number.
    std::string script(const std::string& name, const std::string& text) {
        writeFile(name, text);
        return writableDir() + "/" + name;
    }
};

TEST_F(ProgramTest, HeadlessRunOfAFixedNumberOfFramesSucceeds) {
    ProgramRun r = run({"--headless", "--frames", "120", "--data-dir", data()});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(data()));
}

TEST_F(ProgramTest, StatsArePrintedAtTheEndOfARunAndByTheScript) {
    ProgramRun frames = run({"--headless", "--frames", "40", "--stats", "--data-dir", data()});
    EXPECT_EQ(frames.status, 0) << frames.output;
    EXPECT_NE(frames.output.find("frame statistics: frames 40, frame time p50 "), std::string::npos) << frames.output;
    // A failing script still reports, after its own statistics line.
    std::string s = script("stats.txt", "wait 0.5\nstats\ntap-node 987654\n");
    ProgramRun scripted = run({"--offscreen", "--script", s, "--stats", "--data-dir", data()});
    EXPECT_EQ(scripted.status, 1);
    const size_t line = scripted.output.find("stats: frames 30, frame time p50 ");
    EXPECT_NE(line, std::string::npos) << scripted.output;
    // The search starts where the script's own line was found, which checks the order of the two
    // as well as their presence.
    EXPECT_NE(scripted.output.find("frame statistics: frames 30,", line), std::string::npos) << scripted.output;
}

TEST_F(ProgramTest, HelpAndVersion) {
    ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    ProgramRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can only match at the very start, so this is a prefix test.
    EXPECT_EQ(version.output.rfind("verdalune ", 0), 0u) << version.output;
}

TEST_F(ProgramTest, BadOptionsPrintOneLineAndExitWithTwo) {
    // Unknown options, stray arguments, missing values, numbers out of range or with text behind
    // them, and paths that do not exist. The two bad clock values come with --headless so that the
    // value itself is what gets refused, not the windowed run.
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
        {"--clock", "soon", "--headless"},
        {"--clock", "-5", "--headless"},
        {"--clock", "1700000000"},  // a windowed run follows the system clock
        {"--headless=yes"},
        {"--assets", "/no/such/folder"},
        {"--script", "/no/such/script.txt"},
        {"--screenshot", "shot.bmp"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        ProgramRun r = run(args);
        EXPECT_EQ(r.status, 2) << r.output;
        // Exactly one line break: the reason alone, with no usage text after it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_EQ(r.output.rfind("verdalune: ", 0), 0u) << r.output;
    }
}

// A wrong asset or data folder used to play on (and mark the first run done)
// or print several lines; now each ends the run before anything is stored.
TEST_F(ProgramTest, FoldersThatCannotServeEndTheRunWithOneLineAndTwo) {
    namespace fs = std::filesystem;
    const std::string dir = writableDir();
    fs::create_directories(dir + "/empty");
    writeFile("plain", "x");
    // Each link points at the other, so resolving either one never reaches a folder. The first is
    // created before its target exists, which a symbolic link allows.
    fs::create_symlink(dir + "/loopA", dir + "/loopB");
    fs::create_symlink(dir + "/loopB", dir + "/loopA");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // "plain" is a file, used once as the folder itself and once as the parent of one. /proc/self
    // is a real folder in which Linux lets nobody create files, hence a message of its own.
    const Case cases[] = {
        {{"--assets", "/", "--data-dir", data()}, "holds no game assets"},
        {{"--assets", dir + "/empty", "--data-dir", data()}, "holds no game assets"},
        {{"--data-dir", dir + "/plain"}, "is not a folder"},
        {{"--data-dir", dir + "/plain/below"}, "cannot use the data folder"},
        {{"--data-dir", dir + "/loopA"}, "cannot use the data folder"},
        {{"--data-dir", "/proc/self"}, "cannot hold files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        // The short frame count lets a run that wrongly accepts its folder end by itself, and the
        // status check then reports it.
        std::vector<std::string> args = {"--headless", "--frames", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramRun r = run(args);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // The two asset cases name a usable data folder, so this shows that the assets are checked
    // before anything is written there.
    EXPECT_FALSE(fs::exists(data() + "/preferences.txt")) << "nothing stored";
}

TEST_F(ProgramTest, AScriptWithABadCommandExitsWithOneAndNamesItsLine) {
    std::string s = script("bad.txt", "# warm up\nwait 0.5\ntapp 100 100\n");
    ProgramRun r = run({"--headless", "--script", s, "--data-dir", data()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(s + ":3: unknown command 'tapp'"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, AScriptThatCannotBeCarriedOutExitsWithOne) {
    // Here the command is well formed and fails only when it is carried out, because no node has
    // that name. The status is the same as for an unknown command.
    std::string s = script("missing.txt", "wait 0.2\ntap-node 987654\n");
    ProgramRun r = run({"--headless", "--script", s, "--data-dir", data()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(s + ":2: tap-node 987654: no node '987654'"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, AGoodScriptRunsToTheEndAndDumps) {
    std::string s = script("good.txt", "clock +3600\nwait 0.5\ntap 640 360\ndump\nquit\n");
    ProgramRun r = run({"--headless", "--script", s, "--data-dir", data(), "--seed", "5"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("(0,0 1280x720)"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, OffscreenScreenshotIsAPng) {
    std::string png = writableDir() + "/shot.png";
    ProgramRun r = run({"--offscreen", "--frames", "3", "--screenshot", png, "--data-dir", data()});
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(png, std::ios::binary);
    // The array is zeroed, so a missing or short file fails the comparison instead of comparing
    // leftover bytes. A PNG starts with a non-text byte followed by the letters PNG, which is why
    // the comparison starts at index 1.
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

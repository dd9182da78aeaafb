/*
 * Runs a line-based script against a game driven without a player. load() reads a file and hands
 * its text to parse(), which checks the name, argument count and values of each line and stops at
 * the first bad one, so run() starts from commands whose numbers are known to convert. run() then
 * executes the stored commands in order until one fails or a quit is met. Failures go through
 * fail(), which leaves a message with script name and line in error_ and returns false.
 */
#include "engine/ScriptRunner.h"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/FrameStats.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/NodePath.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// One day in seconds; the upper limit for both wait and the duration of a drag.
constexpr double kMaxWait = 24 * 3600;
// 100 years of 365.25 days: any game rule a test needs, and no time a save
// could not hold.
constexpr double kMaxClockStep = 100 * 365.25 * 24 * 3600;

// Accepts s only if strtod consumes it to the end and the result is finite: "2.5" passes, while
// "12x", "nan" and the overflowing "1e999" are refused. out may be overwritten even when the
// result is false.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// Splits on whitespace with no quoting, so an argument that contains a space counts as two.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Stripping '\r' as well lets scripts with Windows line ends parse like others.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

struct Shape {
    const char* name;
    int args;  // -1: the rest of the line; -2: none or one
    const char* usage;
};

// The argument counts here are what lets checkArgs() and execute() index args without testing its
// size. A new command needs an entry here and a branch in execute().
constexpr Shape kShapes[] = {
    {"wait", 1, "wait SECONDS"},
    {"clock", 1, "clock +SECONDS"},
    {"tap", 2, "tap X Y"},
    {"drag", 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"tap-node", 1, "tap-node PATH"},
    {"pinch", 3, "pinch X Y FACTOR"},
    {"key", 1, "key NAME"},
    {"shake", 0, "shake"},
    {"text", -1, "text STRING"},
    {"screenshot", 1, "screenshot FILE.png"},
    {"dump", 0, "dump"},
    {"expect-node", 2, "expect-node PATH visible|hidden"},
    {"stats", -2, "stats [show|hide]"},
    {"quit", 0, "quit"},
    {"crash", 0, "crash"},
};

// Checks the arguments of a known command; "" when fine.
std::string checkArgs(const ScriptRunner::Command& c) {
    // parse() has already matched the argument count, so indexing is within bounds; only stats can
    // arrive with an empty list.
    const auto& a = c.args;
    double v = 0;
    if (c.name == "wait") {
        if (!number(a[0], v) || v < 0 || v > kMaxWait) return "wait needs seconds from 0 to 86400, got '" + a[0] + "'";
    } else if (c.name == "clock") {
        // The sign is compulsory: "+3600" and "-60" pass, "3600" does not. words() yields no empty
        // strings, so there is a first character to test.
        if ((a[0][0] != '+' && a[0][0] != '-') || !number(a[0], v))
            return "clock needs a signed number of seconds like +3600, got '" + a[0] + "'";
        if (std::fabs(v) > kMaxClockStep)
            return "clock moves at most 100 years (3155760000 seconds) either way, got '" + a[0] + "'";
    } else if (c.name == "tap" || c.name == "drag" || c.name == "pinch") {
        for (auto& s : a)
            if (!number(s, v)) return c.name + ": '" + s + "' is not a number";
        // The loop has shown that the text converts; the comma expression parses this one argument
        // again to test its range.
        if (c.name == "drag" && (number(a[4], v), v < 0 || v > kMaxWait))
            return "drag: seconds must be from 0 to 86400";
        if (c.name == "pinch" && (number(a[2], v), v <= 0)) return "pinch: the factor must be above 0";
    } else if (c.name == "key") {
        if (EventKeyboard::keyCodeFromName(a[0]) == KeyCode::None) return "unknown key '" + a[0] + "'";
    } else if (c.name == "screenshot") {
        // At least five characters means a name before the extension, and keeps size() - 4 from
        // wrapping below zero. The comparison is case-sensitive.
        if (a[0].size() < 5 || a[0].compare(a[0].size() - 4, 4, ".png") != 0)
            return "screenshot needs a file name ending in .png";
    } else if (c.name == "expect-node") {
        if (a[1] != "visible" && a[1] != "hidden") return "expect-node needs 'visible' or 'hidden', got '" + a[1] + "'";
    } else if (c.name == "text") {
        if (a[0].empty()) return "text needs a string";
    } else if (c.name == "stats") {
        if (!a.empty() && a[0] != "show" && a[0] != "hide")
            return "stats takes 'show', 'hide' or nothing, got '" + a[0] + "'";
    }
    return {};
}

}  // namespace

// Replaces the previous script and its error. On failure the commands before the bad line stay in
// commands_, so the result must be checked before run().
bool ScriptRunner::parse(const std::string& source, const std::string& displayName) {
    name_ = displayName;
    commands_.clear();
    error_.clear();
    quit_ = false;
    std::istringstream in(source);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so that messages give the line as an editor
        // shows it.
        ++lineNo;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        Command c;
        c.line = lineNo;
        size_t sp = t.find_first_of(" \t");
        c.name = t.substr(0, sp);
        std::string rest = sp == std::string::npos ? "" : trim(t.substr(sp));
        const Shape* shape = nullptr;
        for (auto& s : kShapes)
            if (c.name == s.name) shape = &s;
        if (!shape) return fail(c, "unknown command '" + c.name + "'");
        // text keeps its inner spaces and any '#': "text a # b" types "a # b".
        if (shape->args == -1) {
            c.args = {rest};
        } else {
            // A '#' after the arguments starts a comment.
            if (size_t h = rest.find('#'); h != std::string::npos) rest = trim(rest.substr(0, h));
            c.args = words(rest);
            const bool fits = shape->args == -2 ? c.args.size() <= 1 : int(c.args.size()) == shape->args;
            if (!fits) return fail(c, std::string("usage: ") + shape->usage);
        }
        if (std::string why = checkArgs(c); !why.empty()) return fail(c, why);
        commands_.push_back(std::move(c));
    }
    return true;
}

// An unreadable file gives a message without a line number and leaves the earlier commands as they
// were.
bool ScriptRunner::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = path + ": cannot read the script";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path);
}

// Returns false so that callers can report and leave in one statement.
bool ScriptRunner::fail(const Command& c, const std::string& message) {
    error_ = name_ + ":" + std::to_string(c.line) + ": " + message;
    return false;
}

// Reaching quit counts as success, and the commands after it are skipped.
bool ScriptRunner::run(HeadlessDriver& driver, std::ostream& dumpOut) {
    for (auto& c : commands_) {
        if (!execute(c, driver, dumpOut)) return false;
        if (quit_) break;
    }
    return true;
}

bool ScriptRunner::execute(const Command& c, HeadlessDriver& d, std::ostream& out) {
    const auto& a = c.args;
    // No error check is needed here, because checkArgs() has passed these strings.
    auto num = [&](size_t i) { return std::strtod(a[i].c_str(), nullptr); };
    auto ended = [&] { return fail(c, "the game has already ended"); };
    // quit and crash come before the ended() test, so they still work once the game is over.
    if (c.name == "quit") {
        quit_ = true;
        return true;
    }
    if (c.name == "crash") {
        // As a crash would: nothing more is written, not even the preferences.
        out.flush();
        // SIGKILL cannot be caught, so no destructor or exit handler runs; hence the flush just
        // before.
        std::raise(SIGKILL);
    }
    if (d.ended()) return ended();

    // In this and the similar lines below, false from the driver is reported as the game having
    // ended.
    if (c.name == "wait") return d.runSeconds(num(0)) || ended();
    if (c.name == "clock") {
        Clock::advance(num(0));
        return true;
    }
    if (c.name == "tap") return d.tap({float(num(0)), float(num(1))}) || ended();
    if (c.name == "drag")
        return d.drag({float(num(0)), float(num(1))}, {float(num(2)), float(num(3))}, num(4)) || ended();
    if (c.name == "pinch") return d.pinch({float(num(0)), float(num(1))}, float(num(2))) || ended();
    if (c.name == "key") return d.key(EventKeyboard::keyCodeFromName(a[0])) || ended();
    if (c.name == "shake") return d.shake() || ended();
    if (c.name == "text") return d.text(a[0]) || ended();
    if (c.name == "tap-node") {
        std::string why;
        return d.tapNode(a[0], &why) || fail(c, "tap-node " + a[0] + ": " + why);
    }
    if (c.name == "expect-node") {
        std::string why;
        Node* n = d.findNode(a[0], &why);
        // A missing node fails the command even when "hidden" was expected.
        if (!n) return fail(c, "expect-node " + a[0] + ": " + why);
        bool visible = n->isVisibleInTree();
        if (visible != (a[1] == "visible"))
            return fail(c, "expected " + a[0] + " to be " + a[1] + ", it is " + (visible ? "visible" : "hidden"));
        return true;
    }
    if (c.name == "stats") {
        Director* director = Director::getInstance();
        if (a.empty()) {
            out << "stats: " << FrameStats::describe(director->getFrameStats().total()) << "\n";
            out.flush();
        } else {
            director->setStatsShown(a[0] == "show");
        }
        return true;
    }
    if (c.name == "dump") {
        Scene* s = Director::getInstance()->getRunningScene();
        out << NodePath::dump(s);
        out.flush();
        return true;
    }
    if (c.name == "screenshot") {
        Renderer* r = Director::getInstance()->getRenderer();
        if (!r) return fail(c, "screenshot needs a renderer (run with --offscreen)");
        // Before the first frame there is no picture to read, so one frame is run.
        if (d.framesRun() == 0 && !d.runFrames(1)) return ended();
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        if (!r->readPixels(pixels, w, h)) return fail(c, "screenshot: cannot read the frame");
        if (!savePng(a[0], pixels, w, h)) return fail(c, "screenshot: cannot write " + a[0]);
        return true;
    }
    // Reached only by a name that is in kShapes but has no branch above.
    return fail(c, "unknown command '" + c.name + "'");
}

}  // namespace engine

// The verdalune program: command line, backend choice, and the run (free
// play, a fixed number of frames, or a script).
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AppDelegate.h"
#include "Data/ContentCheck.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameStats.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/NullBackend.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/ScriptRunner.h"
#include "engine/SdlBackend.h"
#include "engine/ui/WidgetDemo.h"

namespace fs = std::filesystem;

namespace {

// Option names, ranges and the default window size are repeated here by hand, so a change in
// Options or parseOptions needs the same change in this text.
constexpr const char* kUsage =
    "usage: verdalune [options]\n"
    "\n"
    "  --assets DIR        read game assets from DIR\n"
    "  --data-dir DIR      keep saves and preferences in DIR\n"
    "                      (default $XDG_DATA_HOME/verdalune or ~/.local/share/verdalune)\n"
    "  --headless          no window and no sound; frames run on virtual time\n"
    "  --offscreen         draw without a window (implies --headless; for screenshots)\n"
    "  --script FILE       play the commands in FILE, then exit\n"
    "  --screenshot FILE   save the last frame as a PNG when the run stops\n"
    "  --frames N          stop after N frames\n"
    "  --window WxH        window size in pixels (default 1280x720)\n"
    "  --fullscreen        start in full screen (F11 toggles)\n"
    "  --seed N            seed the random generator\n"
    "  --clock SECONDS     start the virtual wall clock at SECONDS since 1970\n"
    "                      (headless or scripted runs; default: the time of launch)\n"
    "  --verbose           log debug lines too\n"
    "  --stats             print frame times and draw calls when the run ends\n"
    "                      (F3 shows them over the game)\n"
    "  --check-content     check the game content under the asset folder and exit\n"
    "  --demo              show the widget demo instead of the game\n"
    "  --help              show this help\n"
    "  --version           show the version\n";

// An empty string means the option was not given, and frames 0 means no limit. Seed and clock are
// optionals because 0 is a valid value for both and must differ from not given.
struct Options {
    std::string assets;
    std::string dataDir;
    bool headless = false;
    bool offscreen = false;
    std::string script;
    std::string screenshot;
    uint64_t frames = 0;
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::optional<long> seed;
    std::optional<int64_t> clock;
    bool verbose = false;
    bool stats = false;
    bool checkContent = false;
    bool demo = false;
};

// Thrown while parsing and caught in main, which prints the message and exits with 2 before run
// has touched any folder.
struct UsageError {
    std::string message;
};

// Accepts a plain decimal number in lo..hi and leaves out untouched otherwise. strtoll would skip
// leading spaces and accept a plus sign, so both are refused first. Overflow shows in errno, which
// is why it is cleared before the call, and trailing text shows in end: "12x" stops at the x and
// fails.
bool parseInteger(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty() || s[0] == '+' || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Walks the arguments once, and a repeated option overwrites the earlier value. Help and version
// return at once, so arguments after them are not checked while a mistake before them still
// throws. Checks that involve two options wait until the loop is done.
Options parseOptions(int argc, char** argv, bool& helpOrVersion) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (name.rfind("--", 0) == 0) {
            // Splits at the first equals sign only, so --data-dir=/a=b keeps the value /a=b.
            if (size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                inlineValue = true;
            }
        }
        auto flag = [&] {
            if (inlineValue) throw UsageError{name + " takes no value"};
        };
        // Call this once per option: without an inline value it moves i on, and a second call
        // would swallow another argument. The next argument is taken whatever it looks like, so
        // "--script --headless" looks for a script named --headless. The returned reference points
        // at value, which lasts for this loop pass and is reused in the error messages.
        auto needValue = [&]() -> const std::string& {
            if (!inlineValue) {
                if (i + 1 >= args.size()) throw UsageError{name + " needs a value"};
                value = args[++i];
            }
            if (value.empty()) throw UsageError{name + " needs a value"};
            return value;
        };
        if (name == "--help") {
            flag();
            std::cout << kUsage;
            helpOrVersion = true;
            return o;
        } else if (name == "--version") {
            flag();
            std::cout << "verdalune " << VERDALUNE_VERSION << "\n";
            helpOrVersion = true;
            return o;
        } else if (name == "--assets") {
            o.assets = needValue();
            if (!fs::is_directory(o.assets)) throw UsageError{"--assets: no folder '" + o.assets + "'"};
        } else if (name == "--data-dir") {
            o.dataDir = needValue();
            if (o.dataDir.find('\0') != std::string::npos) throw UsageError{"--data-dir: bad folder name"};
        } else if (name == "--headless") {
            flag();
            o.headless = true;
        } else if (name == "--offscreen") {
            flag();
            o.offscreen = true;
        } else if (name == "--script") {
            o.script = needValue();
            if (!fs::is_regular_file(o.script)) throw UsageError{"--script: no file '" + o.script + "'"};
        } else if (name == "--screenshot") {
            o.screenshot = needValue();
            // The comparison is case-sensitive, so shot.PNG is refused.
            if (fs::path(o.screenshot).extension() != ".png")
                throw UsageError{"--screenshot: the file name must end in .png"};
        } else if (name == "--frames") {
            long long n = 0;
            if (!parseInteger(needValue(), 1, 1000000000LL, n))
                throw UsageError{"--frames: expected a whole number from 1 to 1000000000, got '" + value + "'"};
            o.frames = static_cast<uint64_t>(n);
        } else if (name == "--window") {
            const std::string& v = needValue();
            size_t x = v.find('x');
            long long w = 0, h = 0;
            // The split is at the first x, and each half must be a whole number on its own:
            // 1280x720 gives 1280 and 720, while 1280x720x2 fails because "720x2" does not parse.
            if (x == std::string::npos || !parseInteger(v.substr(0, x), 64, 16384, w) ||
                !parseInteger(v.substr(x + 1), 64, 16384, h))
                throw UsageError{"--window: expected WIDTHxHEIGHT from 64 to 16384, like 1280x720, got '" + v + "'"};
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (name == "--fullscreen") {
            flag();
            o.fullscreen = true;
        } else if (name == "--seed") {
            long long n = 0;
            // The limits are those of long, so the cast below cannot lose digits on a platform
            // where long is narrower than long long.
            if (!parseInteger(needValue(), LONG_MIN, LONG_MAX, n))
                throw UsageError{"--seed: expected a whole number, got '" + value + "'"};
            o.seed = static_cast<long>(n);
        } else if (name == "--clock") {
            long long n = 0;
            // Up to the year 9999, so calendar conversions stay valid.
            if (!parseInteger(needValue(), 0, 253402300799LL, n))
                throw UsageError{"--clock: expected seconds since 1970 from 0 to 253402300799, got '" + value + "'"};
            o.clock = static_cast<int64_t>(n);
        } else if (name == "--verbose") {
            flag();
            o.verbose = true;
        } else if (name == "--stats") {
            flag();
            o.stats = true;
        } else if (name == "--check-content") {
            flag();
            o.checkContent = true;
        } else if (name == "--demo") {
            flag();
            o.demo = true;
        } else {
            throw UsageError{"unknown option '" + args[i] + "' (try --help)"};
        }
    }
    // Done after the loop so that the order of options does not matter, and before the clock check
    // so that --offscreen with --clock counts as headless.
    if (o.offscreen) o.headless = true;
    if (o.clock && !o.headless && o.script.empty())
        throw UsageError{"--clock: only a headless or scripted run has a virtual wall clock"};
    return o;
}

// Follows the Linux /proc link to the running program. A failure gives an empty string instead of
// an exception, and defaultAssets then falls back to the source tree.
std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// An install keeps its assets in share/verdalune/assets beside bin/; a build
// uses the source tree's.
std::string defaultAssets() {
    std::string dir = executableDir();
    if (!dir.empty()) {
        // From /usr/bin this gives /usr/share/verdalune/assets once the dots are resolved. The
        // path hangs on the program's own folder, not the current one, so an install can be moved
        // as a whole.
        fs::path installed = fs::path(dir) / ".." / "share" / "verdalune" / "assets";
        std::error_code ec;
        if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec).string();
    }
    return VERDALUNE_SOURCE_ASSETS;
}

// Takes only absolute paths from the environment: an unset, empty or relative XDG_DATA_HOME falls
// through to HOME, and a HOME like that gives an empty string. run then stops and asks for
// --data-dir, so saves do not land in whatever folder the program was started from.
std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/verdalune";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/verdalune";
    return {};
}

// Files the game cannot start without: a folder lacking them is not an asset folder.
constexpr const char* kRequiredAssets[] = {"data/storedata.json", "data/userdata.json",
                                           "pictures/loginUI/loginUI_1.ExportJson"};

// "" when `dir` holds the game's assets, else why not.
std::string checkAssets(const std::string& dir) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    // The first missing name ends the search and goes into the message.
    std::error_code ec;
    for (const char* name : kRequiredAssets)
        if (!fs::is_regular_file(fs::path(dir) / name, ec))
            return "'" + dir + "' holds no game assets (" + name + " is missing)";
    return {};
}

// "" when `dir` is (or can be made) a folder that keeps files, else why not,
// so a run never plays on with nothing saved.
std::string checkDataDir(const std::string& dir) {
    std::error_code ec;
    fs::file_status st = fs::status(dir, ec);
    // A folder that does not exist yet is fine, as it is made below. Other errors, such as a
    // parent that may not be searched, are reported here because the tests that follow could not
    // tell them apart.
    if (ec && ec != std::errc::no_such_file_or_directory)
        return "cannot use the data folder '" + dir + "': " + ec.message();
    if (fs::exists(st) && !fs::is_directory(st)) return "the data folder '" + dir + "' is not a folder";
    if (!fs::exists(st)) {
        fs::create_directories(dir, ec);
        if (ec) return "cannot create the data folder '" + dir + "': " + ec.message();
    }
    // A trial save: written, flushed, renamed and removed as the real ones are.
    const std::string probe = (fs::path(dir) / ".verdalune-probe").string();
    const std::string moved = probe + "-renamed";
    FILE* f = std::fopen(probe.c_str(), "wb");
    bool ok = f && std::fputs("ok\n", f) >= 0;
    if (f) ok = (std::fflush(f) == 0 && ::fsync(fileno(f)) == 0 && ok) & (std::fclose(f) == 0);
    int err = ok ? 0 : errno;
    if (ok && std::rename(probe.c_str(), moved.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    // Both names are removed whatever happened, since a failure may have come before or after the
    // rename. The one that does not exist just makes remove fail, and err was saved earlier, so
    // this cannot change the reported cause.
    std::remove(probe.c_str());
    std::remove(moved.c_str());
    // When no error number was recorded, EIO stands in, so the message still gives a cause.
    if (!ok) return "the data folder '" + dir + "' cannot hold files: " + std::strerror(err ? err : EIO);
    return {};
}

// Headless runs draw (offscreen) only when a picture will be taken.
std::unique_ptr<engine::Backend> makeBackend(const Options& o, bool scriptTakesScreenshots) {
    // A window run can read its own picture back, so the screenshot options matter only when
    // headless. There, a renderer is made if any of the three reasons to draw holds. A null result
    // means the offscreen renderer could not be created, and run turns it into an error.
    if (!o.headless) return std::make_unique<engine::SdlBackend>();
    if (!o.offscreen && o.screenshot.empty() && !scriptTakesScreenshots) return std::make_unique<engine::NullBackend>();
    std::unique_ptr<engine::Renderer> r = engine::createOffscreenRenderer(o.width, o.height);
    if (!r) return nullptr;
    return std::make_unique<engine::NullBackend>(std::move(r));
}

// Needs the Director's renderer, so run calls it before app.finish or from the onStop hook.
// Failures are printed here, and the caller only has to turn false into an exit code.
bool saveScreenshot(const std::string& path) {
    engine::Renderer* r = engine::Director::getInstance()->getRenderer();
    if (!r) {
        std::cerr << "verdalune: screenshot needs a renderer (run with --offscreen)\n";
        return false;
    }
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    // The reading comes first and cuts the test short, so no PNG is attempted from pixels that
    // were not filled.
    if (!r->readPixels(pixels, w, h) || !engine::savePng(path, pixels, w, h)) {
        std::cerr << "verdalune: cannot write the screenshot " << path << "\n";
        return false;
    }
    return true;
}

// Goes from folders to script, clock, backend and launch, so most mistakes are found before a
// window opens. Returns 2 for unusable folders and 1 for a script, start or screenshot that
// failed.
int run(const Options& o) {
    engine::Log::setLevel(o.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
    std::error_code ec;
    std::string assets = o.assets.empty() ? defaultAssets() : fs::absolute(o.assets, ec).string();
    // Leaves before the data folder is looked at, so a content check creates no save folder and
    // works without a home folder.
    if (o.checkContent) return runContentCheck(assets);

    // Both folders are checked before anything is stored: a run on the wrong
    // assets would otherwise mark the first run done.
    if (!o.demo) {
        // The demo skips this test and can run without the game's assets.
        if (std::string why = checkAssets(assets); !why.empty()) {
            std::cerr << "verdalune: " << why << "\n";
            return 2;
        }
    }
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({assets});
    std::string data = o.dataDir.empty() ? defaultDataDir() : fs::absolute(o.dataDir, ec).string();
    if (data.empty()) {
        std::cerr << "verdalune: no home folder for saves; give one with --data-dir\n";
        return 2;
    }
    if (std::string why = checkDataDir(data); !why.empty()) {
        std::cerr << "verdalune: " << why << "\n";
        return 2;
    }
    if (!files->setWritablePath(data)) {
        std::cerr << "verdalune: cannot use the data folder '" << data << "'\n";
        return 2;
    }
    // Must follow setWritablePath: the next use of the preferences then loads them from the chosen
    // folder.
    engine::Preferences::reset();

    engine::ScriptRunner script;
    if (!o.script.empty() && !script.load(o.script)) {
        std::cerr << script.error() << "\n";
        return 1;
    }

    // Virtual frame time moves a manual wall clock, so scripted runs see
    // consistent time however fast they go.
    const bool virtualTime = o.headless;
    // A windowed run without a script keeps the real clock. The option is tested for presence, not
    // for a nonzero value, so --clock 0 does start at 1970.
    if (virtualTime || !o.script.empty()) engine::Clock::set(o.clock ? *o.clock : engine::Clock::now());
    // Seeded after the clock is set, so --clock without --seed also fixes the random sequence:
    // --clock 1000 seeds with 1000.
    engine::Random::seed(o.seed ? *o.seed : static_cast<long>(engine::Clock::now()));

    bool scriptScreenshots = false;
    // The whole script is searched beforehand because the backend is chosen once, and a headless
    // one made without a renderer could not take a picture later.
    for (auto& c : script.commands()) scriptScreenshots |= c.name == "screenshot";
    std::unique_ptr<engine::Backend> backend = makeBackend(o, scriptScreenshots);
    if (!backend) {
        std::cerr << "verdalune: cannot draw offscreen (SDL software renderer unavailable)\n";
        return 1;
    }
    // Both are built but app receives only one of them. They are declared before app because it
    // keeps using its delegate, and locals are destroyed in reverse order.
    AppDelegate game;
    engine::ui::WidgetDemo demo;
    engine::Application app(o.demo ? static_cast<engine::AppDelegate&>(demo) : game, std::move(backend));
    engine::BackendConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    config.offscreen = o.offscreen;
    if (!app.launch(config)) {
        if (!o.headless) std::cerr << "verdalune: cannot start (no display? try --headless)\n";
        return 1;
    }

    // Printed however the run ends, a failed script included: a bug report
    // then carries how fast the game ran.
    struct StatsAtExit {
        const engine::Application& app;
        bool wanted;
        // Runs at each return below. It is declared after app and so destroyed before it, which
        // keeps the reference valid. A failed launch returns earlier and prints nothing.
        ~StatsAtExit() {
            if (wanted)
                std::cout << "frame statistics: " << engine::FrameStats::describe(app.frameStats()) << std::endl;
        }
    } statsAtExit{app, o.stats};

    bool screenshotOk = true;
    if (o.script.empty()) {
        engine::Application::RunOptions run;
        run.virtualTime = virtualTime;
        // --frames 10 gives 10. A screenshot without --frames gives 1, enough to have something
        // drawn, and with neither the limit is 0, so the run goes on until the game ends.
        run.maxFrames = o.frames ? o.frames : (o.screenshot.empty() ? 0 : 1);
        if (!o.screenshot.empty()) run.onStop = [&] { screenshotOk = saveScreenshot(o.screenshot); };
        app.run(config, run);
        return screenshotOk ? 0 : 1;
    }

    using clock = std::chrono::steady_clock;
    // The deadline grows by each dt instead of being taken from the current time, so small delays
    // do not add up: after three frames of 0.02 s it is start + 0.06 s. After a slow frame
    // sleep_until returns at once and the script catches up.
    auto deadline = clock::now();
    bool capped = false;
    uint64_t framesRun = 0;
    // Runs one frame for the script, and false tells the script to stop. With --frames 100 the
    // hundredth frame still runs and the next request sets capped, which is how the code below
    // tells a reached limit from a failed script.
    engine::HeadlessDriver driver([&](float dt) {
        if (o.frames && framesRun >= o.frames) {
            capped = true;
            return false;
        }
        ++framesRun;
        bool alive = app.runFrame(dt);
        if (!virtualTime) {  // a script played in a window runs at watching speed
            deadline += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(dt));
            std::this_thread::sleep_until(deadline);
        }
        return alive;
    });
    bool ok = script.run(driver, std::cout);
    // Reaching the frame limit is a normal end and falls through to the screenshot. A real failure
    // skips the picture, but still finishes the app before returning.
    if (!ok && !capped) {
        std::cerr << script.error() << "\n";
        app.finish();
        return 1;
    }
    // A game that has already finished by itself is not photographed; screenshotOk stays true, so
    // such a run still exits with 0.
    if (!o.screenshot.empty() && !app.isFinished()) screenshotOk = saveScreenshot(o.screenshot);
    app.finish();
    return screenshotOk ? 0 : 1;
}

}  // namespace

// Exit code 2 means the command line was wrong. Help and version end with 0 before run is entered,
// so they touch neither assets nor saves.
int main(int argc, char** argv) {
    Options options;
    bool done = false;
    try {
        options = parseOptions(argc, argv, done);
    } catch (const UsageError& e) {
        std::cerr << "verdalune: " << e.message << "\n";
        return 2;
    }
    if (done) return 0;
    return run(options);
}

/*
 * Kills a scripted game at random moments and checks that the saves left behind match a state
 * recorded between whole actions. A setup run makes the base saves; the play is then cut after
 * each action to record the permitted states, and run whole to time it and to see that it repeats.
 * Worker threads take kills from a shared counter, each in its own folder, recover a copy of the
 * saves, compare it and start the game again. Recording must be complete before the workers start,
 * as they read the recorded set without a lock.
 */
#include "support/CrashCampaign.h"

#include <sys/wait.h>
#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "Data/JsonValue.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // name -> bytes; a missing file is absent

constexpr const char* kActionMark = "# action:";
// Limits the fault texts, not the counters: with 40 faults the report still counts them all but
// describes 12.
constexpr size_t kFaultsKept = 12;

// A file that cannot be opened reads as an empty string. readFiles() therefore checks for the file
// first, and an unreadable play script ends in cutPlay()'s error about missing actions.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

// Missing files get no entry, so comparing two maps tells an absent save from an empty one.
Files readFiles(const fs::path& dir, const std::vector<std::string>& names) {
    Files f;
    for (const auto& n : names) {
        std::error_code ec;
        if (fs::is_regular_file(dir / n, ec)) f[n] = readAll(dir / n);
    }
    return f;
}

// The target is removed first. Otherwise files from an earlier kill would stay and be taken for
// strays or for saves.
void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// A started program; wait() reaps it.
struct Child {
    // Back to -1 once the program is reaped, so that wait() then returns the stored status and the
    // number, which the system may reuse, is not waited on again.
    pid_t pid = -1;
    int status = -1;  // exit status, 128 + signal when killed

    bool start(const std::vector<std::string>& command, const std::string& log) {
        pid = startProgram(command, log);
        return pid > 0;
    }
    // A normal exit keeps its code. A program killed by SIGKILL, signal 9, gives 128 + 9 = 137.
    static int decode(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }
    // Does not block: waitpid() returns 0 while the program runs. A true result has already reaped
    // it and stored the status.
    bool exited() {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) != pid) return false;
        status = decode(raw);
        pid = -1;
        return true;
    }
    int wait() {
        if (pid < 0) return status;
        int raw = 0;
        waitpid(pid, &raw, 0);
        pid = -1;
        return status = decode(raw);
    }
};

struct Play {
    std::string prologue;  // before the first action
    std::vector<std::string> names, bodies;

    // The prologue and the first `actions`, then `last`.
    std::string upTo(size_t actions, const char* last) const {
        std::string s = prologue;
        for (size_t i = 0; i < actions && i < bodies.size(); ++i) s += bodies[i];
        return s + last + "\n";
    }
};

// Lines before the first mark go to the prologue, and each mark opens a new body that includes the
// mark itself. The mark counts only at the start of a line. The result is read from `error`, so
// the caller must pass it in empty.
bool cutPlay(const std::string& text, Play& play, std::string& error) {
    std::istringstream in(text);
    std::string line;
    std::string* into = &play.prologue;
    while (std::getline(in, line)) {
        if (line.rfind(kActionMark, 0) == 0) {
            std::string name = line.substr(std::string(kActionMark).size());
            // When nothing but spaces follows the mark, the search finds no position and the whole
            // name is erased. The next line then numbers it: with two names stored, it becomes
            // "action 3".
            name.erase(0, name.find_first_not_of(' '));
            play.names.push_back(name.empty() ? "action " + std::to_string(play.names.size() + 1) : name);
            play.bodies.emplace_back();
            // Set anew after each emplace_back(), because a growing vector may move its strings
            // and leave the old pointer dangling.
            into = &play.bodies.back();
        }
        *into += line + "\n";
    }
    if (play.bodies.empty()) error = "the play has no \"# action:\" line";
    return error.empty();
}

// Plots planted (state 1) whose bush record is missing: a touch does nothing and
// nothing repairs them.
int deadPlots(const Files& f, std::string& detail) {
    auto land = f.find("landdata.json");
    auto bushes = f.find("landseeddata.json");
    if (land == f.end() || bushes == f.end()) return 0;
    const data::JsonParseResult l = data::parseJson(land->second, data::JsonDialect::Reader);
    const data::JsonParseResult b = data::parseJson(bushes->second, data::JsonDialect::Reader);
    if (!l.ok || !b.ok || !l.value.isObject() || !b.value.isArray()) return 0;  // reported as a broken state
    std::set<std::string> keys;
    for (const auto& e : b.value.items())
        if (const data::JsonValue* k = e.isObject() ? e.find("key") : nullptr; k && k->isString())
            keys.insert(k->asString());
    const data::JsonValue* plots = l.value.find("chinese");
    if (!plots || !plots->isArray()) return 0;
    int dead = 0;
    for (const auto& p : plots->items()) {
        const data::JsonValue* state = p.isObject() ? p.find("landstate") : nullptr;
        const data::JsonValue* seed = p.isObject() ? p.find("landSeed") : nullptr;
        if (!state || !state->isInt32() || state->asInt64() != 1) continue;
        const std::string key = seed && seed->isString() ? seed->asString() : "";
        if (keys.count(key)) continue;
        ++dead;
        const data::JsonValue* id = p.find("id");
        detail += " plot " + (id && id->isInt32() ? std::to_string(id->asInt64()) : "?") + " (bush '" + key + "')";
    }
    return dead;
}

// `labels` and `states` run in parallel, in the order of the play. `all` holds the same states
// without duplicates for the lookup, so it can be smaller.
struct Recorded {
    std::vector<std::string> labels;
    std::vector<Files> states;
    std::set<Files> all;

    void add(std::string label, Files f) {
        // The set takes its copy before `f` is moved into `states`; the other way round it would
        // store an emptied map.
        all.insert(f);
        labels.push_back(std::move(label));
        states.push_back(std::move(f));
    }
    // The recorded state closest to `f`, and the files that differ from it.
    std::string nearest(const Files& f, const std::vector<std::string>& names) const {
        size_t best = 0, bestCount = SIZE_MAX;
        std::string bestFiles;
        for (size_t i = 0; i < states.size(); ++i) {
            std::string differ;
            size_t count = 0;
            for (const auto& n : names) {
                auto a = f.find(n), b = states[i].find(n);
                // Presence is compared first, so the bytes are read only when both maps have the
                // file.
                const bool same = (a == f.end()) == (b == states[i].end()) && (a == f.end() || a->second == b->second);
                if (!same) differ += " " + n, ++count;
            }
            if (count < bestCount) best = i, bestCount = count, bestFiles = differ;
        }
        return "nearest is " + labels[best] + ", differing in" + bestFiles;
    }
};

// The copy every write keeps of the version it replaced; it is not part of the
// state a player sees.
constexpr const char* kBackupSuffix = ".prev";

bool isBackup(const std::string& name) {
    const std::string suffix = kBackupSuffix;
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Strips the suffix once, so landdata.json.prev is accepted when landdata.json is a save. The
// binary search needs `saves` sorted.
bool isSaveOrItsBackup(const std::vector<std::string>& saves, const std::string& name) {
    const std::string save = isBackup(name) ? name.substr(0, name.size() - std::string(kBackupSuffix).size()) : name;
    return std::binary_search(saves.begin(), saves.end(), save);
}

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

// False means that the campaign could not be prepared, with the reason in `error`. Faults found by
// the kills still return true, so callers have to look at the report as well.
bool runCrashCampaign(const CrashCampaignOptions& o, CrashCampaignReport& report, std::string& error) {
    report = CrashCampaignReport();
    const fs::path work = fs::absolute(o.workDir);
    std::error_code ec;
    // Everything in the work folder is deleted, so it must not hold anything to keep.
    fs::remove_all(work, ec);
    fs::create_directories(work);
    const fs::path base = work / "base";

    Play play;
    if (!cutPlay(readAll(o.playScript), play, error)) return false;
    report.actions = play.names;

    // Seed and clock are given on every run, since the comparison of saves depends on the same
    // script giving the same bytes.
    auto gameArgs = [&](const fs::path& dir, const std::string& script, int64_t clock) {
        return std::vector<std::string>{o.program,    "--headless",
                                        "--data-dir", dir.string(),
                                        "--script",   script,
                                        "--seed",     std::to_string(o.gameSeed),
                                        "--clock",    std::to_string(clock)};
    };
    const int64_t playClock = o.clock + 3600;
    // `expect` lets a run that ends in a crash count as a success. `why` gets the program's log
    // only when the status is another one.
    auto run = [&](const std::vector<std::string>& args, const fs::path& log, std::string& why, int expect = 0) {
        Child c;
        if (!c.start(args, log.string())) {
            why = "cannot start " + args.front();
            return false;
        }
        if (c.wait() != expect) why = "exit status " + std::to_string(c.status) + ":\n" + readAll(log);
        return c.status == expect;
    };

    // The base: a returning player's saves.
    std::string why;
    if (!run(gameArgs(base, o.setupScript, o.clock), work / "setup.log", why)) {
        error = "the setup run failed, " + why;
        return false;
    }
    std::vector<std::string> names;
    // The list is fixed here. Later reads compare just these names, and whatever else lies in the
    // folder after a restart, apart from their backups, is a stray.
    for (const auto& e : fs::directory_iterator(base))
        if (e.is_regular_file() && !isBackup(e.path().filename().string()))
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());

    // The saves after each whole action, as a crash right after it leaves them
    // (preferences not flushed yet stay unwritten), then after the play's end.
    Recorded recorded;
    recorded.add("the base", readFiles(base, names));
    const fs::path rec = work / "record";
    // Runs one time more than there are actions: with three, the cuts come after 0, 1, 2 and 3.
    // Each run starts from a fresh copy of the base, so no state builds on an earlier run's
    // folder.
    for (size_t k = 0; k <= play.bodies.size(); ++k) {
        const fs::path script = work / ("upto" + std::to_string(k) + ".txt");
        writeAll(script, play.upTo(k, "crash"));
        copyFolder(base, rec);
        // The script's last command is "crash", which must end the program with SIGKILL, status
        // 137. A normal exit means that the script did not get that far.
        if (!run(gameArgs(rec, script.string(), playClock), work / "record.log", why, 128 + SIGKILL)) {
            error = "the play up to action " + std::to_string(k) + " failed, " + why;
            return false;
        }
        const std::string label = k == 0 ? "the start" : "action " + std::to_string(k) + " (" + play.names[k - 1] + ")";
        Files f = readFiles(rec, names);
        // Compared before add(), while the last entry is still the state after the previous
        // action. The start is not compared with the base.
        if (k > 0 && f == recorded.states.back()) report.unchanged.push_back(label);
        recorded.add(label, std::move(f));
    }

    // The whole play, timed as the kills will run it (as many at once), twice
    // over; every run must end with the same saves.
    const std::string whole = (work / "play.txt").string();
    writeAll(whole, play.upTo(play.bodies.size(), "quit"));
    const int jobs = std::max(o.jobs, 1);
    std::vector<double> times;
    std::vector<Files> ends;
    std::vector<std::string> failures;
    std::mutex timing;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::thread> plays;
        plays.reserve(static_cast<size_t>(jobs));
        for (int j = 0; j < jobs; ++j)
            plays.emplace_back([&, j] {
                const fs::path dir = work / ("time" + std::to_string(j));
                // Copying is done before the clock starts, so the time covers the program's run
                // and not the preparation.
                copyFolder(base, dir);
                std::string failed;
                const auto t0 = std::chrono::steady_clock::now();
                const bool ok = run(gameArgs(dir, whole, playClock), dir.string() + ".log", failed);
                const double took = secondsSince(t0);
                Files f = readFiles(dir, names);
                std::lock_guard<std::mutex> g(timing);
                if (!ok) failures.push_back(failed);
                times.push_back(took);
                ends.push_back(std::move(f));
            });
        for (auto& t : plays) t.join();
    }
    if (!failures.empty()) {
        error = "the whole play failed, " + failures.front();
        return false;
    }
    // If equal runs ended in different saves, a state outside the recorded set would prove nothing
    // about the kill.
    for (const Files& f : ends)
        if (f != ends.front()) {
            error = "the whole play does not repeat";
            return false;
        }
    recorded.add("the end of the play", ends.front());
    report.recordedStates = static_cast<int>(recorded.all.size());
    std::sort(times.begin(), times.end());
    // The middle of the sorted times, so one slow run does not stretch the schedule. With 4 jobs
    // there are 8 times and the fifth is taken.
    report.playSeconds = times[times.size() / 2];

    // The kills. Moments are drawn up front, so a campaign seed names its schedule.
    std::vector<double> delays(static_cast<size_t>(std::max(o.kills, 0)));
    std::mt19937 draw(o.killSeed);
    // Reaches a tenth past the measured length: a play of 2 s gets kills up to 2.2 s, so the
    // moments around its end are covered too.
    std::uniform_real_distribution<double> moment(0.0, report.playSeconds * 1.1);
    for (double& d : delays) d = moment(draw);

    std::mutex lock;  // guards the report and recovery
    std::atomic<size_t> next{0};
    // Call it with `lock` held, as it changes the report shared by the workers.
    auto fault = [&](const std::string& text) {
        if (report.faults.size() < kFaultsKept) report.faults.push_back(text);
    };
    auto worker = [&](int job) {
        const fs::path dir = work / ("job" + std::to_string(job));
        const fs::path saves = dir / "saves", found = dir / "found", log = dir / "run.log";
        // The atomic counter hands out each kill once. Which worker gets it may vary, but the
        // moment belongs to the number.
        for (size_t i = next++; i < delays.size(); i = next++) {
            const std::string which =
                "kill " + std::to_string(i + 1) + " at " + std::to_string(static_cast<int>(delays[i] * 1000)) + " ms";
            copyFolder(base, saves);
            Child c;
            if (!c.start(gameArgs(saves, whole, playClock), log.string())) {
                std::lock_guard<std::mutex> g(lock);
                // Counts here for a play that could not be launched and below for a failed
                // restart. This kill is then not added to report.kills.
                ++report.failedStarts;
                fault(which + ": cannot start the play");
                continue;
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(delays[i]));
            const bool finished = c.exited();
            // Only for a program not yet reaped. After exited() returned true the pid is -1, and
            // kill() on -1 would signal every process the user may signal.
            if (!finished) kill(c.pid, SIGKILL);
            // The program must be gone before its folder is copied, or it could still be writing.
            // If exited() reaped it, this just returns the stored status.
            c.wait();

            // What the next start will read: the folder after recovery.
            copyFolder(saves, found);
            Files f;
            const bool midCommit = fs::exists(found / engine::FileTransaction::kRecordName);
            int recovered = 0;
            {
                std::lock_guard<std::mutex> g(lock);
                // The log level belongs to the whole process. Lowering and restoring it under the
                // lock keeps two workers from saving each other's temporary level.
                const engine::LogLevel was = engine::Log::level();
                engine::Log::setLevel(engine::LogLevel::Error);  // what it finished or dropped is expected
                recovered = engine::FileTransaction::recover(found.string());
                engine::Log::setLevel(was);
            }
            f = readFiles(found, names);
            std::string deadDetail;
            const int dead = deadPlots(f, deadDetail);
            const bool known = recorded.all.count(f) > 0;
            // Stored outside the job's folder, which the next kill overwrites.
            if (!known) copyFolder(found, work / ("outside-" + std::to_string(i + 1)));  // kept for a look

            // The next start itself, then nothing but saves may be left.
            Child restart;
            std::vector<std::string> startArgs = {o.program,    "--headless",
                                                  "--frames",   "30",
                                                  "--data-dir", saves.string(),
                                                  "--seed",     std::to_string(o.gameSeed),
                                                  "--clock",    std::to_string(playClock + 3600)};
            // A failed launch skips the wait. The restart has to get through its 30 frames and
            // exit with 0.
            const bool started = restart.start(startArgs, (dir / "start.log").string()) && restart.wait() == 0;
            std::vector<std::string> strays;
            for (const auto& e : fs::directory_iterator(saves))
                if (!isSaveOrItsBackup(names, e.path().filename().string()))
                    strays.push_back(e.path().filename().string());

            // Taken after the restart, so the slow part of each kill runs in parallel and just the
            // bookkeeping waits.
            std::lock_guard<std::mutex> g(lock);
            ++report.kills;
            if (finished) ++report.finishedBeforeKill;
            if (recovered > 0) ++report.interruptedSaves;
            if (midCommit) ++report.midCommit;
            if (!known) {
                ++report.outsideRecorded;
                fault(which + ": saves outside the recorded states; " + recorded.nearest(f, names));
            }
            if (dead) {
                report.deadPlots += dead;
                fault(which + ": dead" + deadDetail);
            }
            if (!started) {
                ++report.failedStarts;
                fault(which + ": the next start failed:\n" + readAll(dir / "start.log"));
            }
            if (!strays.empty()) {
                report.strayFiles += static_cast<int>(strays.size());
                std::string list;
                for (const auto& s : strays) list += " " + s;
                fault(which + ": left after the next start:" + list);
            }
        }
    };
    std::vector<std::thread> threads;
    // At least one worker runs, even when jobs is zero or negative.
    for (int j = 0; j < std::max(o.jobs, 1); ++j) threads.emplace_back(worker, j);
    for (auto& t : threads) t.join();
    return true;
}

// The counts come first, then the actions that changed no save, then the fault texts, which may be
// fewer than the counts because of the limit.
std::string describe(const CrashCampaignReport& r) {
    std::ostringstream s;
    s << r.actions.size() << " actions, " << r.recordedStates << " recorded states, a whole play takes "
      << static_cast<int>(r.playSeconds * 1000) << " ms\n"
      << r.kills << " kills (" << r.finishedBeforeKill << " after the play had ended; " << r.interruptedSaves
      << " left a save to finish or drop, " << r.midCommit << " a commit record): " << r.outsideRecorded
      << " outside the recorded states, " << r.deadPlots << " dead plots, " << r.strayFiles << " stray files, "
      << r.failedStarts << " failed starts\n";
    for (const auto& u : r.unchanged) s << "changed nothing: " << u << "\n";
    for (const auto& f : r.faults) s << f << "\n";
    return s.str();
}

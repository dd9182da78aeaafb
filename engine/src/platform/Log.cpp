/*
 * Formats printf-style messages and sends each finished line to one destination, under a single
 * mutex. While a Capture exists, the newest one takes the line and nothing is printed; otherwise
 * lines at or above the current level go to stderr and, if set, to a log file. The shared state is
 * created on first use, so logging also works during static initialisation.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

// Owned jointly by the Capture and the global list, so both refer to the same lines.
struct Log::Capture::State {
    std::vector<std::string> lines;
};

namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    FILE* file = nullptr;
    std::vector<std::shared_ptr<Log::Capture::State>> captures;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Log::setLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().level = level;
}

LogLevel Log::level() {
    std::lock_guard lock(state().mutex);
    return state().level;
}

void Log::writev(LogLevel level, const char* format, va_list args) {
    char small[512];
    va_list copy;
    // vsnprintf uses up its argument list, so the measuring pass gets a copy and args stays fresh
    // for a possible second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return;
    std::string line;
    // The returned length leaves out the terminator: 511 characters fit in the buffer, 512 do not
    // and are formatted again at full size.
    if (static_cast<size_t>(n) < sizeof small) {
        line.assign(small, static_cast<size_t>(n));
    } else {
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(n));
    }
    while (!line.empty() && line.back() == '\n') line.pop_back();

    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Captured lines bypass the level filter and carry no prefix, so a capture also holds debug
    // messages.
    if (!s.captures.empty()) {
        s.captures.back()->lines.push_back(line);
        return;
    }
    if (level < s.level) return;
    std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", prefix(level), line.c_str());
        // Flushed after each line, so the file is current even if the program then crashes.
        std::fflush(s.file);
    }
}

// A macro because va_start has to run inside the variadic function itself; the last named
// parameter must be called format.
#define ENGINE_LOG_FORWARD(LEVEL) \
    va_list args;                 \
    va_start(args, format);       \
    writev(LEVEL, format, args);  \
    va_end(args)

void Log::write(LogLevel level, const char* format, ...) { ENGINE_LOG_FORWARD(level); }
void Log::debug(const char* format, ...) { ENGINE_LOG_FORWARD(LogLevel::Debug); }
void Log::info(const char* format, ...) { ENGINE_LOG_FORWARD(LogLevel::Info); }
void Log::warning(const char* format, ...) { ENGINE_LOG_FORWARD(LogLevel::Warning); }
void Log::error(const char* format, ...) { ENGINE_LOG_FORWARD(LogLevel::Error); }

#undef ENGINE_LOG_FORWARD

// The old file is closed first, so a failed open leaves no log file at all. An empty path just
// turns file logging off and succeeds; an existing file is appended to.
bool Log::setFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

Log::Capture::Capture() : state_(std::make_shared<State>()) {
    std::lock_guard lock(engine::state().mutex);
    engine::state().captures.push_back(state_);
}

Log::Capture::~Capture() {
    std::lock_guard lock(engine::state().mutex);
    auto& v = engine::state().captures;
    // Searched by identity, since captures need not be destroyed in reverse order of creation.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (*it == state_) {
            v.erase(it);
            break;
        }
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard lock(engine::state().mutex);
    return state_->lines;
}

// Counts lines holding the text, not occurrences: a line with it twice counts once.
size_t Log::Capture::count(const std::string& text) const {
    std::lock_guard lock(engine::state().mutex);
    size_t n = 0;
    for (auto& l : state_->lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

// count takes the lock itself; locking here as well would deadlock, as the mutex is not recursive.
bool Log::Capture::contains(const std::string& text) const { return count(text) > 0; }

void Log::Capture::clear() {
    std::lock_guard lock(engine::state().mutex);
    state_->lines.clear();
}

}  // namespace engine

#pragma once
// The engine's log. Lines go to stderr (and a file on request) unless a
// capture is active; levels below the threshold are dropped.
#include <cstdarg>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void setLevel(LogLevel level);
    static LogLevel level();

    static void write(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void writev(LogLevel level, const char* format, va_list args);
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Also append every line to this file (created if missing). Empty path stops.
    static bool setFile(const std::string& path);

    // While alive, lines (of every level) are collected here instead of going
    // to stderr. Captures nest; the innermost one gets the lines.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::string> lines() const;
        bool contains(const std::string& text) const;
        size_t count(const std::string& text) const;
        void clear();

        struct State;

    private:
        std::shared_ptr<State> state_;
    };
};

}  // namespace engine

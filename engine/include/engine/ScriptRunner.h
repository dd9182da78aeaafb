#pragma once
// Scripted play: one command a line, '#' starts a comment.
//   wait SECONDS | clock +SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS
//   tap-node PATH | pinch X Y FACTOR | key NAME | shake | text STRING
//   screenshot FILE.png | dump | expect-node PATH visible|hidden
//   stats [show|hide] | quit
// `stats` prints the frame statistics so far; show / hide the overlay.
// The first command that cannot be carried out stops the script; its error
// reads "FILE:LINE: message".
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class HeadlessDriver;

class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;  // `text` keeps the rest of the line as one argument
    };

    // Checks every line's command and arguments before anything runs.
    bool parse(const std::string& source, const std::string& displayName);
    bool load(const std::string& path);

    // Runs the commands; false on the first failure (see error()).
    // `dumpOut` receives `dump` output.
    bool run(HeadlessDriver& driver, std::ostream& dumpOut);

    const std::string& error() const { return error_; }
    bool quitRequested() const { return quit_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    bool fail(const Command& c, const std::string& message);
    bool execute(const Command& c, HeadlessDriver& driver, std::ostream& out);

    std::string name_ = "script";
    std::vector<Command> commands_;
    std::string error_;
    bool quit_ = false;
};

}  // namespace engine

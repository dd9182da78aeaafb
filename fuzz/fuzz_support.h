#pragma once
// What the fuzz targets share: a private folder removed at exit, and whole-file reads.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fuzzsupport {

inline std::string& folder() {
    static std::string dir;
    return dir;
}

// Makes /tmp/verdalune-NAME-XXXXXX, removed when the fuzzer exits.
inline const std::string& makeFolder(const std::string& name) {
    std::string tmpl = "/tmp/verdalune-" + name + "-XXXXXX";
    folder() = mkdtemp(tmpl.data());
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder(), ec);
    });
    return folder();
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace fuzzsupport

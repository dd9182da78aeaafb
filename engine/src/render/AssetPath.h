#pragma once
// Paths named inside asset files, resolved against the file that names them.
#include <string>

#include "engine/FileUtils.h"

namespace engine::assetpath {

// Folder part of a path, with its trailing '/', or "" for a bare name.
inline std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A name from a data file may lead into subfolders but never out of the
// folder of the file that names it.
inline bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == ".." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}

// Reads a whole asset file; `full` receives its full path. False when it is
// missing or unreadable.
inline bool readText(const std::string& file, std::string& full, std::string& text) {
    FileUtils* files = FileUtils::getInstance();
    full = files->fullPathForFilename(file);
    return !full.empty() && files->readFile(full, text);
}

}  // namespace engine::assetpath

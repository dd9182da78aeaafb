#pragma once
// Asset lookup through search paths, the writable directory, and whole-file
// reading and atomic writing.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Asset roots, tried in order. Stored with a trailing '/'.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of an existing file: absolute paths are taken as they are,
    // relative names are looked up in each search path. Names that climb out
    // of the search root with ".." are refused. Returns "" when not found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;  // with parents
    bool removeFile(const std::string& path) const;
    std::vector<std::string> listFiles(const std::string& dirPath) const;  // names, sorted

    // Whole file (looked up like fullPathForFilename). "" when missing.
    std::string getStringFromFile(const std::string& filename) const;
    // Same, telling a missing or unreadable file from an empty one.
    bool readFile(const std::string& filename, std::string& out) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Directory for saves and preferences, with a trailing '/'. Created on set,
    // and any interrupted file transaction in it completed or dropped.
    const std::string& getWritablePath() const { return writablePath_; }
    bool setWritablePath(const std::string& dir);

    // Replaces `path` in one step: writes a temporary file in the same
    // directory, flushes it to disk, renames it over the old file. On failure
    // the old file is untouched and the temporary file removed. Inside an open
    // FileTransaction the bytes are staged instead and land with its commit.
    // With `keepPrevious` the file being replaced stays beside it as
    // PATH.prev (a hard link, so no extra copy is written).
    static bool writeFileAtomically(const std::string& path, const std::string& bytes, bool keepPrevious = false);
    static constexpr const char* kPreviousSuffix = ".prev";
    // Makes PATH.prev the current content of `path`; false when `path` is not
    // a regular file or the folder cannot hold a link.
    static bool keepPreviousVersion(const std::string& path);
    bool writeStringToFile(const std::string& text, const std::string& path) const {
        return writeFileAtomically(path, text);
    }

    // Reads a whole plain file of at most `maxBytes` (staged bytes of an open
    // transaction included). False with the reason otherwise; `missing` is set
    // when there is no file at all.
    static bool readWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string& why,
                              bool* missing = nullptr);
    // Renames a file the program cannot use to PATH.broken-YYYYMMDD-HHMMSS
    // (local time, a counter added when taken), keeping its bytes for the
    // player. Returns the new file name, or "" when it cannot be moved.
    static std::string moveAside(const std::string& path);

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Whether replacements wait for the disk (fsync). Always on in the game; a
    // simulation that replays weeks of saves in seconds turns it off, keeping
    // the atomic renames.
    static void setSyncToDisk(bool on);
    static bool syncToDisk();

private:
    FileUtils();
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine

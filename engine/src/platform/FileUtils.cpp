/*
 * Resolves asset names against an ordered list of folders, reads files, and replaces them by
 * writing a temporary sibling and renaming it over the target. Whole-file reads ask
 * FileTransaction for staged bytes before they touch the disk, and atomic writes offer their bytes
 * to it first, so an open transaction can see its own unsaved files. The search folders and the
 * writable folder are stored with a trailing slash, because paths are built from them by plain
 * concatenation. The writable folder has to be set before saves are read, since setting it is what
 * settles an interrupted transaction.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Clock.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// True when a relative name stays inside the folder it is resolved against.
bool staysInside(const std::string& name) {
    // Counts how many folders deep the walk is and fails as soon as it would climb above the
    // start. "a/../b" goes 1, 0, 1 and passes; "a/../../b" goes 1, 0, -1 and is refused, even
    // though it comes back down afterwards.
    int depth = 0;
    size_t i = 0;
    // The <= lets a trailing slash produce one last empty segment, which is ignored like "." and
    // doubled slashes.
    while (i <= name.size()) {
        size_t j = name.find('/', i);
        if (j == std::string::npos) j = name.size();
        std::string_view seg(name.data() + i, j - i);
        if (seg == "..") {
            if (--depth < 0) return false;
        } else if (!seg.empty() && seg != ".") {
            ++depth;
        }
        i = j + 1;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    // stat follows symbolic links, so a link to a plain file counts as one.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writeAll(int fd, const char* data, size_t size) {
    // write may take fewer bytes than it was given, so the loop moves on by what was accepted and
    // retries when a signal interrupts it. On failure errno is left as write set it, and the
    // caller reports it.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

namespace {
// One switch for the whole process. When it is off, atomic writes still rename but skip both the
// file sync and the folder sync.
bool s_syncToDisk = true;
}

void FileUtils::setSyncToDisk(bool on) { s_syncToDisk = on; }
bool FileUtils::syncToDisk() { return s_syncToDisk; }

FileUtils::FileUtils() = default;

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    // Going through addSearchPath drops empty entries and folds duplicates, where the last mention
    // decides the position: "a", "b", "a/" ends up as "b/", "a/".
    for (auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (path.empty()) return;
    std::string p = withSlash(path);
    // A folder that is already listed is moved to its new position, not listed twice. The slash is
    // added beforehand so that "a" and "a/" compare equal.
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), p), searchPaths_.end());
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    // An absolute name skips the search folders. A file staged in a transaction counts as found
    // even when it is not on disk yet.
    if (isAbsolutePath(filename))
        return isRegularFile(filename) || FileTransaction::staged(filename) ? filename : std::string();
    if (!staysInside(filename)) {
        Log::warning("refusing file name outside the asset folders: %s", filename.c_str());
        return {};
    }
    // Folders are tried in order and the first hit wins, so an earlier folder overrides a later
    // one holding the same name.
    for (auto& root : searchPaths_) {
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already existed, so the answer comes from
    // checking the result instead.
    return fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
    std::vector<std::string> names;
    std::error_code ec;
    // The error code form does not throw: a folder that cannot be opened gives an empty list, and
    // an error midway ends the list early. Names of subfolders are included too.
    for (auto it = fs::directory_iterator(dirPath, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    if (const std::string* staged = FileTransaction::staged(path)) {
        out = *staged;
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Copying an empty file sets the fail bit on ss, not on the input stream, so an empty file
    // still counts as a successful read.
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string s;
    // A failed read leaves s empty, so callers cannot tell a missing file from an empty one here;
    // readFile can.
    readFile(filename, s);
    return s;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string s;
    if (!readFile(filename, s)) return {};
    return std::vector<uint8_t>(s.begin(), s.end());
}

bool FileUtils::setWritablePath(const std::string& dir) {
    if (dir.empty() || !createDirectory(dir)) {
        Log::error("cannot create the writable directory %s", dir.c_str());
        return false;
    }
    writablePath_ = withSlash(dir);
    // Nothing has read the folder yet: finish or drop an interrupted save first.
    FileTransaction::recover(writablePath_);
    return true;
}

// Reads exactly the path given, without the search folders, and explains a failure in a phrase
// meant to follow the file name. The missing flag lets a caller treat an absent file as normal
// while treating an unreadable one as damage.
bool FileUtils::readWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string& why,
                              bool* missing) {
    out.clear();
    why.clear();
    if (missing) *missing = false;
    if (const std::string* staged = FileTransaction::staged(path)) {
        out = *staged;
        return true;
    }
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        // The empty path is tested first because stat was not called then and errno means nothing.
        // ENOTDIR counts as missing: a parent in the path is a file, so nothing can exist below
        // it.
        const bool none = path.empty() || errno == ENOENT || errno == ENOTDIR;
        if (missing) *missing = none;
        why = none ? "missing" : std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a plain file";
        return false;
    }
    // Checked before reading, so an oversized file is never loaded into memory just to be
    // rejected.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = "is " + std::to_string(st.st_size) + " bytes, above the limit of " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    out = std::move(ss).str();
    if (out.size() > maxBytes) {  // grew while being read
        why = "is above the limit of " + std::to_string(maxBytes) + " bytes";
        out.clear();
        return false;
    }
    return true;
}

// Renames a damaged file within its own folder and returns only the new file name. An empty result
// means the rename failed, and errno then tells why.
std::string FileUtils::moveAside(const std::string& path) {
    std::tm t = Clock::localTime();
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    std::string name = path + ".broken-" + stamp;
    struct stat st {};
    // rename would silently replace an existing file, so a free name is sought first: a second
    // file moved in the same second gets "-2", the next "-3". lstat makes a dangling link count as
    // taken.
    for (int n = 2; ::lstat(name.c_str(), &st) == 0; ++n) name = path + ".broken-" + stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), name.c_str()) != 0) return {};
    return fs::path(name).filename().string();
}

// Keeps the current file as PATH.prev through a hard link, so no bytes are copied. The old
// contents stay reachable under that name once a new file is renamed over PATH.
bool FileUtils::keepPreviousVersion(const std::string& path) {
    if (!isRegularFile(path)) return false;
    fs::path target(path);
    std::string dir = target.parent_path().string();
    if (dir.empty()) dir = ".";
    // Linked under a temporary name first, so PATH.prev is always whole.
    const std::string temp = dir + "/." + target.filename().string() + ".prev.tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    // link refuses an existing name, which is why any leftover temporary was unlinked just before.
    if (::link(path.c_str(), temp.c_str()) != 0) return false;
    if (::rename(temp.c_str(), (path + kPreviousSuffix).c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes, bool keepPrevious) {
    // When the transaction takes the bytes, nothing is written here, and true means staged rather
    // than on disk.
    if (FileTransaction::stage(path, bytes, keepPrevious)) return true;
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::string tmpl = dir.string();
    tmpl += "/.";
    tmpl += target.filename().string();
    tmpl += ".tmp-XXXXXX";
    // mkstemp overwrites the X characters in place, so it needs a writable, terminated buffer, and
    // name then holds the real temporary name. It lies in the target's folder because rename
    // cannot cross file systems.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        Log::error("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    // mkstemp creates the file readable by its owner only; this gives it ordinary permissions
    // before it takes the target's name.
    ok = ok && ::fchmod(fd, 0644) == 0;
    // The contents must reach the disk before the rename, or a power loss could leave the final
    // name pointing at incomplete data.
    ok = ok && (!s_syncToDisk || ::fsync(fd) == 0);
    // Saved now because close and unlink may overwrite errno before the message is logged.
    int err = ok ? 0 : errno;
    // close can report a delayed write error. It counts as a failure, but an earlier error keeps
    // its own code.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // Runs only once the new bytes are complete, and before the rename takes the old file's name
    // away. The result is ignored, since a first save has no earlier version to keep.
    if (ok && keepPrevious) keepPreviousVersion(path);
    if (ok && ::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    // Only the temporary is removed, so a failed write leaves the target with its old contents.
    if (!ok) {
        ::unlink(name.data());
        Log::error("cannot write %s: %s", path.c_str(), std::strerror(err));
        return false;
    }
    // Make the rename itself durable.
    int dfd = s_syncToDisk ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY) : -1;
    // The new file is already in place, so a folder that cannot be opened does not turn the write
    // into a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine

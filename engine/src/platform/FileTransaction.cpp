/*
 * Groups file writes so that a crash between them can be completed or dropped as a whole. While a
 * FileTransaction lives, staged bytes collect in memory in one set per thread, which nested
 * transactions share; only the outermost commit() writes. It writes temporaries first, then a
 * record naming each temporary and its target, then renames them into place and deletes the
 * record. recover(), run on the record's folder, finishes the renames of a complete record and
 * clears leftovers. A single file skips the record and goes through one atomic replace.
 */
#include "engine/FileTransaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// State shared by the transactions nested on one thread. The outermost object creates and deletes
// it, so inner ones must be destroyed first.
struct Open {
    int depth = 0;
    // Set when an inner transaction is destroyed without commit() or abandon(); the outermost
    // commit() then writes nothing.
    bool poisoned = false;
    // Once set, stage() still returns true but drops the bytes, and the outermost commit() returns
    // false.
    bool abandoned = false;
    std::map<std::string, std::string> files;  // target path -> bytes
    std::set<std::string> keepPrevious;        // targets whose old content stays as .prev
};

thread_local Open* t_open = nullptr;

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may take only a part: of 10000 bytes it may accept 4096, and the next pass sends
        // the remaining 5904.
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

bool writeDurable(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && (!FileUtils::syncToDisk() || ::fsync(fd) == 0);
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

void syncDir(const std::string& dir) {
    if (!FileUtils::syncToDisk()) return;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

std::string dirOf(const std::string& path) {
    std::string d = fs::path(path).parent_path().string();
    // A bare name such as save.dat gives a dot, because an empty folder joined with a slash and
    // the name would point at the root.
    return d.empty() ? "." : d;
}

std::string baseOf(const std::string& path) { return fs::path(path).filename().string(); }

// FNV-1a over the record's body: a torn record never passes for a whole one.
std::uint64_t checksum(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

constexpr const char* kTempMark = ".txn-";

struct Entry {
    std::string temp;    // name inside the record's folder
    std::string target;  // name inside the folder, or an absolute path
};

std::string resolve(const std::string& dir, const std::string& name) {
    return FileUtils::isAbsolutePath(name) ? name : dir + "/" + name;
}

// Accepts a record only when its last end mark starts a line and both the entry count and the
// checksum of everything before it agree, so a record cut off partway is refused. On false, out
// may already hold some entries.
bool parseRecord(const std::string& text, std::vector<Entry>& out) {
    const std::string endTag = "end ";
    size_t endAt = text.rfind(endTag);
    if (endAt == std::string::npos || (endAt > 0 && text[endAt - 1] != '\n')) return false;
    const std::string body = text.substr(0, endAt);
    std::istringstream tail(text.substr(endAt + endTag.size()));
    size_t count = 0;
    std::uint64_t sum = 0;
    if (!(tail >> count >> sum) || sum != checksum(body)) return false;
    std::istringstream lines(body);
    std::string line;
    if (!std::getline(lines, line) || line != "file-transaction 1") return false;
    while (std::getline(lines, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out.size() == count;
}

bool isOurTemporary(const std::string& name) {
    // ".NAME.tmp-XXXXXX" from single-file writes, ".NAME.txn-N" from commits.
    if (name.size() < 2 || name[0] != '.') return false;
    return name.find(".tmp-") != std::string::npos || name.find(kTempMark) != std::string::npos ||
           name == std::string(FileTransaction::kRecordName) + ".new";
}

}  // namespace

FileTransaction::FileTransaction() {
    if (!t_open) {
        t_open = new Open();
        outermost_ = true;
    }
    ++t_open->depth;
}

FileTransaction::~FileTransaction() {
    if (!t_open) return;
    if (!done_) {
        if (outermost_)
            Log::info("file transaction dropped: %zu staged file(s) not written", t_open->files.size());
        else
            t_open->poisoned = true;
    }
    --t_open->depth;
    if (outermost_) {
        delete t_open;
        t_open = nullptr;
    }
}

bool FileTransaction::active() { return t_open != nullptr; }

bool FileTransaction::stage(const std::string& path, const std::string& bytes, bool keepPrevious) {
    if (!t_open) return false;
    if (t_open->abandoned) return true;
    t_open->files[path] = bytes;
    if (keepPrevious) t_open->keepPrevious.insert(path);
    return true;
}

const std::string* FileTransaction::staged(const std::string& path) {
    if (!t_open) return nullptr;
    auto it = t_open->files.find(path);
    return it == t_open->files.end() ? nullptr : &it->second;
}

void FileTransaction::abandon() {
    if (!t_open) return;
    t_open->files.clear();
    t_open->keepPrevious.clear();
    t_open->abandoned = true;
    done_ = true;
}

bool FileTransaction::commit() {
    if (done_ || !t_open) return false;
    done_ = true;
    // An inner commit writes nothing; true only means that no nested step has failed so far.
    if (!outermost_) return !t_open->poisoned;
    Open& open = *t_open;
    if (open.poisoned) {
        Log::error("file transaction refused: a step inside it failed; nothing written");
        open.files.clear();
        return false;
    }
    if (open.abandoned) return false;
    if (open.files.empty()) return true;
    if (open.files.size() == 1) {
        // One file needs no record: the atomic replace is already all-or-nothing.
        auto node = open.files.extract(open.files.begin());
        // With t_open null, active() is false and stage() refuses, so this write cannot be
        // collected back into the transaction it comes from.
        Open* saved = t_open;
        t_open = nullptr;
        bool ok = FileUtils::writeFileAtomically(node.key(), node.mapped(), open.keepPrevious.count(node.key()) != 0);
        t_open = saved;
        return ok;
    }

    // The map is sorted, so the record lands in the folder of the first path. With /a/x and /b/y
    // it is kept in /a, where x is named relative to the folder and /b/y by its full path;
    // recover() has to be given /a.
    const std::string dir = dirOf(open.files.begin()->first);
    static unsigned s_counter = 0;
    const std::string stamp = std::to_string(::getpid()) + "-" + std::to_string(++s_counter);
    std::vector<Entry> entries;
    std::vector<std::string> written;
    bool ok = true;
    for (const auto& [path, bytes] : open.files) {
        const std::string fileDir = dirOf(path);
        Entry e;
        e.temp = "." + baseOf(path) + kTempMark + stamp;
        e.target = fileDir == dir ? baseOf(path) : path;
        // Each temporary sits beside its target, because rename works only within one file system.
        const std::string tempPath = (fileDir == dir ? dir : fileDir) + "/" + e.temp;
        if (fileDir != dir) e.temp = tempPath;
        if (!writeDurable(tempPath, bytes)) {
            Log::error("cannot write %s: %s", path.c_str(), std::strerror(errno));
            ok = false;
            break;
        }
        written.push_back(tempPath);
        entries.push_back(e);
    }
    const std::string record = dir + "/" + kRecordName;
    if (ok) {
        // Two files give a header, two tab-separated lines and then an end line with the count 2
        // and the checksum of those three lines.
        std::string body = "file-transaction 1\n";
        for (const Entry& e : entries) body += e.temp + "\t" + e.target + "\n";
        const std::string text =
            body + "end " + std::to_string(entries.size()) + " " + std::to_string(checksum(body)) + "\n";
        // Written under another name and then renamed, so an interrupted write does not leave half
        // a record under the real name.
        const std::string fresh = record + ".new";
        ok = writeDurable(fresh, text) && ::rename(fresh.c_str(), record.c_str()) == 0;
        if (!ok) {
            Log::error("cannot write the commit record in %s: %s", dir.c_str(), std::strerror(errno));
            ::unlink(fresh.c_str());
        }
    }
    if (!ok) {
        // No target has been touched yet, so deleting the temporaries leaves the old files as they
        // were.
        for (const std::string& t : written) ::unlink(t.c_str());
        open.files.clear();
        return false;
    }
    // The record must be on disk before the first rename, or a crash could leave some targets
    // replaced with nothing to finish the rest.
    syncDir(dir);
    // From here the commit stands: a crash is completed by recover().
    for (const Entry& e : entries) {
        const std::string from = resolve(dir, e.temp);
        const std::string to = resolve(dir, e.target);
        if (open.keepPrevious.count(to)) FileUtils::keepPreviousVersion(to);
        if (::rename(from.c_str(), to.c_str()) != 0)
            Log::error("cannot replace %s: %s (the next start completes it)", to.c_str(), std::strerror(errno));
    }
    // If the deletion of the record reached the disk before the renames in this folder, recover()
    // would have nothing to finish them from.
    syncDir(dir);
    ::unlink(record.c_str());
    syncDir(dir);
    open.files.clear();
    return true;
}

// Returns how many interrupted saves were completed plus how many strays were deleted. Call it
// while nothing is saving in the folder, because the scan deletes whatever bears a temporary's
// name.
int FileTransaction::recover(const std::string& dirIn) {
    std::string dir = dirIn;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    int fixed = 0;
    const std::string record = dir + "/" + kRecordName;
    std::string text;
    struct stat st {};
    if (::stat(record.c_str(), &st) == 0) {
        std::vector<Entry> entries;
        FILE* f = std::fopen(record.c_str(), "rb");
        if (f) {
            char buf[4096];
            size_t n = 0;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
            std::fclose(f);
        }
        if (parseRecord(text, entries)) {
            for (const Entry& e : entries) {
                const std::string from = resolve(dir, e.temp);
                if (::access(from.c_str(), F_OK) != 0) continue;  // renamed before the stop
                const std::string to = resolve(dir, e.target);
                if (::rename(from.c_str(), to.c_str()) == 0) {
                    ++fixed;
                    Log::info("completed an interrupted save of %s", to.c_str());
                } else {
                    Log::error("cannot complete the save of %s: %s", to.c_str(), std::strerror(errno));
                    // Returning now also skips the scan below, which would delete temporaries that
                    // the record still needs.
                    return fixed;  // keep the record for the next start
                }
            }
            syncDir(dir);
        } else {
            Log::warning("dropped an unfinished save in %s (its record is incomplete)", dir.c_str());
        }
        ::unlink(record.c_str());
        syncDir(dir);
    }
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isOurTemporary(name)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++fixed;
            Log::info("removed the stray temporary file %s", name.c_str());
        }
    }
    return fixed;
}

}  // namespace engine

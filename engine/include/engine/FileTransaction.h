#pragma once
// Several file replacements that land together or not at all.
//
// While a transaction is open on this thread, FileUtils::writeFileAtomically
// stages the bytes in memory instead of touching the disk, and readFile /
// isFileExist see the staged bytes, so read-merge-write code needs no change.
// commit() writes every staged file to a flushed temporary, then a commit
// record, then renames them over their targets and removes the record. A crash
// before the record leaves the old files; a crash after it is completed by
// recover() at the next start. A transaction destroyed without commit() writes
// nothing.
//
// Transactions nest: an inner one joins the outermost, its commit() is a no-op,
// and an inner one dropped without commit() makes the outer commit fail, so a
// refusal deep inside an action can never be committed half-done.
#include <map>
#include <string>

namespace engine {

class FileTransaction {
public:
    FileTransaction();
    ~FileTransaction();
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    // Writes everything staged. False (and the disk as before) when nothing
    // could be made durable, or when a nested transaction was dropped.
    bool commit();
    // Drops what was staged; later writes of this transaction are ignored.
    void abandon();

    static bool active();
    // Called by FileUtils: stages `bytes` for `path` when a transaction is open.
    static bool stage(const std::string& path, const std::string& bytes, bool keepPrevious = false);
    // The staged bytes of `path`, or null.
    static const std::string* staged(const std::string& path);

    // At start-up, before anything reads the folder: completes a commit whose
    // record is whole, drops one whose record is not, removes stray temporaries.
    // Returns the number of files it finished or removed.
    static int recover(const std::string& dir);

    // Name of the commit record inside the folder of the first staged file.
    static constexpr const char* kRecordName = ".commit-record";

private:
    bool outermost_ = false;
    bool done_ = false;
};

}  // namespace engine

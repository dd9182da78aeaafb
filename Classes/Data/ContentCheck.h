#pragma once
// Checks the game content under an asset root: every catalogue, save default and
// knowledge file, the word table, member types (an int written without a decimal
// point, a real with one, a text as a string), unique keys, consecutive numbering
// where the screens page by number, and every key one file names in another.
#include <string>
#include <vector>

struct ContentFault {
    std::string file;    // relative to the asset root, e.g. "data/storedata.json"
    int entry = -1;      // index in the file's entry array (from 0); -1: the file as a whole
    std::string member;  // member of that entry; empty: the entry as a whole
    std::string message;
};

// Every fault found, in a stable order (files in a fixed order, entries in file order).
std::vector<ContentFault> checkContent(const std::string& assetsRoot);

// "data/storedata.json: entry 3: toBud: expected a real ..." (entry and member only when set).
std::string formatContentFault(const ContentFault& fault);

// Prints each fault on its own line and a summary to standard output;
// returns 0 when the content is sound, 1 when there is at least one fault.
int runContentCheck(const std::string& assetsRoot);

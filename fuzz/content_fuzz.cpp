// Arbitrary bytes as one file of a copy of the shipped content (the first byte
// picks which): the content check never crashes, every fault names its file,
// and a file the game's own parser cannot read is always reported.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Data/ContentCheck.h"
#include "Data/JsonValue.h"
#include "Data/StoreDetail.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

std::string g_root;

const char* const kFiles[] = {
    "data/storedata.json",           "data/plantdata.json",       "data/leveldata.json",
    "data/landBenefit.json",         "data/storefertilizer.json", "data/landdata.json",
    "data/landseeddata.json",        "data/userdata.json",        "data/bagLevelPackage.json",
    "data/teaKnowledgeSummary.json", "data/onLineAwardData.json", "pictures/wordUI/wordUI_1.ExportJson",
};

std::string get(const fs::path& path) { return fuzzsupport::readBytes(path.string()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_root = fuzzsupport::makeFolder("content-fuzz");
    const fs::path shipped = VERDALUNE_SOURCE_ASSETS;
    fs::copy(shipped / "data", fs::path(g_root) / "data", fs::copy_options::recursive);
    fs::create_directories(fs::path(g_root) / "pictures/wordUI");
    fs::copy_file(shipped / kFiles[11], fs::path(g_root) / kFiles[11]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string file = kFiles[data[0] % std::size(kFiles)];
    const fs::path path = fs::path(g_root) / file;
    const std::string original = get(path);
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    const std::vector<ContentFault> faults = checkContent(g_root);
    bool reported = false;
    for (const ContentFault& f : faults) {
        if (f.file.empty() || f.message.empty()) abort();
        reported |= f.file == file && f.entry == -1 && f.member.empty();
    }
    // The check reads what the game reads: what the game cannot parse is a fault.
    if (!data::parseJson(bytes, data::JsonDialect::Reader).ok && !reported) abort();

    std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
    return 0;
}

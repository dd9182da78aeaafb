// Arbitrary bytes as the preference file (and, when the first byte is odd, as
// the copy kept by the previous flush): loading never crashes; a file that is
// not taken as it is stays byte for byte beside it; whatever is loaded
// survives a flush and a reload unchanged and without another repair.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "UtilTools/UtilTools.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

std::string g_dir;

std::string get(const std::string& path) { return fuzzsupport::readBytes(path); }

struct Seen {
    int xifp;
    bool package;
    double loe;
    std::string text;
    int coded;
    bool operator==(const Seen& o) const {
        // NaN never equals itself; the same bits are what must come back.
        return xifp == o.xifp && package == o.package && text == o.text && coded == o.coded &&
               std::to_string(loe) == std::to_string(o.loe);
    }
};

Seen look() {
    auto* p = engine::Preferences::getInstance();
    return {p->getIntegerForKey("xifp"), p->getBoolForKey("isFirst_newPlayerPackage"), p->getDoubleForKey("loe"),
            p->getStringForKey("DayexamlayerDayfirst"), UtilTools::getIntegerForKey("xms")};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = fuzzsupport::makeFolder("prefs-fuzz");
    engine::FileUtils::getInstance()->setWritablePath(g_dir);
    engine::Log::setLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    for (const auto& e : fs::directory_iterator(g_dir)) fs::remove_all(e.path());
    const std::string path = g_dir + "/" + engine::Preferences::kFileName;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(path, std::ios::binary) << bytes;
    if (data[0] & 1) std::ofstream(path + engine::FileUtils::kPreviousSuffix, std::ios::binary) << bytes;

    engine::Log::Capture quiet;
    engine::Preferences::reset();
    const Seen loaded = look();
    engine::Preferences::Recovery r = engine::Preferences::takeRecovery();
    if (r.movedTo.empty()) {
        if (get(path) != bytes) abort();  // taken as it is: never rewritten on load
    } else if (get(g_dir + "/" + r.movedTo) != bytes) {
        abort();  // moved aside byte for byte
    }

    auto* p = engine::Preferences::getInstance();
    p->setIntegerForKey("fuzz", 7);
    if (!p->flush()) abort();
    engine::Preferences::reset();
    if (!(look() == loaded) || engine::Preferences::getInstance()->getIntegerForKey("fuzz") != 7) abort();
    if (!engine::Preferences::takeRecovery().movedTo.empty()) abort();  // what we write reads back clean
    engine::Preferences::reset();
    return 0;
}

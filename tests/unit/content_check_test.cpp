// The content check on the shipped assets, and on copies of them with one fault
// put in, where it must name the file, the entry and the member.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Data/ContentCheck.h"

#include <rapidjson/document.h>
#include <map>

namespace {

namespace fs = std::filesystem;

// The tests read this tree and write only to temporary copies of it. The path should have no
// trailing slash, because the keys note is found through its parent_path(), and the parent of
// "a/b/" is "a/b" rather than "a".
const fs::path kShipped = VERDALUNE_SOURCE_ASSETS;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so a wrong name shows up later as a pattern that edit() does not
// find.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole file and creates missing folders first. The stream is a temporary that closes
// at the end of its statement, so the text is on disk before a following checkContent() reads it.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// One formatted fault per line, for failure messages: when a test fails, the reader sees what the
// check did report.
std::string listed(const std::vector<ContentFault>& faults) {
    std::string out;
    for (const auto& f : faults) out += formatContentFault(f) + "\n";
    return out;
}

// Compares all four parts, the entry index included. A fault that was there before but moves to
// another index therefore counts as a new one.
bool sameFault(const ContentFault& a, const ContentFault& b) {
    return a.file == b.file && a.entry == b.entry && a.member == b.member && a.message == b.message;
}

// A private copy of the content that a test may break.
class ContentCopy : public ::testing::Test {
protected:
    fs::path root;
    // Faults of the untouched copy, which added() subtracts, so that a fault already in the
    // shipped content does not pass for the effect of a breakage.
    std::vector<ContentFault> baseline;

    // Each test gets its own folder, so tests can run side by side and one breakage cannot reach
    // another test.
    void SetUp() override {
        // mkdtemp() needs the six X's at the end and overwrites them in place, which is why the
        // template is a writable std::string and root is taken from it only after the call.
        std::string tmpl = (fs::temp_directory_path() / "verdalune-content-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        fs::copy(kShipped / "data", root / "data", fs::copy_options::recursive);
        const fs::path words = "pictures/wordUI/wordUI_1.ExportJson";
        // copy_file() does not create folders, so the parent has to exist first.
        fs::create_directories((root / words).parent_path());
        fs::copy_file(kShipped / words, root / words);
        // Taken once both copies are in place and before the test body edits anything. Taken
        // earlier, it would list files as missing that are there by the time the test runs.
        baseline = checkContent(root.string());
    }
    void TearDown() override { fs::remove_all(root); }

    // Replaces the first match of a pattern in a file of the copy ($1 names a group).
    void edit(const std::string& file, const std::string& pattern, const std::string& replacement) {
        // The ASSERT leaves only this helper, not the calling test. The test goes on with an
        // unbroken copy, so its own expectation then fails as well.
        std::string text = readText(root / file);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, std::regex(pattern))) << file << " holds no " << pattern;
        // The match refers into text by iterator. Position, length and the formatted replacement
        // are all worked out as arguments before replace() changes the string; using m after this
        // line would read stale iterators.
        text.replace(static_cast<size_t>(m.position(0)), static_cast<size_t>(m.length(0)), m.format(replacement));
        writeText(root / file, text);
    }

    // Faults the breakage added to what the copy had before.
    std::vector<ContentFault> added() {
        // Runs the whole check again and keeps what has no equal in the baseline. The comparison
        // is by value and not by count, so a second copy of a baseline fault is dropped too, and a
        // baseline fault that disappears goes unnoticed.
        std::vector<ContentFault> out;
        for (const auto& f : checkContent(root.string()))
            if (std::none_of(baseline.begin(), baseline.end(), [&](const auto& b) { return sameFault(f, b); }))
                out.push_back(f);
        return out;
    }
};

TEST(ContentCheck, ShippedContentHasNoFaults) {
    const auto faults = checkContent(kShipped.string());
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

TEST(ContentCheck, MissingAssetRootReportsEveryFileMissing) {
    const auto faults = checkContent((fs::temp_directory_path() / "verdalune-no-such-root").string());
    ASSERT_FALSE(faults.empty());
    // With nothing to read, each fault has to be about a whole file (entry -1) being missing. A
    // check between two files that still complained about an absent row would fail here.
    for (const auto& f : faults) {
        EXPECT_EQ(f.entry, -1) << formatContentFault(f);
        EXPECT_NE(f.message.find("missing"), std::string::npos) << formatContentFault(f);
    }
}

// Pins the exact text of a fault line. Entry 3 is printed as it is stored, counting from 0, while
// -1 stands for the file as a whole and leaves the entry part out; a member is still printed after
// the file name in that case.
TEST(ContentCheck, FaultLineNamesFileEntryAndMember) {
    EXPECT_EQ(formatContentFault({"data/storedata.json", 3, "toBud", "expected a real"}),
              "data/storedata.json: entry 3: toBud: expected a real");
    EXPECT_EQ(formatContentFault({"data/storedata.json", -1, "", "missing or unreadable"}),
              "data/storedata.json: missing or unreadable");
    EXPECT_EQ(formatContentFault({"data/storedata.json", -1, "key", "no entry for key 120"}),
              "data/storedata.json: key: no entry for key 120");
}

// One row of the table below: an edit to one file and the fault it must cause. The two files may
// differ: changing key 7 in plantdata.json is reported in storedata.json, at the seed that lost
// its row.
struct Breakage {
    const char* what;
    const char* file;
    const char* pattern;  // first match is replaced
    // Goes through smatch::format(), so a dollar sign in it would be read as a group reference.
    const char* replacement;
    const char* faultFile;  // where the fault must be reported
    // Index in the file counting from 0, or -1 for a fault of the whole file. It depends on which
    // row the pattern matches first.
    int entry;
    const char* member;
    const char* message;  // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Breakage. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.what; }

// Adds the parameter to the same fixture, so each row of the table starts from a fresh copy and
// plain TEST_F cases can go on using ContentCopy.
class BrokenContent : public ContentCopy, public ::testing::WithParamInterface<Breakage> {};

TEST_P(BrokenContent, IsReportedWhereItIs) {
    const Breakage& b = GetParam();
    edit(b.file, b.pattern, b.replacement);
    // One edit may cause several faults, so the expected one only has to be among them. File,
    // entry and member must match exactly, the message only in part.
    const auto faults = added();
    bool found = std::any_of(faults.begin(), faults.end(), [&](const ContentFault& f) {
        return f.file == b.faultFile && f.entry == b.entry && f.member == b.member &&
               f.message.find(b.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << b.what << "\nexpected " << b.faultFile << ": entry " << b.entry << ": " << b.member << ": ..."
                       << b.message << "...\nfound:\n"
                       << listed(faults);
}

// Patterns follow the spacing and values of the shipped files, so an asset change can make a row
// fail with "holds no". Numbers are picked to cross one rule each. Gold of 3000000000 is above the
// 32-bit maximum of 2147483647. The long tea name has 23 characters of 3 bytes in UTF-8, 69 bytes
// against a limit of 64. Raising toSeeding from 0.025 to 0.5 puts it above the toPlant of 0.05 in
// the same entry, so the fault is named at toPlant, the first value that no longer rises.
const Breakage kBreakages[] = {
    {"a real written as an integer reads as 0", "data/storedata.json", R"("toBud": 0\.01,)", R"("toBud": 2,)",
     "data/storedata.json", 1, "toBud", "expected a real written with a decimal point"},
    {"an integer written as a real is not read", "data/leveldata.json", R"("ex": 10\})", R"("ex": 10.0})",
     "data/leveldata.json", 0, "ex", "expected an integer written without a decimal point"},
    {"gold beyond 32 bits", "data/userdata.json", R"("usergold": \d+)", R"("usergold": 3000000000)",
     "data/userdata.json", 0, "usergold", "32-bit range"},
    {"a text where a number belongs", "data/plantdata.json", R"("typeKey": \d+)", R"("typeKey": "1")",
     "data/plantdata.json", 0, "typeKey", "expected an integer"},
    {"a misspelt member", "data/storefertilizer.json", R"("curtailTime")", R"("curtailtime")",
     "data/storefertilizer.json", 0, "curtailTime", "missing"},
    {"a member given twice", "data/boxAwardData.json", R"("num": 100,)", R"("num": 100, "num": 5,)",
     "data/boxAwardData.json", 0, "num", "appears twice"},
    {"a key used twice", "data/plantdata.json", R"("key": 2,)", R"("key": 1,)", "data/plantdata.json", 1, "key",
     "already used by entry 0"},
    {"a file that does not parse", "data/VIPLevelData.json", R"(\]\s*$)", "", "data/VIPLevelData.json", -1, "",
     "does not parse"},
    {"the wrong document shape", "data/storedata.json", R"(^\{ "chinese": )", "{ \"list\": ", "data/storedata.json", -1,
     "", "member \"chinese\""},
    {"a starting seed missing", "data/storedata.json", R"("key": 16,)", R"("key": 99,)", "data/storedata.json", -1,
     "key", "starting seed 16"},
    {"a true seed missing", "data/storedata.json", R"("key": 115,)", R"("key": 130,)", "data/storedata.json", -1, "key",
     "115"},
    {"a seed without a harvest row", "data/plantdata.json", R"("key": 7,)", R"("key": 107,)", "data/storedata.json", 6,
     "key", "has no row in data/plantdata.json"},
    {"growth hours out of order", "data/storedata.json", R"("toSeeding": 0\.025,)", R"("toSeeding": 0.5,)",
     "data/storedata.json", 1, "toPlant", "must rise"},
    {"a plot naming a bush that is not saved", "data/landdata.json", R"("landSeed": "2_1")", R"("landSeed": "2_9")",
     "data/landdata.json", 2, "landSeed", "is not in data/landseeddata.json"},
    {"a usable plot after a closed one", "data/landdata.json", R"("id": 12, "type": 0)", R"("id": 12, "type": 2)",
     "data/landdata.json", 12, "type", "can never be reached"},
    {"a plot without an upgrade row", "data/updateLandData.json", R"("key": 23,)", R"("key": 24,)",
     "data/landdata.json", 23, "id", "has no row in data/updateLandData.json"},
    {"a plot type without land benefits", "data/landBenefit.json", R"("id": 4,)", R"("id": 6,)",
     "data/landBenefit.json", -1, "id", "land type 4"},
    {"a bush of an unknown seed", "data/landseeddata.json", R"("picKey": 1,)", R"("picKey": 77,)",
     "data/landseeddata.json", 0, "picKey", "seed 77"},
    {"the box key is not a box key", "data/storefertilizer.json", R"("type": 3\})", R"("type": 1})",
     "data/storefertilizer.json", 8, "type", "box key"},
    {"a boiler upgrade with both stones", "data/boilerStyle.json", R"("ruby": 1, "sapphire": 0)",
     R"("ruby": 1, "sapphire": 1)", "data/boilerStyle.json", 1, "ruby", "exactly one kind of stone"},
    {"the first boiler locked", "data/boilerState.json", R"("boilerLevel": 1, "stirFriedState": 1)",
     R"("boilerLevel": 0, "stirFriedState": 0)", "data/boilerState.json", 0, "stirFriedState", "must be unlocked"},
    {"a recipe with two gold rows", "data/laboraryData.json", R"("materialKey": 5, "materialName": "[^"]*")",
     R"("materialKey": 0, "materialName": "金币")", "data/laboraryData.json", 3, "materialKey", "exactly one gold row"},
    {"a level package out of step", "data/bagLevelPackage.json", R"("levelKey": 10,)", R"("levelKey": 11,)",
     "data/bagLevelPackage.json", 1, "levelKey", "where 10 was expected"},
    {"a level package naming another fertilizer", "data/bagLevelPackage.json", R"("fertilizerName": "[^"]*")",
     R"("fertilizerName": "有机肥")", "data/bagLevelPackage.json", 0, "fertilizerName", "differs from the catalogue"},
    {"a VIP award of an unknown seed", "data/VIPAwardData.json", R"("awardKey3": 5,)", R"("awardKey3": 55,)",
     "data/VIPAwardData.json", 0, "awardKey3", "seed 55"},
    {"a box award of an unknown fertilizer", "data/boxAwardData.json", R"("awardKey": 2,)", R"("awardKey": 42,)",
     "data/boxAwardData.json", 1, "awardKey", "fertilizer 42"},
    {"a gap in the bee orders", "data/onLineAwardData.json", R"("order": 3,)", R"("order": 33,)",
     "data/onLineAwardData.json", 3, "order", "bee 4 of level 1 where 3 was expected"},
    {"an attendance day missing", "data/dailyAttendance.json", R"("key": 7,)", R"("key": 8,)",
     "data/dailyAttendance.json", -1, "key", "no entry for key 7"},
    {"a ranking that rises", "data/bagDayExamRanking.json", R"("totalScore": 30)", R"("totalScore": 3000)",
     "data/bagDayExamRanking.json", 9, "totalScore", "must not score more"},
    {"a level row missing", "data/leveldata.json", R"("level": 57,)", R"("level": 157,)", "data/leveldata.json", -1,
     "level", "no entry for key 57"},
    {"the player missing", "data/userdata.json", R"("userid": 1,)", R"("userid": 2,)", "data/userdata.json", -1,
     "userid", "no player with userid 1"},
    {"growth hours past a year", "data/storedata.json", R"("toPlant": 0\.05,)", R"("toPlant": 1e9,)",
     "data/storedata.json", 1, "toPlant", "is 1e+09, outside 0 to 8760 for growth hours"},
    {"a reduction of 1e308", "data/storefertilizer.json", R"("curtailTime": [0-9.]+)", R"("curtailTime": 1e308)",
     "data/storefertilizer.json", 0, "curtailTime", "outside 0 to 1000000 for a time reduction"},
    {"two billion leaves", "data/storedata.json", R"("teaNum": \d+)", R"("teaNum": 2000000000)", "data/storedata.json",
     0, "teaNum", "is 2000000000, outside 0 to 1000000 for a count"},
    {"a land ratio of 1e300", "data/landBenefit.json", R"("productRatio": [0-9.]+)", R"("productRatio": 1e300)",
     "data/landBenefit.json", 0, "productRatio", "outside 0 to 100 for a ratio"},
    {"a negative price", "data/plantdata.json", R"("sellPrice": \d+)", R"("sellPrice": -4)", "data/plantdata.json", 0,
     "sellPrice", "is -4, outside 0 to 100000000"},
    {"a tea name too long for its cell", "data/plantdata.json", R"("name": "[^"]*")",
     R"("name": "一二三四五六七八九十一二三四五六七八九十一二三")", "data/plantdata.json", 0, "name",
     "is 69 bytes, longer than the game reads (64)"},
    {"a byte-order mark, which the game cannot read", "data/VIPLevelData.json", R"(^\[)", "\xEF\xBB\xBF[",
     "data/VIPLevelData.json", -1, "", "does not parse"},
    {"a word without a widget", "pictures/wordUI/wordUI_1.ExportJson", R"("tag": 43,)", R"("tag": 143,)",
     "pictures/wordUI/wordUI_1.ExportJson", -1, "tag", "no text widget for word 43"},
    {"a word with an empty text", "pictures/wordUI/wordUI_1.ExportJson", R"("text": "小时")", R"("text": "")",
     "pictures/wordUI/wordUI_1.ExportJson", -1, "/root/children/2/text", "word 3 has no text"},
};

// Cases are named by their index in the table, so a row added in the middle renumbers the ones
// after it; the text printed by PrintTo tells which row failed.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenContent, ::testing::ValuesIn(kBreakages));

// The knowledge book pages by number: its own small files show the gaps.
TEST_F(ContentCopy, KnowledgeBookGapsAndEscapingCodesAreReported) {
    std::string summary = "[\n";
    // Builds 24 chapters with faults in three of them. Entries count from 0, so chapter k is entry
    // k - 1: the wrong key of chapter 24 is expected at entry 23, the code of chapter 2 at entry
    // 1.
    for (int k = 1; k <= 24; ++k) {
        int key = k == 24 ? 25 : k;  // chapter 24 is missing
        // The code becomes part of a file name under teaKnowledgeContent, so one with ".." in it
        // would lead out of that folder.
        std::string code = k == 2 ? "../../etc/passwd" : "c" + std::to_string(k);
        // The comma goes before each row but the first, as JSON allows none after the last. The
        // typeKey stays within 1 to 8: k = 7 gives 8 and k = 8 gives 1.
        summary += std::string(k > 1 ? ",\n" : "") + "{\"key\": " + std::to_string(key) + ", \"name\": \"第" +
                   std::to_string(k) + "章\", \"code\": \"" + code + "\", \"typeKey\": " + std::to_string(1 + k % 8) +
                   ", \"typeName\": \"茶史\"}";
    }
    writeText(root / "data/teaKnowledgeSummary.json", summary + "\n]\n");
    const std::string page = R"({"pageKey": %d, "content": "茶。"})";
    // Builds a page file from a list of keys, so {1, 2, 4} gives three pages with a gap before the
    // last. The %d is a plain marker replaced by regex, not a printf format.
    auto pages = [&](std::vector<int> keys) {
        std::string out = "[";
        for (size_t i = 0; i < keys.size(); ++i)
            out += (i ? ", " : "") + std::regex_replace(page, std::regex("%d"), std::to_string(keys[i]));
        return out + "]";
    };
    // Clears the pages copied by SetUp(), so that none of them can stand in for a page file left
    // out on purpose below.
    fs::remove_all(root / "data/teaKnowledgeContent");
    writeText(root / "data/teaKnowledgeContent/XU.json", pages({1}));
    // Chapter 2 has no usable file name and chapter 5 is the missing file. Chapter 24 does get its
    // c24.json, since only its key was changed and not its code.
    for (int k = 1; k <= 24; ++k)
        if (k != 2 && k != 5)
            writeText(root / ("data/teaKnowledgeContent/c" + std::to_string(k) + ".json"), pages({1, 2, 3}));
    // Overwrites the good c7.json from the loop, so it has to come after it. The third page, entry
    // 2, has key 4 where 3 should follow.
    writeText(root / "data/teaKnowledgeContent/c7.json", pages({1, 2, 4}));

    // Uses the full list instead of added(): has() looks for exact places, so other faults in the
    // list do no harm.
    const auto faults = checkContent(root.string());
    auto has = [&](const std::string& file, int entry, const std::string& member, const std::string& text) {
        return std::any_of(faults.begin(), faults.end(), [&](const ContentFault& f) {
            return f.file == file && f.entry == entry && f.member == member &&
                   f.message.find(text) != std::string::npos;
        });
    };
    const std::string s = "data/teaKnowledgeSummary.json";
    EXPECT_TRUE(has(s, 23, "key", "key 25 where 24 was expected")) << listed(faults);
    EXPECT_TRUE(has(s, 1, "code", "would leave data/teaKnowledgeContent/")) << listed(faults);
    EXPECT_TRUE(has(s, 4, "code", "data/teaKnowledgeContent/c5.json is missing")) << listed(faults);
    EXPECT_TRUE(has("data/teaKnowledgeContent/c7.json", 2, "pageKey", "key 4 where 3 was expected")) << listed(faults);
    // The escaping code must be reported against the summary that holds it, and never as a fault
    // of the file it points to.
    for (const auto& f : faults) EXPECT_EQ(f.file.find("passwd"), std::string::npos) << formatContentFault(f);
}

// Input that once crashed the check (a stack overflow, an uncaught exception)
// is reported as a fault of its file.
TEST_F(ContentCopy, HostileFilesAreFaultsNotCrashes) {
    // A million open brackets and no closing one: a parser that recurses for each level would run
    // out of stack.
    writeText(root / "data/plantdata.json", std::string(1000000, '['));
    // The file has to go first, as a folder cannot be created under a name that a file still
    // holds.
    fs::remove(root / "data/VIPLevelData.json");
    fs::create_directories(root / "data/VIPLevelData.json");
    // Valid JSON, an empty array padded to 3145730 bytes, so size is the one thing to complain
    // about.
    writeText(root / "data/boxAwardData.json", "[" + std::string(3 * 1024 * 1024, ' ') + "]");
    const auto faults = added();
    auto message = [&](const std::string& file) {
        for (const auto& f : faults)
            if (f.file == file && f.entry == -1) return f.message;
        return std::string("<none>");
    };
    EXPECT_NE(message("data/plantdata.json").find("nested too deeply"), std::string::npos) << listed(faults);
    EXPECT_EQ(message("data/VIPLevelData.json"), "is a folder, not a file");
    EXPECT_NE(message("data/boxAwardData.json").find("above the limit"), std::string::npos) << listed(faults);
}

TEST_F(ContentCopy, RunReturnsNonZeroAndPrintsEachFault) {
    edit("data/storedata.json", R"("toBud": 0\.01,)", R"("toBud": 2,)");
    ::testing::internal::CaptureStdout();
    int status = runContentCheck(root.string());
    // Ends the capture before the first expectation, so that a failure message goes to the real
    // output and not into the captured text.
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("data/storedata.json: entry 1: toBud: expected a real"), std::string::npos) << out;
    EXPECT_NE(out.find("content check: "), std::string::npos) << out;
}

// The art works from art/content-keys.md: its keys and names must be the catalogues'.
TEST(ContentKeysNote, ListsEveryKeyWithItsCatalogueName) {
    std::map<std::string, std::map<int, std::string>> note;  // section -> key -> name
    // The art folder lies beside the asset folder. If the note cannot be read, the map stays empty
    // and each section comparison below fails.
    std::istringstream lines(readText(kShipped.parent_path() / "art/content-keys.md"));
    std::string line, heading;
    while (std::getline(lines, line)) {
        // A match at position 0 is a prefix test. Deeper headings such as "### " do not match, so
        // their rows stay with the section above.
        if (line.rfind("## ", 0) == 0) heading = line.substr(3);
        std::smatch m;
        // Takes table rows whose first cell is a number, which passes over the header and the
        // dashed line. "| 12 | Name | x |" gives key 12 and "Name"; the lazy group leaves the
        // spaces before the bar out of the name. A key listed twice in a section keeps its last
        // name.
        if (std::regex_match(line, m, std::regex(R"(\|\s*(\d+)\s*\|\s*([^|]*?)\s*\|.*)")))
            note[heading][std::stoi(m[1])] = m[2];
    }
    // Reads key and name from each row and skips rows that lack either or hold another type. A key
    // in several rows keeps the name of the first, because emplace() does not overwrite. Names are
    // copied into std::string, so they outlive the local document.
    auto catalogue = [](const std::string& file, const char* key, const char* name) {
        rapidjson::Document doc;
        std::string text = readText(kShipped / file);
        doc.Parse(text.c_str());
        std::map<int, std::string> out;
        // Some catalogues are a plain array, others an object with the rows under "chinese".
        const rapidjson::Value* rows = doc.IsObject() && doc.HasMember("chinese") ? &doc["chinese"] : &doc;
        // A file that does not parse leaves the document null, which ends here as an empty map and
        // is caught by the emptiness check at the end.
        if (!rows->IsArray()) return out;
        for (const auto& e : rows->GetArray())
            if (e.IsObject() && e.HasMember(key) && e[key].IsInt() && e.HasMember(name) && e[name].IsString())
                out.emplace(e[key].GetInt(), e[name].GetString());
        return out;
    };
    // Matches by prefix, so a heading may carry more words after the name. If two headings share
    // the prefix, the first in sorted order wins, not the first in the note.
    auto section = [&](const std::string& prefix) {
        for (const auto& [title, rows] : note)
            if (title.rfind(prefix, 0) == 0) return rows;
        return std::map<int, std::string>{};
    };
    const std::pair<const char*, std::map<int, std::string>> expected[] = {
        {"Teas", catalogue("data/storedata.json", "key", "name")},
        {"Fertilizers", catalogue("data/storefertilizer.json", "key", "name")},
        {"Processing tools", catalogue("data/updateTools.json", "key", "name")},
        {"Boilers", catalogue("data/boilerStyle.json", "key", "name")},
        {"Laboratory products", catalogue("data/laboraryData.json", "productKey", "productName")}};
    for (const auto& [title, rows] : expected) {
        // Without this, an unreadable catalogue and an absent section would compare as equal empty
        // maps and pass.
        EXPECT_FALSE(rows.empty()) << title;
        // Map equality works both ways: a key missing from the note, one too many in it, or a
        // differing name each fail.
        EXPECT_EQ(section(title), rows) << title;
    }
}

}  // namespace

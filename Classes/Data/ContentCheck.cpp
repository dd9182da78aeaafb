/*
 * Checks the game's JSON data files under an asset root and collects faults, each naming a file,
 * an entry, a member and a message. Constant schemas describe how each file is laid out;
 * Checker::run first loads the listed files against them, which tests the entries' members, types
 * and ranges and indexes the rows by key. Then the check methods compare rows and tables with one
 * another through those indexes, so loading has to come first. A file that could not be loaded
 * keeps a null row pointer and empty indexes, and later checks skip it or loop over nothing.
 * runContentCheck prints the collected faults and turns them into an exit status.
 */
#include "Data/ContentCheck.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "Data/JsonValue.h"
#include "Data/StoreDetail.h"
#include "engine/FileUtils.h"

namespace {

// Streams the parts one after another into a single string, so cat("key ", 5, " missing") gives
// "key 5 missing". Doubles take the stream's default six significant digits: 0.1234567 comes out
// as 0.123457, which matters when a message shows a value close to a limit.
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// Int and Real are kept apart because checkEntry goes by how the number is written: 5 satisfies
// Int but not Real, and 5.0 satisfies Real but not Int.
enum class Kind { Int, Real, Text };
// Where load finds the entries: Array means the document itself is the entry array, Chinese means
// the document is an object whose member "chinese" holds it.
enum class Shape { Array, Chinese };

// One required member of an entry. There is no way to mark a member optional: checkEntry reports
// any that is absent, and it also reports members that have no rule, so adding a member to a data
// file means adding a rule here too.
struct MemberRule {
    const char* name;
    Kind kind;
    // Read for Text members alone; setting it on an Int or Real has no effect.
    bool nonEmpty = false;  // texts the player reads: an empty one is a fault
};

// Layout of one file. Tables keep a pointer to their schema, so a schema must outlive the Checker;
// the ones below are namespace-scope constants and do.
struct TableSchema {
    // Also the name under which the loaded table is stored and looked up again, so two schemas
    // loaded through the one-argument load must not share a path.
    const char* file;  // under the asset root
    Shape shape;
    const char* key;  // key member, "" when entries have none
    std::vector<MemberRule> members;
};

// Short names that keep the member lists below readable as tables.
constexpr Kind I = Kind::Int;
constexpr Kind R = Kind::Real;
constexpr Kind T = Kind::Text;

// --- file layouts ------------------------------------------------------------

const TableSchema kStore{"data/storedata.json",
                         Shape::Chinese,
                         "key",
                         {{"key", I},
                          {"level", I},
                          {"name", T, true},
                          {"seasonCount", I},
                          {"repeningTime1", R},
                          {"repeningTime2", R},
                          {"income", I},
                          {"empirical", I},
                          {"price", I},
                          {"toBud", R},
                          {"toSeeding", R},
                          {"toPlant", R},
                          {"teaNum", I},
                          {"stirFriedTime", R},
                          {"stirFriedNum", I},
                          {"instruction", T, true},
                          {"stirFriedPrice", I}}};
// Shares its keys with the store table: the plant with key 5 is the harvest of seed 5. checkSeeds
// enforces the pairing in both directions, so a row added here needs its partner there.
const TableSchema kPlant{"data/plantdata.json",
                         Shape::Array,
                         "key",
                         {{"key", I},
                          {"level", I},
                          {"name", T, true},
                          {"type", T, true},
                          {"typeKey", I},
                          {"needDiamond", I},
                          {"buyNum", I},
                          {"sellPrice", I},
                          {"instruction", T, true}}};
const TableSchema kLevel{"data/leveldata.json", Shape::Chinese, "level", {{"level", I}, {"ex", I}}};
const TableSchema kBenefit{
    "data/landBenefit.json",
    Shape::Array,
    "id",
    {{"id", I}, {"landName", T, true}, {"productRatio", R}, {"shortenTimeRatio", R}, {"experienceRatio", R}}};
// Keyed by plot id, so it starts at 0 rather than 1; checkLand looks up a row for each plot's id.
const TableSchema kUpgrade{"data/updateLandData.json",
                           Shape::Array,
                           "key",
                           {{"key", I},
                            {"landGold", I},
                            {"landLevelLimit", I},
                            {"RLandGold", I},
                            {"RLandLevelLimit", I},
                            {"BLandGold", I},
                            {"BLandLevelLimit", I},
                            {"GLandGold", I},
                            {"GLandLevelLimit", I}}};
const TableSchema kFertilizer{
    "data/storefertilizer.json",
    Shape::Chinese,
    "key",
    {{"key", I}, {"name", T, true}, {"curtailTime", R}, {"price", I}, {"instruction", T, true}, {"type", I}}};
const TableSchema kBoilerStyle{"data/boilerStyle.json",
                               Shape::Array,
                               "key",
                               {{"key", I},
                                {"name", T, true},
                                {"level", I},
                                {"updateRate", R},
                                {"num", I},
                                {"levelLimit", I},
                                {"quality", T, true},
                                {"needGold", I},
                                {"technologBook", I},
                                {"ruby", I},
                                {"sapphire", I},
                                {"updaeTools", T}}};
const TableSchema kBook{"data/technologyBook.json",
                        Shape::Array,
                        "key",
                        {{"key", I}, {"level", I}, {"name", T, true}, {"buyPrice", I}, {"instruction", T, true}}};
const TableSchema kTools{"data/updateTools.json",
                         Shape::Array,
                         "key",
                         {{"key", I},
                          {"name", T, true},
                          {"buyDiamond", I},
                          {"instruction", T, true},
                          {"shortenTime", R},
                          {"shortenRate", R}}};
const TableSchema kSummary{"data/teaKnowledgeSummary.json",
                           Shape::Array,
                           "key",
                           {{"key", I}, {"name", T, true}, {"code", T, true}, {"typeKey", I}, {"typeName", T, true}}};
// One layout for every chapter file; the file name is given when it is loaded.
const TableSchema kPage{"", Shape::Array, "pageKey", {{"pageKey", I}, {"content", T, true}}};
// A recipe is spread over several rows: key numbers the rows and productKey groups them.
// checkLaboratory needs the rows of a product to have neighbouring keys.
const TableSchema kLab{"data/laboraryData.json",
                       Shape::Array,
                       "key",
                       {{"key", I},
                        {"productKey", I},
                        {"productNum", I},
                        {"productName", T, true},
                        {"materialKey", I},
                        {"materialName", T, true},
                        {"materialLevel", I},
                        {"materialNum", I}}};
// The answer is a number from 1 to 4 here, while the practice questions in kExams store it as a
// letter.
const TableSchema kTrueExam{"data/trueExamData.json",
                            Shape::Array,
                            "key",
                            {{"key", I},
                             {"examContent", T, true},
                             {"A", T, true},
                             {"B", T, true},
                             {"C", T, true},
                             {"D", T, true},
                             {"answer", I}}};
const TableSchema kWordData{
    "data/ChineseWordData.json", Shape::Array, "key", {{"key", I}, {"content", T, true}, {"remarks", T}}};
const TableSchema kBees{"data/onLineAwardData.json",
                        Shape::Array,
                        "key",
                        {{"key", I}, {"level", I}, {"order", I}, {"gold", I}, {"upperLimite", I}}};
const TableSchema kBox{"data/boxAwardData.json",
                       Shape::Array,
                       "key",
                       {{"key", I}, {"name", T, true}, {"awardKey", I}, {"num", I}, {"boxKey", I}}};
const TableSchema kVipLevel{"data/VIPLevelData.json", Shape::Array, "key", {{"key", I}, {"VIPExp", I}}};
const TableSchema kVipAward{"data/VIPAwardData.json",
                            Shape::Array,
                            "key",
                            {{"key", I},
                             {"awardName1", T, true},
                             {"awardKey1", I},
                             {"awardNum1", I},
                             {"awardName2", T, true},
                             {"awardKey2", I},
                             {"awardNum2", I},
                             {"awardName3", T, true},
                             {"awardKey3", I},
                             {"awardNum3", I}}};
const TableSchema kVipPrivilege{"data/VIPPrivilegeData.json", Shape::Array, "key", {{"key", I}, {"content", T, true}}};
const TableSchema kAttendance{"data/dailyAttendance.json",
                              Shape::Array,
                              "key",
                              {{"key", I}, {"awardName", T, true}, {"awardNum", I}, {"awardType", I}}};
// The empty key name means no index is built, so these entries can be reached by position but not
// with has or at.
const TableSchema kAnnouncement{
    "data/announcementContent.json", Shape::Array, "", {{"content1", T, true}, {"content2", T, true}}};
const TableSchema kActivity{"data/activityData.json", Shape::Array, "key", {{"key", I}, {"name", T, true}}};

// landSeed may be empty because a plot without a bush has nothing to name; checkLand decides from
// landstate whether a bush key is needed.
const TableSchema kLand{"data/landdata.json",
                        Shape::Chinese,
                        "id",
                        {{"id", I}, {"type", I}, {"landstate", I}, {"landSeed", T}, {"landLv", I}, {"landGold", I}}};
const TableSchema kUser{"data/userdata.json",
                        Shape::Chinese,
                        "userid",
                        {{"userid", I},
                         {"userlevel", I},
                         {"userex", I},
                         {"usergold", I},
                         {"TongScore", I},
                         {"YinScore", I},
                         {"JinScore", I},
                         {"BaiJinScore", I},
                         {"userdiamond", I},
                         {"VIPExp", I}}};
// Shared by the two bag schemas below, which copy it while they are being built. It must stay
// above them, since objects in one source file are initialised from top to bottom.
const std::vector<MemberRule> kBagGoods{{"key", I},   {"name", T, true}, {"num", I},
                                        {"price", I}, {"level", I},      {"lock", I}};
const TableSchema kBagSeed{"data/bagseeddata.json", Shape::Array, "key", kBagGoods};
const TableSchema kBagPlant{"data/bagplantdata.json", Shape::Array, "key", kBagGoods};
// The key is a text such as "3_8", the plot index and the seed key, so these rows are indexed in
// byText and byKey stays empty for this table.
const TableSchema kLandSeed{"data/landseeddata.json",
                            Shape::Array,
                            "key",
                            {{"key", T, true},
                             {"name", T, true},
                             {"toBud", R},
                             {"toSeeding", R},
                             {"toPlant", R},
                             {"toPlantAgain", R},
                             {"seasonCount", I},
                             {"teaNum", I},
                             {"income", I},
                             {"experience", I},
                             {"growState", I},
                             {"nowSeason", I},
                             {"picKey", I},
                             {"timeChange", R},
                             {"status", I}}};
const TableSchema kBagFertilizer{
    "data/bagfertilizer.json",
    Shape::Array,
    "key",
    {{"key", I}, {"name", T, true}, {"curtailTime", R}, {"price", I}, {"num", I}, {"instruction", T}, {"type", I}}};
const TableSchema kExams{"data/exams.json",
                         Shape::Array,
                         "num",
                         {{"num", I},
                          {"content", T, true},
                          {"A", T, true},
                          {"B", T, true},
                          {"C", T, true},
                          {"D", T, true},
                          {"answer", T, true}}};
// Keyed by the grade's title, hence looked up in byText. Two of the qualification texts may be
// empty; the other texts may not.
const TableSchema kGrades{"data/teaexamintro.json",
                          Shape::Array,
                          "title",
                          {{"title", T, true},
                           {"level", I},
                           {"pre_exam_qualification", T, true},
                           {"exam_qualification", T},
                           {"access_qulification", T},
                           {"access_award", T, true},
                           {"shopTools", I},
                           {"passScore", I},
                           {"testName", T, true},
                           {"passCondition", T, true}}};
const TableSchema kBoilerState{"data/boilerState.json",
                               Shape::Array,
                               "key",
                               {{"key", I},
                                {"name", T, true},
                                {"boilerLevel", I},
                                {"stirFriedState", I},
                                {"stirFriedPlant", I},
                                {"startTime", R},
                                {"needTime", R},
                                {"stirFriedTeaNum", I}}};
const TableSchema kBagTea{"data/bagStirFriedProduction.json",
                          Shape::Array,
                          "key",
                          {{"key", I},
                           {"name", T, true},
                           {"level1", I},
                           {"level2", I},
                           {"level3", I},
                           {"level4", I},
                           {"level5", I},
                           {"isLock", I}}};
const TableSchema kBagBook{"data/bagTechnologyBook.json",
                           Shape::Array,
                           "key",
                           {{"key", I}, {"level", I}, {"name", T, true}, {"buyPrice", I}, {"num", I}}};
const TableSchema kBagTools{"data/bagUpdateTools.json",
                            Shape::Array,
                            "key",
                            {{"key", I}, {"name", T, true}, {"num", I}, {"sellPrice", I}, {"isLock", I}}};
const TableSchema kBagPackage{"data/bagLevelPackage.json",
                              Shape::Array,
                              "levelKey",
                              {{"levelKey", I},
                               {"fertilizerKey", I},
                               {"fertilizerName", T, true},
                               {"fertilizerNum", I},
                               {"goldNum", I},
                               {"expNum", I},
                               {"isReceive", I}}};
const TableSchema kBagLab{
    "data/bagLaboraryData.json",
    Shape::Array,
    "productKey",
    {{"productKey", I}, {"productName", T, true}, {"num", I}, {"exchangeNum", I}, {"productNum", I}}};
const TableSchema kBagActivity{
    "data/bagActivityData.json", Shape::Array, "key", {{"key", I}, {"name", T, true}, {"isLookOver", I}}};
const TableSchema kRanking{
    "data/bagDayExamRanking.json", Shape::Array, "key", {{"key", I}, {"name", T, true}, {"totalScore", I}}};
// Has no key: the file is expected to hold exactly one entry, which checkRewards reads at position
// 0.
const TableSchema kBagOnLine{
    "data/bagOnLine.json", Shape::Array, "", {{"honeycombLevel", I}, {"honeyNum", I}, {"order", I}, {"dayDate", I}}};
const TableSchema kBagTrueExam{"data/bagTrueExamData.json", Shape::Array, "key", {{"key", I}, {"trueExamState", I}}};

// Sane ranges of the numbers the game computes with, far beyond any real
// content but inside what its arithmetic survives: a time the clock can reach,
// a count and a price whose sums stay in 32 bits, a ratio that cannot push a
// product out of range. Any value outside is a fault.
struct RangeRule {
    // Ends the message, as in "is 9000, outside 0 to 8760 for growth hours".
    const char* what;
    // Both bounds are allowed values.
    double lo, hi;
    // Matched by name alone, whatever the file, so a rule for "num" holds in each table that has a
    // member of that name.
    std::vector<const char*> members;
};
// The first rule that lists a name is the one applied, so a name should stand in one rule only.
// These are wide outer limits: growth may take up to 365 * 24 = 8760 hours and frying up to 86400
// seconds, a day. The check methods add tighter rules, and a value such as a price of -5 is then
// reported by both.
const RangeRule kRanges[] = {
    {"growth hours", 0, 8760, {"toBud", "toSeeding", "toPlant", "toPlantAgain", "repeningTime1", "repeningTime2"}},
    {"a time reduction", 0, 1e6, {"curtailTime", "shortenTime"}},
    {"seconds of frying", 0, 86400, {"stirFriedTime", "needTime"}},
    {"a count", 0, 1e6, {"teaNum",      "stirFriedNum",  "seasonCount", "buyNum",          "num",
                         "awardNum",    "awardNum1",     "awardNum2",   "awardNum3",       "productNum",
                         "materialNum", "fertilizerNum", "upperLimite", "level1",          "level2",
                         "level3",      "level4",        "level5",      "stirFriedTeaNum", "exchangeNum",
                         "honeyNum",    "ruby",          "sapphire",    "technologBook"}},
    {"a price or reward", 0, 1e8, {"price",    "income",      "sellPrice",  "needDiamond", "buyPrice",  "buyDiamond",
                                   "needGold", "landGold",    "RLandGold",  "BLandGold",   "GLandGold", "gold",
                                   "goldNum",  "empirical",   "experience", "expNum",      "ex",        "VIPExp",
                                   "usergold", "userdiamond", "userex",     "totalScore"}},
    {"a ratio", 0, 100, {"productRatio", "shortenTimeRatio", "experienceRatio", "updateRate", "shortenRate"}},
};

// Returns the rule for a member name, or null when the member has no general range, as with
// "level". The string_view makes the comparison go by characters; comparing the two pointers would
// depend on whether equal literals share storage.
const RangeRule* rangeOf(const char* member) {
    for (const RangeRule& r : kRanges)
        for (const char* m : r.members)
            if (std::string_view(m) == member) return &r;
    return nullptr;
}

// Relative to the asset root, like the schema paths. This file has no schema because it is a
// widget tree, which checkWordTable walks by itself.
const char* const kWordLayout = "pictures/wordUI/wordUI_1.ExportJson";

// Keys and counts the game's own code relies on.
constexpr int kMaxLevel = 100;
// Plot ids run from 0 to 23, equal to their position in the file.
constexpr int kPlots = 24;
constexpr int kBoilerLevels = 7;
constexpr int kBoilers = 3;
// The first four are virtual seeds, below kFirstUnlistedSeed; 110 is the first of the true seeds.
constexpr int kStartingSeeds[] = {5, 8, 10, 16, 110};
constexpr int kStartingFertilizers[] = {1, 2, 3, 4, 5};
// Plot indexes. On each of them checkLand expects the bush "<plot>_1", for example "3_1" on plot
// 3.
constexpr int kDefaultBushPlots[] = {1, 2, 3, 4};
constexpr int kFirstTrueSeed = 110;
constexpr int kLastTrueSeed = 120;
constexpr int kFirstUnlistedSeed = 101;  // keys 101-109 get no shop cell
constexpr int kLastFryableKey = 109;     // the stir-fry list stops after this key
constexpr int kMinVirtualSeeds = 16;
constexpr int kBoxKeyFertilizer = 9;  // opens the award box
constexpr int kLandTypes = 6;         // 0 closed, 1 can be opened, 2-5 usable
constexpr int kPlantTypes = 6;
constexpr int kKnowledgeTabs = 8;
constexpr int kMinChapters = 24;
constexpr int kPracticeQuestions = 40;
// Questions are required by key from 1 to this number, while kMinFormalQuestions below is compared
// with the number of entries in the file. A file with keys 1 to 100 alone passes the first test
// and fails the second.
constexpr int kFormalQuestions = 100;
constexpr int kMinFormalQuestions = 120;
constexpr int kExtraTexts = 5;
constexpr int kVipLevels = 5;
constexpr int kAttendanceDays = 7;
constexpr int kActivities = 6;
constexpr int kBoxAwards = 4;
// Counts the gold row as well. Since a product needs exactly one gold row, at most three teas are
// left for a recipe.
constexpr int kLabMaterialRows = 4;
constexpr int kPackageStep = 5;
// Listed from the lowest to the highest grade; checkExams compares each one with the one before
// it, so the order matters.
const char* const kGradeTitles[] = {"Tong", "Yin", "Jin", "BaiJin"};
// The code of the knowledge book's opening text. It has no row in the summary table, so
// checkKnowledge adds it to the files by hand.
const char* const kPreface = "XU";

// The word numbers run from 1 to 70 with two gaps, 5-8 and 29-31, which leaves 63 numbers.
// checkWordTable uses this both to pick widgets and to list the missing ones, so a change here
// alters both.
bool isWordNumber(int n) { return n >= 1 && n <= 70 && !(n >= 5 && n <= 8) && !(n >= 29 && n <= 31); }

// Words a JSON value for a message. The integer tests go from narrow to wide: 7 stops at IsInt,
// 3000000000 at IsInt64, and a number above the signed 64-bit range at IsUint64. Testing for a
// real comes after them, so a whole number is not described as a real.
std::string describe(const rapidjson::Value& v) {
    if (v.IsNull()) return "null";
    if (v.IsBool()) return v.GetBool() ? "true" : "false";
    if (v.IsInt()) return cat("the integer ", v.GetInt());
    if (v.IsInt64()) return cat("the integer ", v.GetInt64());
    if (v.IsUint64()) return cat("the integer ", v.GetUint64());
    if (v.IsDouble()) return cat("the real ", v.GetDouble());
    // Takes the stored length instead of stopping at the first NUL, so a text with a NUL inside is
    // shown whole.
    if (v.IsString()) return cat("the text \"", std::string_view(v.GetString(), v.GetStringLength()), "\"");
    if (v.IsArray()) return "an array";
    return "an object";
}

// One parsed file and its entry array.
class Table {
public:
    std::string file;
    // Not owned; points to one of the constants above.
    const TableSchema* schema = nullptr;
    // Owns the memory that rows points into, so the two must be replaced together.
    std::unique_ptr<rapidjson::Document> doc;
    // Stays null until load has found an entry array of the expected shape. That makes it the mark
    // of a usable table, which ok reports.
    const rapidjson::Value* rows = nullptr;
    // An ordered map, so loops over it visit keys in rising order whatever the order in the file.
    // Checks that compare a row with the previous one, such as those on levels, VIP levels and
    // ranks, depend on this.
    std::map<int, size_t> byKey;           // int keys, first entry of a key
    std::map<std::string, size_t> byText;  // text keys, first entry of a key

    // True for an empty entry array as well; a check that needs rows must test the size or require
    // keys.
    bool ok() const { return rows != nullptr; }
    size_t size() const { return rows ? rows->Size() : 0; }

    // Returns null for an index past the end, a row that is not an object, or an absent member.
    // Later checks can therefore run over rows that checkEntry has already reported, without
    // testing their form again. When a name occurs twice in the row, the first value is taken.
    const rapidjson::Value* member(size_t i, const char* name) const {
        if (!rows || i >= rows->Size()) return nullptr;
        const rapidjson::Value& row = (*rows)[static_cast<rapidjson::SizeType>(i)];
        if (!row.IsObject()) return nullptr;
        auto it = row.FindMember(name);
        return it == row.MemberEnd() ? nullptr : &it->value;
    }
    // Reads 0 when the member is absent or is not a 32-bit integer. One mistake can thus bring two
    // faults: an entry without a price gets "missing" from checkEntry and "must be at least 1"
    // from checkSeeds.
    int integer(size_t i, const char* name) const {
        auto* v = member(i, name);
        return v && v->IsInt() ? v->GetInt() : 0;
    }
    // Accepts only numbers written as reals; a member written as 2 reads as 0.0 here, just as
    // checkEntry refuses it for a Real.
    double real(size_t i, const char* name) const {
        auto* v = member(i, name);
        return v && v->IsDouble() ? v->GetDouble() : 0.0;
    }
    // An absent member and an empty text both give an empty string.
    std::string text(size_t i, const char* name) const {
        auto* v = member(i, name);
        return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
    }
    bool has(int key) const { return byKey.count(key) != 0; }
    // Entry index of a key, or -1.
    int at(int key) const {
        // The index refers to the position in the file, so it can be passed on to integer, real
        // and text once it is known not to be negative.
        auto it = byKey.find(key);
        return it == byKey.end() ? -1 : static_cast<int>(it->second);
    }
};

// Holds the state of one checking pass. It is meant for a single run, because run hands its fault
// list over to the caller.
class Checker {
public:
    // Makes sure that a relative path can simply be appended: "assets" becomes "assets/". An empty
    // root is left alone, since a slash there would turn "data/x.json" into a path from the file
    // system's root; files are then looked up from the working directory.
    explicit Checker(std::string root) : root_(std::move(root)) {
        if (!root_.empty() && root_.back() != '/') root_ += '/';
    }

    std::vector<ContentFault> run();

private:
    std::string root_;
    // In the order of discovery: faults from loading come first, then those of the checks in the
    // order run calls them.
    std::vector<ContentFault> faults_;
    // A std::map keeps references to its elements valid while others are inserted. checkKnowledge
    // relies on this, as it holds the summary table while it loads chapter files into the same
    // map.
    std::map<std::string, Table> tables_;

    // An entry of -1 stands for the file as a whole; other entries are zero-based positions in the
    // entry array.
    void fault(const std::string& file, int entry, std::string member, std::string message) {
        faults_.push_back({file, entry, std::move(member), std::move(message)});
    }
    void fault(const Table& t, size_t entry, std::string member, std::string message) {
        fault(t.file, static_cast<int>(entry), std::move(member), std::move(message));
    }

    bool readFile(const std::string& file, std::string& out);
    std::unique_ptr<rapidjson::Document> parse(const std::string& file);
    // For schemas that carry their own path. kPage has an empty one, so chapter files go through
    // the overload below with the path passed in.
    Table& load(const TableSchema& schema) { return load(schema.file, schema); }
    Table& load(const std::string& file, const TableSchema& schema);
    void checkEntry(Table& t, size_t i);
    // A template so that the message shows the value in the type it was read in. An int of
    // 100000001 is printed in full, while the same number as a double would be shortened to 1e+08.
    template <class N>
    void checkRange(const Table& t, size_t i, const char* member, N v) {
        // Null for members without a general range; nothing is reported for them.
        const RangeRule* r = rangeOf(member);
        const double d = static_cast<double>(v);
        // Asking for "not inside" instead of "below or above" also catches a NaN, which fails
        // every comparison. In the message the bounds are cast to whole numbers so that 1e6 reads
        // 1000000 and not 1e+06.
        if (r && !(d >= r->lo && d <= r->hi))
            fault(t, i, member,
                  cat("is ", v, ", outside ", static_cast<long long>(r->lo), " to ", static_cast<long long>(r->hi),
                      " for ", r->what));
    }

    // Rows keyed first..last must all be there (a gap breaks paging by number).
    void requireKeys(const Table& t, int first, int last, const char* why);
    void requireConsecutive(const Table& t, const char* why);

    void checkSeeds();
    void checkLevels();
    void checkLand();
    void checkFertilizers();
    void checkBoilers();
    void checkLaboratory();
    void checkKnowledge();
    void checkExams();
    void checkRewards();
    void checkPlayerAndBags();
    void checkWordTable();

    // Throws std::out_of_range if the schema's file has not been loaded, so a new schema must be
    // added to the list in run before a check may ask for it. A file that failed to parse is still
    // found, because load creates its table first.
    Table& get(const TableSchema& schema) { return tables_.at(schema.file); }
};

// Reads a file into out, up to data::kMaxFileBytes. On failure it records one fault for the whole
// file and returns false, so callers stop quietly without reporting again.
bool Checker::readFile(const std::string& file, std::string& out) {
    std::string why;
    bool missing = false;
    if (engine::FileUtils::readWholeFile(root_ + file, data::kMaxFileBytes, out, why, &missing)) return true;
    fault(file, -1, "", missing ? std::string("missing or unreadable") : why);
    return false;
}

// Returns the parsed document, or null after the reason has been recorded as a fault. Both parser
// errors give the byte offset, which helps to find the spot in a long file.
std::unique_ptr<rapidjson::Document> Checker::parse(const std::string& file) {
    std::string text;
    if (!readFile(file, text)) return nullptr;
    // The game's own parser decides what parses (a byte-order mark does not,
    // nor nesting past its depth limit), so the check passes only what the game reads.
    data::JsonParseResult game = data::parseJson(text, data::JsonDialect::Reader);
    if (!game.ok) {
        fault(file, -1, "", cat("does not parse: ", game.error, " (byte ", game.offset, ")"));
        return nullptr;
    }
    // The first parse only answers whether the game accepts the text. The checks below need a
    // RapidJSON tree, so the same text is parsed a second time into one.
    auto doc = std::make_unique<rapidjson::Document>();
    // The iterative flag makes RapidJSON keep its parsing state on its own stack instead of
    // recursing, so nesting does not use up the call stack.
    doc->Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc->HasParseError()) {
        fault(file, -1, "",
              cat("does not parse: ", rapidjson::GetParseError_En(doc->GetParseError()), " (byte ",
                  doc->GetErrorOffset(), ")"));
        return nullptr;
    }
    return doc;
}

// Reads one file, finds its entry array and checks each entry. The table is returned in every
// case; callers that need rows look at ok. The indexes are added to and not cleared, so a file
// should be loaded once per Checker.
Table& Checker::load(const std::string& file, const TableSchema& schema) {
    // Creates the table before anything can fail, so that get finds it later even when the file is
    // missing or malformed.
    Table& t = tables_[file];
    t.file = file;
    t.schema = &schema;
    t.doc = parse(file);
    if (!t.doc) return t;
    if (schema.shape == Shape::Array) {
        if (!t.doc->IsArray()) {
            fault(file, -1, "", "expected the document to be the entry array");
            return t;
        }
        t.rows = t.doc.get();
    } else {
        auto it = t.doc->IsObject() ? t.doc->FindMember("chinese") : t.doc->MemberEnd();
        if (!t.doc->IsObject() || it == t.doc->MemberEnd() || !it->value.IsArray()) {
            fault(file, -1, "", "expected an object whose member \"chinese\" is the entry array");
            return t;
        }
        t.rows = &it->value;
    }
    // Has to follow the assignment of rows: size reads through it, and so does checkEntry.
    for (size_t i = 0; i < t.size(); ++i) checkEntry(t, i);
    return t;
}

// Checks one entry against its schema and then indexes it by key. Faults do not stop it, so an
// entry with three wrong members yields three faults in one pass; only an entry that is not an
// object ends it early.
void Checker::checkEntry(Table& t, size_t i) {
    const rapidjson::Value& e = (*t.rows)[static_cast<rapidjson::SizeType>(i)];
    if (!e.IsObject()) {
        fault(t, i, "", cat("expected an object, found ", describe(e)));
        return;
    }
    // JSON text may repeat a name within an object, and lookups by name would then see just the
    // first value. Collecting the names makes the repetition visible.
    std::set<std::string> seen;
    for (auto m = e.MemberBegin(); m != e.MemberEnd(); ++m) {
        std::string name(m->name.GetString(), m->name.GetStringLength());
        if (!seen.insert(name).second) fault(t, i, name, "appears twice in the entry");
        // A misspelt name shows up twice in the report: here as an unknown member, and in the loop
        // below as the missing one.
        bool known = std::any_of(t.schema->members.begin(), t.schema->members.end(),
                                 [&](const MemberRule& s) { return name == s.name; });
        if (!known) fault(t, i, name, "is not a member of this file's entries");
    }
    for (const MemberRule& s : t.schema->members) {
        auto it = e.FindMember(s.name);
        if (it == e.MemberEnd()) {
            fault(t, i, s.name, "missing");
            continue;
        }
        const rapidjson::Value& v = it->value;
        switch (s.kind) {
            case Kind::Int:
                if (v.IsInt()) {
                    checkRange(t, i, s.name, v.GetInt());
                    break;
                }
                // Tells apart the ways of missing an int: 3000000000 is whole but too large, 5.0
                // has the right value but the wrong form, and anything else is not a usable
                // number.
                if (v.IsInt64() || v.IsUint64())
                    fault(t, i, s.name, cat("expected an integer in the 32-bit range, found ", describe(v)));
                else if (v.IsDouble())
                    fault(t, i, s.name,
                          cat("expected an integer written without a decimal point, found ", describe(v)));
                else
                    fault(t, i, s.name, cat("expected an integer, found ", describe(v)));
                break;
            case Kind::Real:
                if (v.IsDouble()) {
                    checkRange(t, i, s.name, v.GetDouble());
                    break;
                }
                // Reached by whole numbers, since IsDouble is false for 2. The message asks for
                // the decimal point, so the entry has to say 2.0.
                if (v.IsNumber())
                    fault(t, i, s.name, cat("expected a real written with a decimal point, found ", describe(v)));
                else
                    fault(t, i, s.name, cat("expected a real, found ", describe(v)));
                break;
            case Kind::Text:
                // Lengths are counted in bytes, not characters, so a Chinese text in UTF-8 reaches
                // the limit at about a third as many characters as an English one.
                if (!v.IsString())
                    fault(t, i, s.name, cat("expected a text, found ", describe(v)));
                else if (s.nonEmpty && v.GetStringLength() == 0)
                    fault(t, i, s.name, "is empty");
                else if (v.GetStringLength() > data::maxTextBytes(s.name))
                    fault(t, i, s.name,
                          cat("is ", v.GetStringLength(), " bytes, longer than the game reads (",
                              data::maxTextBytes(s.name), ")"));
                break;
        }
    }
    // A schema without a key ends here; its rows are reachable by position only.
    if (*t.schema->key == '\0') return;
    const char* key = t.schema->key;
    auto it = e.FindMember(key);
    if (it == e.MemberEnd()) return;
    // The index is chosen by the value found, not by the kind the schema asks for. A row without
    // any key has been reported above and is left out of the index.
    if (it->value.IsInt()) {
        // emplace does not replace an existing key, so the first row keeps it and the message can
        // name that row. The later duplicate stays out of checks that loop over byKey.
        if (!t.byKey.emplace(it->value.GetInt(), i).second)
            fault(t, i, key, cat("key ", it->value.GetInt(), " already used by entry ", t.byKey[it->value.GetInt()]));
    } else if (it->value.IsString()) {
        std::string k(it->value.GetString(), it->value.GetStringLength());
        if (!t.byText.emplace(k, i).second)
            fault(t, i, key, cat("key \"", k, "\" already used by entry ", t.byText[k]));
    }
}

// Reports all gaps of a key range in one fault for the file. An unloaded table returns at once, as
// its own fault explains the missing rows. Keys outside the range are not looked at; callers that
// forbid them test for it themselves.
void Checker::requireKeys(const Table& t, int first, int last, const char* why) {
    if (!t.ok()) return;
    std::vector<int> missing;
    for (int k = first; k <= last; ++k)
        if (!t.has(k)) missing.push_back(k);
    if (missing.empty()) return;
    std::ostringstream list;
    // At most twelve keys are written out. With 15 missing, the first 12 appear, followed by ",
    // ... (15 in all)".
    for (size_t n = 0; n < missing.size() && n < 12; ++n) list << (n ? ", " : "") << missing[n];
    if (missing.size() > 12) list << ", ... (" << missing.size() << " in all)";
    fault(t.file, -1, t.schema->key, cat("no entry for key ", list.str(), ": ", why));
}

// Requires the int keys to run 1, 2, 3 and so on without a gap. Keys 1, 2, 4 give "key 4 where 3
// was expected". It stops at the first break, because each later key would be out of step too. An
// empty table passes, so callers that need rows test for that separately.
void Checker::requireConsecutive(const Table& t, const char* why) {
    if (!t.ok()) return;
    int expected = 1;
    for (const auto& [key, index] : t.byKey) {
        if (key != expected) {
            fault(t, index, t.schema->key, cat("key ", key, " where ", expected, " was expected: ", why));
            return;
        }
        ++expected;
    }
}

// --- seeds, plants, books ------------------------------------------------------

void Checker::checkSeeds() {
    // Seeds, plants and books are three tables over the same keys. Each pair is compared in both
    // directions, because a row absent from one table can only be noticed while walking the other.
    Table& store = get(kStore);
    Table& plant = get(kPlant);
    Table& book = get(kBook);
    if (store.ok()) {
        int virtualSeeds = 0;
        for (const auto& [key, i] : store.byKey) {
            if (key < kFirstUnlistedSeed) ++virtualSeeds;
            // Shop keys fall into two ranges, virtual seeds below 101 and true seeds 110 to 120. A
            // key between or above them belongs to neither.
            if (key >= kFirstUnlistedSeed && key < kFirstTrueSeed)
                fault(store, i, "key",
                      cat("key ", key, " gets no shop cell (virtual seeds are below ", kFirstUnlistedSeed,
                          ", true seeds ", kFirstTrueSeed, "-", kLastTrueSeed, ")"));
            if (key > kLastTrueSeed)
                fault(store, i, "key", cat("key ", key, " gets no shop cell (true seeds end at ", kLastTrueSeed, ")"));
            int level = store.integer(i, "level");
            if (level < 1 || level > kMaxLevel)
                fault(store, i, "level", cat("level ", level, " is outside 1-", kMaxLevel));
            for (const char* m : {"price", "income", "teaNum", "seasonCount"})
                if (store.integer(i, m) < 1) fault(store, i, m, "must be at least 1");
            if (store.integer(i, "empirical") < 0) fault(store, i, "empirical", "must not be negative");
            double bud = store.real(i, "toBud"), seeding = store.real(i, "toSeeding"), ripe = store.real(i, "toPlant");
            // The stages must rise strictly: 1.0, 3.0, 5.0 passes and 1.0, 1.0, 5.0 does not. A
            // member that could not be read counts as 0.0 and also fails, so the message may show
            // a 0 where the file has something of the wrong type.
            if (!(bud > 0 && bud < seeding && seeding < ripe))
                fault(store, i, "toPlant",
                      cat("growth hours must rise, 0 < toBud < toSeeding < toPlant; found ", bud, ", ", seeding, ", ",
                          ripe));
            if (store.real(i, "repeningTime1") <= 0) fault(store, i, "repeningTime1", "must be above 0");
            // Keys above 109 are not in the stir-fry list, so their frying time and amount may be
            // 0.
            if (key <= kLastFryableKey) {
                if (store.real(i, "stirFriedTime") <= 0) fault(store, i, "stirFriedTime", "must be above 0");
                if (store.integer(i, "stirFriedNum") < 1) fault(store, i, "stirFriedNum", "must be at least 1");
            }
            if (plant.ok() && !plant.has(key))
                fault(store, i, "key", cat("seed ", key, " has no row in ", plant.file, " (its harvest)"));
        }
        if (virtualSeeds < kMinVirtualSeeds)
            fault(store.file, -1, "key",
                  cat("only ", virtualSeeds, " virtual seeds (keys below ", kFirstUnlistedSeed,
                      "); the shop needs at least ", kMinVirtualSeeds));
        // Key 110 belongs both to this range and to the starting seeds, so its absence is reported
        // twice, once for each reason.
        requireKeys(store, kFirstTrueSeed, kLastTrueSeed, "the shop's true-seed tab lists every one");
        for (int key : kStartingSeeds)
            if (!store.has(key)) fault(store.file, -1, "key", cat("starting seed ", key, " is missing"));
    }
    if (plant.ok()) {
        // Collects the type keys seen on fryable plants. A type that occurs on plants above key
        // 109 alone is not added, because those plants would not fill a stir-fry tab.
        std::set<int> types;
        for (const auto& [key, i] : plant.byKey) {
            if (store.ok() && !store.has(key))
                fault(plant, i, "key", cat("plant ", key, " has no seed in ", store.file));
            int type = plant.integer(i, "typeKey");
            if (type < 1 || type > kPlantTypes)
                fault(plant, i, "typeKey", cat("type key ", type, " is outside 1-", kPlantTypes));
            else if (key <= kLastFryableKey)
                types.insert(type);
            if (plant.integer(i, "buyNum") < 1) fault(plant, i, "buyNum", "a pack must hold at least 1 leaf");
            if (plant.integer(i, "sellPrice") < 0) fault(plant, i, "sellPrice", "must not be negative");
            // A negative index means that the seed is absent, which has been reported above, or
            // that the store was not loaded. The levels are compared only when both rows exist.
            int s = store.at(key);
            if (s >= 0 && store.integer(static_cast<size_t>(s), "level") != plant.integer(i, "level"))
                fault(plant, i, "level",
                      cat("level ", plant.integer(i, "level"), " differs from the seed's ",
                          store.integer(static_cast<size_t>(s), "level")));
            if (key <= kLastFryableKey && book.ok() && !book.has(key))
                fault(plant, i, "key", cat("tea ", key, " can be fried but has no technology book"));
        }
        for (int type = 1; type <= kPlantTypes; ++type)
            if (!types.count(type))
                fault(plant.file, -1, "typeKey",
                      cat("no plant up to key ", kLastFryableKey, " has type key ", type,
                          ", so its stir-fry tab is empty"));
    }
    if (book.ok()) {
        for (const auto& [key, i] : book.byKey) {
            // The reverse of the test above: there each fryable tea needs a book, here each book
            // needs a fryable tea.
            if (key > kLastFryableKey || (plant.ok() && !plant.has(key)))
                fault(book, i, "key",
                      cat("book ", key, " names no fryable tea (plant keys up to ", kLastFryableKey, ")"));
            if (book.integer(i, "buyPrice") < 1) fault(book, i, "buyPrice", "must be at least 1");
        }
    }
}

// Requires a row for each level from 1 to 100 and that the experience figures do not fall from one
// level to the next; equal neighbours are allowed.
void Checker::checkLevels() {
    Table& level = get(kLevel);
    requireKeys(level, 1, kMaxLevel, "the player panel reads one row per level");
    int previous = 0;
    for (const auto& [key, i] : level.byKey) {
        int ex = level.integer(i, "ex");
        if (ex < 1)
            fault(level, i, "ex", "must be at least 1");
        else if (ex < previous)
            fault(level, i, "ex", cat("falls from ", previous, " to ", ex));
        // Taken from the row just read even when it was faulty, so a single dip is reported once:
        // 100, 50, 60 gives a fault at 50 and none at 60.
        previous = ex;
    }
}

// --- plots -----------------------------------------------------------------------

void Checker::checkLand() {
    // The expected order of plots is the usable ones (types 2-5), then at most one that can be
    // opened (1), then the closed ones (0). Plots and bushes also refer to each other, the plot by
    // landSeed and the bush through the plot index in its key.
    Table& land = get(kLand);
    Table& benefit = get(kBenefit);
    Table& upgrade = get(kUpgrade);
    Table& bushes = get(kLandSeed);
    Table& store = get(kStore);

    // Types 0 and 1 are not usable yet, so only 2 to 5 need a benefit row.
    for (int type = 2; type < kLandTypes; ++type)
        if (benefit.ok() && !benefit.has(type))
            fault(benefit.file, -1, "id", cat("no benefit row for land type ", type));
    for (const auto& [id, i] : benefit.byKey) {
        for (const char* m : {"productRatio", "shortenTimeRatio", "experienceRatio"})
            if (benefit.real(i, m) <= 0) fault(benefit, i, m, "must be above 0");
    }

    if (land.ok()) {
        if (land.size() != kPlots)
            fault(land.file, -1, "", cat("holds ", land.size(), " plots; the land layer has ", kPlots));
        // sawClosing turns true at the first plot of type 0 or 1 and stays so; sawFree records a
        // usable plot without a bush. lastLv and lastGold hold the figures of the previous plot
        // that is still to be opened.
        bool sawClosing = false, sawFree = false;
        int openable = 0, lastLv = 0, lastGold = 0;
        std::set<std::string> planted;
        // Walks by position and not through byKey, since the order in the file is itself being
        // checked and a row with a doubled id must be seen too.
        for (size_t i = 0; i < land.size(); ++i) {
            int id = land.integer(i, "id"), type = land.integer(i, "type"), state = land.integer(i, "landstate");
            std::string seed = land.text(i, "landSeed");
            if (id != static_cast<int>(i)) fault(land, i, "id", cat("plot ", i, " must have id ", i, ", found ", id));
            if (type < 0 || type >= kLandTypes) fault(land, i, "type", cat("land type ", type, " is outside 0-5"));
            if (type >= 2 && sawClosing)
                fault(land, i, "type", "a usable plot after a closed or openable one can never be reached");
            if (type == 1 && ++openable > 1)
                fault(land, i, "type", "more than one plot can be opened at once; each opening offers the next");
            if (type == 1 && sawClosing) fault(land, i, "type", "an openable plot after a closed one is never hit");
            // Set after the order tests on this plot. Set earlier, the first openable plot would
            // count as standing behind itself.
            if (type <= 1) sawClosing = true;
            // Plots still to be opened must not get cheaper or need a lower level as the index
            // grows. Usable plots are left out, as is plot 0, which has to be usable anyway.
            if (type <= 1 && i > 0) {
                int lv = land.integer(i, "landLv"), gold = land.integer(i, "landGold");
                if (lv < lastLv) fault(land, i, "landLv", cat("needed level falls from ", lastLv, " to ", lv));
                if (gold < lastGold) fault(land, i, "landGold", cat("price falls from ", lastGold, " to ", gold));
                lastLv = lv;
                lastGold = gold;
            }
            if (land.integer(i, "landLv") < 0 || land.integer(i, "landLv") > kMaxLevel)
                fault(land, i, "landLv", "outside 0-100");
            if (land.integer(i, "landGold") < 0) fault(land, i, "landGold", "must not be negative");
            if (state != 0 && state != 1) fault(land, i, "landstate", cat("plot state ", state, " is neither 0 nor 1"));
            // Both an empty text and the word "null" count as naming no bush.
            bool hasSeed = !seed.empty() && seed != "null";
            if (state == 1) {
                if (type < 2) fault(land, i, "landstate", "only a usable plot (type 2-5) can be planted");
                std::string prefix = cat(i, "_");
                // rfind with position 0 tests only the start of the text. The underscore in the
                // prefix keeps plots apart: plot 1 looks for "1_" and so does not accept "12_1".
                if (seed.rfind(prefix, 0) != 0)
                    fault(land, i, "landSeed", cat("bush key \"", seed, "\" must start with \"", prefix, "\""));
                else if (bushes.ok() && !bushes.byText.count(seed))
                    fault(land, i, "landSeed", cat("bush \"", seed, "\" is not in ", bushes.file));
                // Added even if the key was faulted, so the same mistake is not reported again
                // below as a bush standing on no plot.
                planted.insert(seed);
            } else if (state == 0) {
                if (hasSeed) fault(land, i, "landSeed", "an empty plot names a bush");
                if (type >= 2) sawFree = true;
            }
            if (upgrade.ok() && !upgrade.has(id))
                fault(land, i, "id", cat("plot ", id, " has no row in ", upgrade.file));
        }
        if (!sawFree) fault(land.file, -1, "", "no usable empty plot: nothing can be planted at the start");
        if (land.size() > 0 && land.integer(0, "type") < 2) fault(land, 0, "type", "the first plot must be usable");
        // Checks both ends of a default bush: its row must exist among the bushes, and its plot
        // must name it. The bound on the plot index avoids a second complaint when the land file
        // is too short.
        for (int plot : kDefaultBushPlots) {
            std::string key = cat(plot, "_1");
            if (bushes.ok() && !bushes.byText.count(key))
                fault(bushes.file, -1, "key", cat("default bush \"", key, "\" is missing; the land layer starts it"));
            if (plot < static_cast<int>(land.size()) && land.text(static_cast<size_t>(plot), "landSeed") != key)
                fault(land, static_cast<size_t>(plot), "landSeed",
                      cat("the default bush \"", key, "\" stands on this plot"));
        }
        // Done only when the land table was loaded; otherwise planted would be empty and each bush
        // would be reported.
        for (const auto& [key, i] : bushes.byText)
            if (!planted.count(key)) fault(bushes, i, "key", cat("bush \"", key, "\" stands on no planted plot"));
    }
    if (upgrade.ok() && !upgrade.has(0))
        fault(upgrade.file, -1, "key", "no row for key 0, shown when an upgrade has no candidate plot");
    for (const auto& [key, i] : upgrade.byKey) {
        for (const char* m : {"landLevelLimit", "RLandLevelLimit", "BLandLevelLimit", "GLandLevelLimit"}) {
            int lv = upgrade.integer(i, m);
            if (lv < 0 || lv > kMaxLevel) fault(upgrade, i, m, cat("level ", lv, " is outside 0-", kMaxLevel));
        }
        for (const char* m : {"landGold", "RLandGold", "BLandGold", "GLandGold"})
            if (upgrade.integer(i, m) < 0) fault(upgrade, i, m, "must not be negative");
    }

    for (const auto& [key, i] : bushes.byText) {
        int pic = bushes.integer(i, "picKey");
        if (store.ok() && !store.has(pic)) fault(bushes, i, "picKey", cat("seed ", pic, " is not in ", store.file));
        // Splits at the first underscore, so "3_8" gives seed key "8", which must equal picKey
        // written out as text. "3_08" is therefore refused although it names the same number.
        auto sep = key.find('_');
        if (sep == std::string::npos || key.substr(sep + 1) != std::to_string(pic))
            fault(bushes, i, "key", cat("key \"", key, "\" must be the plot index, \"_\" and the seed key ", pic));
        double bud = bushes.real(i, "toBud"), seeding = bushes.real(i, "toSeeding"), ripe = bushes.real(i, "toPlant");
        if (!(bud > 0 && bud < seeding && seeding < ripe))
            fault(bushes, i, "toPlant", "growth hours must rise, 0 < toBud < toSeeding < toPlant");
        if (bushes.integer(i, "teaNum") < 1) fault(bushes, i, "teaNum", "a harvest must yield at least 1 leaf");
        int grow = bushes.integer(i, "growState");
        if (grow < 0 || grow > 4) fault(bushes, i, "growState", cat("stage ", grow, " is outside 0-4"));
        int status = bushes.integer(i, "status");
        if (status < -1 || status > 5) fault(bushes, i, "status", cat("bubble ", status, " is outside -1 to 5"));
    }
}

// --- fertilizers and tools ---------------------------------------------------------

void Checker::checkFertilizers() {
    Table& fert = get(kFertilizer);
    if (!fert.ok()) return;
    bool experience = false;
    for (const auto& [key, i] : fert.byKey) {
        int type = fert.integer(i, "type");
        if (type < 1 || type > 3)
            fault(fert, i, "type", cat("type ", type, " is none of 1 (growth), 2 (experience), 3 (box key)"));
        // Remembered for the whole table, because at least one item of this type must exist but no
        // particular key is asked for.
        if (type == 2) experience = true;
        if (fert.real(i, "curtailTime") <= 0) fault(fert, i, "curtailTime", "must be above 0");
        if (fert.integer(i, "price") < 1) fault(fert, i, "price", "must be at least 1 diamond");
    }
    for (int key : kStartingFertilizers) {
        // Tests presence before type, so a missing starting fertilizer yields one fault and not a
        // second about its type.
        int i = fert.at(key);
        if (i < 0)
            fault(fert.file, -1, "key", cat("starting fertilizer ", key, " is missing"));
        else if (fert.integer(static_cast<size_t>(i), "type") != 1)
            fault(fert, static_cast<size_t>(i), "type", "a starting fertilizer must be a growth fertilizer (1)");
    }
    int box = fert.at(kBoxKeyFertilizer);
    if (box < 0)
        fault(fert.file, -1, "key", cat("the box key ", kBoxKeyFertilizer, " is missing"));
    else if (fert.integer(static_cast<size_t>(box), "type") != 3)
        fault(fert, static_cast<size_t>(box), "type", "the box key must have type 3");
    if (!experience) fault(fert.file, -1, "type", "no experience item (type 2)");
}

// Checks boiler levels, the three boilers of a new game and the workshop tools. The style table is
// keyed by level and the state table by boiler number, so a boiler refers to its style through
// boilerLevel.
void Checker::checkBoilers() {
    Table& style = get(kBoilerStyle);
    Table& state = get(kBoilerState);
    Table& tools = get(kTools);
    Table& plant = get(kPlant);
    requireKeys(style, 1, kBoilerLevels, "a boiler has levels 1-7");
    for (const auto& [key, i] : style.byKey) {
        if (key < 1 || key > kBoilerLevels)
            fault(style, i, "key", cat("boiler level ", key, " is outside 1-", kBoilerLevels));
        if (style.integer(i, "level") != key) fault(style, i, "level", "must equal the key");
        double rate = style.real(i, "updateRate");
        if (rate < 0 || rate > 1) fault(style, i, "updateRate", cat("chance ", rate, " is outside 0-1"));
        if (style.integer(i, "num") < 1) fault(style, i, "num", "a boiler must fry at least 1 unit");
        // This is a tea key and not a player level. Without the plant table only the upper bound
        // can be tested.
        int limit = style.integer(i, "levelLimit");
        if (limit > kLastFryableKey || (plant.ok() && !plant.has(limit)))
            fault(style, i, "levelLimit", cat("tea key ", limit, " is not a fryable tea"));
        int ruby = style.integer(i, "ruby"), sapphire = style.integer(i, "sapphire");
        if (ruby < 0 || sapphire < 0) fault(style, i, "ruby", "stone counts must not be negative");
        // The two conditions are equal when both stones are asked for or neither is. Ruby 2 with
        // sapphire 0 passes; 0 with 0, or 1 with 1, is a fault. Level 1 is exempt, since no
        // upgrade leads to it.
        if (key >= 2 && (ruby > 0) == (sapphire > 0))
            fault(style, i, "ruby", "an upgrade uses exactly one kind of stone (ruby or sapphire)");
        if (style.integer(i, "needGold") < 0) fault(style, i, "needGold", "must not be negative");
        if (style.integer(i, "technologBook") < 0) fault(style, i, "technologBook", "must not be negative");
    }
    requireKeys(state, 1, kBoilers, "the workshop shows three boilers");
    for (const auto& [key, i] : state.byKey) {
        if (key < 1 || key > kBoilers) fault(state, i, "key", cat("boiler ", key, " is outside 1-", kBoilers));
        int level = state.integer(i, "boilerLevel"), s = state.integer(i, "stirFriedState");
        if (s < 0 || s > 3) fault(state, i, "stirFriedState", cat("state ", s, " is outside 0-3"));
        // State 0 is locked and goes with level 0; each other state needs a level that has a style
        // row.
        if (s == 0 && level != 0) fault(state, i, "boilerLevel", "a locked boiler has level 0 until it is unlocked");
        if (s != 0 && (level < 1 || (style.ok() && !style.has(level))))
            fault(state, i, "boilerLevel", cat("level ", level, " is not in ", style.file));
        // Tea 0 means that nothing is assigned to the boiler, so it is not looked up.
        int tea = state.integer(i, "stirFriedPlant");
        if (tea != 0 && plant.ok() && !plant.has(tea))
            fault(state, i, "stirFriedPlant", cat("tea ", tea, " is unknown"));
    }
    int first = state.at(1);
    if (first >= 0 && state.integer(static_cast<size_t>(first), "stirFriedState") == 0)
        fault(state, static_cast<size_t>(first), "stirFriedState", "the first boiler must be unlocked at the start");
    requireKeys(tools, 1, 6, "1 upgrade book, 2 ruby, 3 sapphire, 4-6 speed-up tools");
    for (const auto& [key, i] : tools.byKey) {
        if (tools.integer(i, "buyDiamond") < 1) fault(tools, i, "buyDiamond", "must be at least 1");
        double rate = tools.real(i, "shortenRate");
        if (rate < 0 || rate >= 1) fault(tools, i, "shortenRate", cat("share ", rate, " is outside 0 to below 1"));
        if (tools.real(i, "shortenTime") < 0) fault(tools, i, "shortenTime", "must not be negative");
        // Either a share or a fixed time is enough. Keys 1 to 3 are the book and the stones, for
        // which both may be 0.
        if (key >= 4 && key <= 6 && rate <= 0 && tools.real(i, "shortenTime") <= 0)
            fault(tools, i, "shortenRate", "a speed-up tool must shorten something");
    }
}

// Walks the recipe rows in key order and treats each run of equal productKey as one product. A
// product is judged when its run ends, because only then is the number of its gold rows known.
void Checker::checkLaboratory() {
    Table& lab = get(kLab);
    Table& plant = get(kPlant);
    if (!lab.ok()) return;
    // Products that have already begun a run. Meeting one of them again after a change means its
    // rows are split: products 1, 1, 2, 1 give a fault at the fourth row.
    std::set<int> finished;
    int current = 0, rows = 0, goldRows = 0;
    size_t productStart = 0;
    std::set<int> teas;
    // Captures by reference, so it sees the counts at the time of the call. Before the first row
    // current is 0 and there is nothing to judge.
    auto closeProduct = [&] {
        if (current != 0 && goldRows != 1)
            fault(lab, productStart, "materialKey",
                  cat("product ", current, " needs exactly one gold row (material 0), has ", goldRows));
    };
    for (const auto& [key, i] : lab.byKey) {
        int product = lab.integer(i, "productKey");
        if (product != current) {
            // Must come before the counters are reset, as it judges the product that has just
            // ended.
            closeProduct();
            if (finished.count(product))
                fault(lab, i, "productKey", cat("rows of product ", product, " must follow each other in key order"));
            finished.insert(product);
            current = product;
            rows = goldRows = 0;
            productStart = i;
            teas.clear();
        }
        // Tests for equality and not for "more than", so a product with several surplus rows is
        // reported once, at its fifth row.
        if (++rows == kLabMaterialRows + 1)
            fault(lab, i, "productKey",
                  cat("product ", product, " has more than ", kLabMaterialRows, " material rows"));
        int material = lab.integer(i, "materialKey");
        // Material 0 stands for gold. Such a row needs no tea key and no quality, but still an
        // amount.
        if (material == 0) {
            ++goldRows;
        } else {
            if (material > kLastFryableKey || (plant.ok() && !plant.has(material)))
                fault(lab, i, "materialKey", cat("tea ", material, " is not a fryable tea"));
            if (!teas.insert(material).second)
                fault(lab, i, "materialKey", cat("tea ", material, " is listed twice for this product"));
            int q = lab.integer(i, "materialLevel");
            if (q < 1 || q > 5) fault(lab, i, "materialLevel", cat("quality ", q, " is outside 1-5"));
        }
        if (lab.integer(i, "materialNum") < 1) fault(lab, i, "materialNum", "must be at least 1");
        if (lab.integer(i, "productNum") < 1) fault(lab, i, "productNum", "a lot must hold at least 1 unit");
        // Compared with the first row of the run, so one deviating row gives one fault and does
        // not affect the rows after it.
        if (lab.text(i, "productName") != lab.text(productStart, "productName"))
            fault(lab, i, "productName", "differs between rows of the same product");
    }
    // No change of product follows the last run, so it is closed here.
    closeProduct();
}

// --- knowledge book, quizzes, exams ----------------------------------------------------

void Checker::checkKnowledge() {
    // Reads the chapter list and then the content files it names. These are the one group of files
    // whose paths come from data, so they are loaded here and not in run.
    Table& summary = get(kSummary);
    if (!summary.ok()) return;
    requireConsecutive(summary, "the book pages from chapter to chapter by number");
    if (static_cast<int>(summary.byKey.size()) < kMinChapters)
        fault(summary.file, -1, "key",
              cat("only ", summary.byKey.size(), " chapters; the book needs at least ", kMinChapters));
    std::set<int> tabs;
    std::set<std::string> codes;
    // Pairs a file's code with the summary row that names it. The preface has no such row and gets
    // -1, which later decides where a missing file is reported.
    std::vector<std::pair<std::string, int>> files{{kPreface, -1}};
    for (const auto& [key, i] : summary.byKey) {
        int tab = summary.integer(i, "typeKey");
        if (tab < 1 || tab > kKnowledgeTabs)
            fault(summary, i, "typeKey", cat("tab ", tab, " is outside 1-", kKnowledgeTabs));
        else
            tabs.insert(tab);
        // The code becomes part of a path, so it has to be a plain file name: not empty, not a dot
        // name, with no slash of either kind and no NUL. "../landdata" fails on its slash. A
        // refused code is not added to files and so is not opened.
        std::string code = summary.text(i, "code");
        bool safe = !code.empty() && code != "." && code != ".." && code.find_first_of("/\\") == std::string::npos &&
                    code.find('\0') == std::string::npos;
        if (!safe) {
            fault(summary, i, "code", cat("\"", code, "\" would leave data/teaKnowledgeContent/"));
            continue;
        }
        if (code == kPreface) fault(summary, i, "code", "the preface's file is not a chapter");
        if (!codes.insert(code).second)
            fault(summary, i, "code", cat("file \"", code, "\" serves two chapters"));
        else
            files.emplace_back(code, static_cast<int>(i));
    }
    for (int tab = 1; tab <= kKnowledgeTabs; ++tab)
        if (!tabs.count(tab)) fault(summary.file, -1, "typeKey", cat("tab ", tab, " lists no chapter"));
    for (const auto& [code, entry] : files) {
        std::string file = cat("data/teaKnowledgeContent/", code, ".json");
        // With an error code passed in, is_regular_file does not throw; a path that cannot be
        // examined simply counts as missing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(root_ + file, ec)) {
            if (entry < 0)
                fault(file, -1, "", "missing: the book opens on the preface");
            else
                fault(summary, static_cast<size_t>(entry), "code", cat("content file ", file, " is missing"));
            continue;
        }
        // Page faults are filed under the chapter's own path, since that is the file to be edited.
        Table& pages = load(file, kPage);
        // Needed because requireConsecutive accepts an empty table.
        if (pages.ok() && pages.byKey.empty()) fault(file, -1, "pageKey", "holds no page");
        requireConsecutive(pages, "the book turns pages by number");
    }
}

// Covers practice questions, formal questions, saved exam progress, the grades and the extra
// texts. The grades depend on the store table, because the highest one must admit each virtual
// seed.
void Checker::checkExams() {
    Table& practice = get(kExams);
    requireKeys(practice, 1, kPracticeQuestions, "each graded quiz asks ten of questions 1-40");
    for (const auto& [num, i] : practice.byKey) {
        // Compared as a whole text, so "a" or "AB" is refused; a missing answer reads as empty and
        // is refused too.
        std::string answer = practice.text(i, "answer");
        if (answer != "A" && answer != "B" && answer != "C" && answer != "D")
            fault(practice, i, "answer", cat("answer \"", answer, "\" is none of A, B, C, D"));
    }

    Table& formal = get(kTrueExam);
    requireKeys(formal, 1, kFormalQuestions, "the formal exam asks questions 1-100");
    if (formal.ok() && static_cast<int>(formal.size()) < kMinFormalQuestions)
        fault(formal.file, -1, "",
              cat("only ", formal.size(), " questions; at least ", kMinFormalQuestions, " are wanted"));
    for (const auto& [key, i] : formal.byKey) {
        int answer = formal.integer(i, "answer");
        if (answer < 1 || answer > 4) fault(formal, i, "answer", cat("answer ", answer, " is outside 1-4"));
        // The full stop keeps numbers apart: question 1 needs "1.", which a text starting "12."
        // does not match.
        std::string prefix = cat(key, ".");
        if (formal.text(i, "examContent").rfind(prefix, 0) != 0)
            fault(formal, i, "examContent", cat("must start with its number and a full stop, \"", prefix, "\""));
    }

    Table& progress = get(kBagTrueExam);
    requireKeys(progress, 1, kFormalQuestions, "a resumed formal exam reads a state for every question");
    for (const auto& [key, i] : progress.byKey) {
        if (key < 1 || key > kFormalQuestions) fault(progress, i, "key", cat("question ", key, " is outside 1-100"));
        int s = progress.integer(i, "trueExamState");
        if (s < 0 || s > 4) fault(progress, i, "trueExamState", cat("state ", s, " is outside 0-4"));
    }

    Table& grades = get(kGrades);
    Table& store = get(kStore);
    if (grades.ok()) {
        // Hold the figures of the last grade found. A missing grade is skipped, so the next one is
        // compared with the nearest lower grade that exists; equal figures are allowed.
        int lastLevel = 0, lastTools = 0;
        for (const char* title : kGradeTitles) {
            auto it = grades.byText.find(title);
            if (it == grades.byText.end()) {
                fault(grades.file, -1, "title", cat("grade \"", title, "\" is missing"));
                continue;
            }
            size_t i = it->second;
            int level = grades.integer(i, "level"), tools = grades.integer(i, "shopTools");
            if (level < lastLevel) fault(grades, i, "level", "a higher grade must not open at a lower level");
            if (tools < lastTools) fault(grades, i, "shopTools", "a higher grade must not allow fewer seeds");
            if (tools < 10) fault(grades, i, "shopTools", "below the seed level a new player may already buy (10)");
            lastLevel = level;
            lastTools = tools;
        }
        // The highest level among virtual seeds. It stays 0 if the store was not loaded, and the
        // comparison below then finds nothing for any limit that is not negative.
        int top = 0;
        for (const auto& [key, i] : store.byKey)
            if (key < kFirstUnlistedSeed) top = std::max(top, store.integer(i, "level"));
        auto best = grades.byText.find("BaiJin");
        if (best != grades.byText.end() && grades.integer(best->second, "shopTools") < top)
            fault(grades, best->second, "shopTools",
                  cat("the highest grade must allow every virtual seed, up to level ", top));
    }

    requireKeys(get(kWordData), 1, kExtraTexts, "1-3 formal exam, 4 the hive, 5 the activities' exam invitation");
}

// Checks what the game hands out: hive, award box, VIP, attendance, activities, level packages and
// the ranking. Where an award names a fertilizer or a seed, it is looked up in that table,
// provided the table was loaded.
void Checker::checkRewards() {
    Table& fert = get(kFertilizer);
    Table& store = get(kStore);

    Table& bees = get(kBees);
    // Regroups the bee rows as honeycomb level, then order, then row index. Both maps are sorted,
    // so the loop below sees the bees of a level in rising order whatever their keys.
    std::map<int, std::map<int, size_t>> byLevel;
    for (const auto& [key, i] : bees.byKey) {
        int level = bees.integer(i, "level"), order = bees.integer(i, "order");
        if (!byLevel[level].emplace(order, i).second)
            fault(bees, i, "order", cat("bee ", order, " of honeycomb level ", level, " appears twice"));
        if (bees.integer(i, "gold") < 1) fault(bees, i, "gold", "a bee must bring at least 1 gold");
    }
    for (const auto& [level, orders] : byLevel) {
        int expected = 1;
        // Taken from the first bee of the level, and the others must agree with it. An inner map
        // holds at least one row, since it comes into being with its first insertion, so begin can
        // be read.
        int limit = bees.integer(orders.begin()->second, "upperLimite");
        for (const auto& [order, i] : orders) {
            // The increment happens within the test, so the message subtracts 1 again. For orders
            // 1, 2, 4 the third step compares 4 with 3 and reports that 3 was expected.
            if (order != expected++) {
                fault(bees, i, "order",
                      cat("bee ", order, " of level ", level, " where ", expected - 1, " was expected"));
                break;
            }
            if (bees.integer(i, "upperLimite") != limit)
                fault(bees, i, "upperLimite", cat("differs within honeycomb level ", level));
        }
        if (limit < 1) fault(bees, orders.begin()->second, "upperLimite", "a level must allow at least one bee a day");
    }
    Table& hive = get(kBagOnLine);
    if (hive.ok()) {
        // The size is tested first; only with exactly one entry does the second test read position
        // 0.
        if (hive.size() != 1)
            fault(hive.file, -1, "", cat("holds ", hive.size(), " entries; the bee record is one"));
        else if (bees.ok() && !byLevel.count(hive.integer(0, "honeycombLevel")))
            fault(hive, 0, "honeycombLevel", cat("no bee award rows for level ", hive.integer(0, "honeycombLevel")));
    }

    Table& box = get(kBox);
    requireKeys(box, 1, kBoxAwards, "1 experience, 2 fertilizer, 3 seeds, 4 gold");
    for (const auto& [key, i] : box.byKey) {
        if (box.integer(i, "num") < 1) fault(box, i, "num", "an award must give at least 1");
        // What awardKey refers to depends on the row: a fertilizer in row 2, a seed in row 3. Rows
        // 1 and 4 give experience and gold, so their awardKey is not looked up.
        if (key == 2 && fert.ok() && !fert.has(box.integer(i, "awardKey")))
            fault(box, i, "awardKey", cat("fertilizer ", box.integer(i, "awardKey"), " is not in ", fert.file));
        if (key == 3 && store.ok() && !store.has(box.integer(i, "awardKey")))
            fault(box, i, "awardKey", cat("seed ", box.integer(i, "awardKey"), " is not in ", store.file));
    }

    Table& vipLevels = get(kVipLevel);
    requireKeys(vipLevels, 1, kVipLevels, "VIP levels 1-5");
    // Starting at 0 with a strict comparison makes the first level need at least 1.
    int lastExp = 0;
    for (const auto& [key, i] : vipLevels.byKey) {
        int exp = vipLevels.integer(i, "VIPExp");
        if (exp <= lastExp) fault(vipLevels, i, "VIPExp", "must rise from level to level, from at least 1");
        lastExp = exp;
    }
    Table& vipAwards = get(kVipAward);
    requireKeys(vipAwards, 1, kVipLevels, "one daily award per VIP level");
    for (const auto& [key, i] : vipAwards.byKey) {
        // The second award is looked up among the fertilizers and the third among the seeds; for
        // the first only the amount is checked.
        if (fert.ok() && !fert.has(vipAwards.integer(i, "awardKey2")))
            fault(vipAwards, i, "awardKey2",
                  cat("fertilizer ", vipAwards.integer(i, "awardKey2"), " is not in ", fert.file));
        if (store.ok() && !store.has(vipAwards.integer(i, "awardKey3")))
            fault(vipAwards, i, "awardKey3",
                  cat("seed ", vipAwards.integer(i, "awardKey3"), " is not in ", store.file));
        for (const char* m : {"awardNum1", "awardNum2", "awardNum3"})
            if (vipAwards.integer(i, m) < 1) fault(vipAwards, i, m, "must be at least 1");
    }
    requireKeys(get(kVipPrivilege), 1, kVipLevels, "one privilege text per VIP level");

    Table& days = get(kAttendance);
    requireKeys(days, 1, kAttendanceDays, "one award per consecutive day");
    for (const auto& [key, i] : days.byKey) {
        int type = days.integer(i, "awardType");
        if (type < 1 || type > 3)
            fault(days, i, "awardType", cat("type ", type, " is none of 1 gold, 2 experience, 3 diamonds"));
        if (days.integer(i, "awardNum") < 1) fault(days, i, "awardNum", "must be at least 1");
    }

    requireKeys(get(kActivity), 1, kActivities, "activities 1-6");
    Table& seen = get(kBagActivity);
    requireKeys(seen, 1, kActivities, "the activities window lists rows 2-5");
    for (const auto& [key, i] : seen.byKey) {
        int v = seen.integer(i, "isLookOver");
        if (v != 0 && v != 1) fault(seen, i, "isLookOver", "must be 0 or 1");
    }

    Table& packages = get(kBagPackage);
    int expected = kPackageStep;
    for (const auto& [level, i] : packages.byKey) {
        if (level != expected)
            fault(
                packages, i, "levelKey",
                cat("level ", level, " where ", expected, " was expected; the list shows packages at 5, 10, 15, ..."));
        // Continues from the level found and not from the one expected, so one gap gives one
        // fault: 5, 15, 20 is reported at 15 and accepted again at 20.
        expected = level + kPackageStep;
        if (level > kMaxLevel) fault(packages, i, "levelKey", "above the highest player level");
        int key = packages.integer(i, "fertilizerKey");
        // Stays -1 both for an unknown key and for an unloaded fertilizer table; only the first
        // case is reported. The package carries its own copy of the name, which must match the
        // catalogue exactly.
        int f = fert.at(key);
        if (fert.ok() && f < 0)
            fault(packages, i, "fertilizerKey", cat("fertilizer ", key, " is not in ", fert.file));
        else if (f >= 0 && packages.text(i, "fertilizerName") != fert.text(static_cast<size_t>(f), "name"))
            fault(packages, i, "fertilizerName",
                  cat("differs from the catalogue's \"", fert.text(static_cast<size_t>(f), "name"), "\""));
        if (packages.integer(i, "fertilizerNum") < 1) fault(packages, i, "fertilizerNum", "must be at least 1");
        if (packages.integer(i, "isReceive") != 0) fault(packages, i, "isReceive", "a new game has taken no package");
    }

    Table& ranking = get(kRanking);
    requireConsecutive(ranking, "ranks run 1, 2, 3, ...");
    // A value of -1 means that there is no earlier rank to compare with. Equal scores may follow
    // each other.
    int lastScore = -1;
    for (const auto& [key, i] : ranking.byKey) {
        int score = ranking.integer(i, "totalScore");
        if (lastScore >= 0 && score > lastScore) fault(ranking, i, "totalScore", "a lower rank must not score more");
        lastScore = score;
        if (ranking.text(i, "name") == "player") fault(ranking, i, "name", "\"player\" is the player's own row");
    }
}

// Checks the new player's record against the level table, then that goods in the bags exist in the
// tables describing them.
void Checker::checkPlayerAndBags() {
    Table& user = get(kUser);
    Table& level = get(kLevel);
    // Looks the player up by userid 1, not by position, so other rows may stand before it.
    const int userRow = user.at(1);
    if (user.ok() && userRow < 0) fault(user.file, -1, "userid", "no player with userid 1");
    if (userRow >= 0) {
        const size_t u = static_cast<size_t>(userRow);
        int lv = user.integer(u, "userlevel");
        if (lv < 1 || lv > kMaxLevel) fault(user, u, "userlevel", cat("level ", lv, " is outside 1-", kMaxLevel));
        const int levelRow = level.at(lv);
        // Experience must stay below what the current level asks for: with 100 needed, 0 to 99
        // pass and 100 does not. Without a level row need is 0 and only negative values are
        // reported.
        int need = levelRow >= 0 ? level.integer(static_cast<size_t>(levelRow), "ex") : 0;
        int ex = user.integer(u, "userex");
        if (ex < 0 || (need > 0 && ex >= need))
            fault(user, u, "userex", cat("experience ", ex, " is outside 0 to below ", need));
        for (const char* m : {"usergold", "userdiamond", "VIPExp"})
            if (user.integer(u, m) < 0) fault(user, u, m, "must not be negative");
        for (const char* m : {"TongScore", "YinScore", "JinScore", "BaiJinScore"}) {
            int s = user.integer(u, m);
            if (s < 0 || s > 100) fault(user, u, m, cat("score ", s, " is outside 0-100"));
        }
    }

    // Pairs a bag with the table that defines its keys. A new bag that shares keys with a
    // catalogue needs only another line in refs.
    struct BagRef {
        const TableSchema* bag;
        const TableSchema* catalogue;
    };
    const BagRef refs[] = {{&kBagSeed, &kStore}, {&kBagPlant, &kPlant}, {&kBagFertilizer, &kFertilizer},
                           {&kBagTea, &kPlant},  {&kBagBook, &kBook},   {&kBagTools, &kTools}};
    for (const BagRef& r : refs) {
        Table& bag = get(*r.bag);
        // The underscore matters: a variable named cat would hide the function that builds the
        // message a few lines on.
        Table& cat_ = get(*r.catalogue);
        for (const auto& [key, i] : bag.byKey)
            if (cat_.ok() && !cat_.has(key)) fault(bag, i, "key", cat("key ", key, " is not in ", cat_.file));
    }
    Table& lab = get(kLab);
    // The laboratory table is keyed by recipe row, so has cannot answer whether a product exists;
    // the product keys are gathered from the rows first.
    std::set<int> products;
    for (const auto& [key, i] : lab.byKey) products.insert(lab.integer(i, "productKey"));
    Table& bagLab = get(kBagLab);
    for (const auto& [key, i] : bagLab.byKey)
        if (lab.ok() && !products.count(key)) fault(bagLab, i, "productKey", cat("product ", key, " has no recipe"));

    Table& news = get(kAnnouncement);
    if (news.ok() && news.size() == 0) fault(news.file, -1, "", "holds no entry; the menu shows the first");
}

// Searches the layout's widget tree for the text widgets the game addresses by tag, and reports
// numbers that are absent, doubled, empty or on a widget of another type.
void Checker::checkWordTable() {
    auto doc = parse(kWordLayout);
    if (!doc) return;
    auto fmt = doc->IsObject() ? doc->FindMember("format") : doc->MemberEnd();
    if (!doc->IsObject() || fmt == doc->MemberEnd() || !fmt->value.IsString() ||
        std::string_view(fmt->value.GetString()) != "verdalune-layout") {
        fault(kWordLayout, -1, "format", "expected a layout (format \"verdalune-layout\")");
        return;
    }
    auto root = doc->FindMember("root");
    if (root == doc->MemberEnd() || !root->value.IsObject()) {
        fault(kWordLayout, -1, "root", "expected the root widget");
        return;
    }
    std::map<int, std::string> found;  // word number -> pointer of its widget
    // An explicit stack of widgets still to visit, so deep nesting needs no recursion. Each one
    // carries its path, for example "/root/children/2", which is used in the messages.
    std::vector<std::pair<const rapidjson::Value*, std::string>> stack{{&root->value, "/root"}};
    while (!stack.empty()) {
        // This must be a copy: pop_back destroys the element, and a reference to it would no
        // longer be valid when path is used below.
        auto [w, path] = stack.back();
        stack.pop_back();
        if (!w->IsObject()) continue;
        auto tag = w->FindMember("tag");
        // Widgets with another tag or none are passed over here, but their children are still
        // visited.
        if (tag != w->MemberEnd() && tag->value.IsInt() && isWordNumber(tag->value.GetInt())) {
            int n = tag->value.GetInt();
            auto type = w->FindMember("type");
            auto text = w->FindMember("text");
            if (type == w->MemberEnd() || !type->value.IsString() ||
                std::string_view(type->value.GetString()) != "Text")
                fault(kWordLayout, -1, path + "/type", cat("word ", n, " must be a Text widget"));
            else if (text == w->MemberEnd() || !text->value.IsString() || text->value.GetStringLength() == 0)
                fault(kWordLayout, -1, path + "/text", cat("word ", n, " has no text"));
            // The first widget with a number keeps its place in found, so the message can point
            // from the repeated one back to it.
            if (!found.emplace(n, path).second)
                fault(kWordLayout, -1, path + "/tag", cat("word ", n, " appears twice (first at ", found[n], ")"));
        }
        // Children are pushed from last to first, so the first one is popped next and the walk
        // follows the order of the document. That is what makes "first at" name the earlier
        // widget.
        auto children = w->FindMember("children");
        if (children != w->MemberEnd() && children->value.IsArray())
            for (rapidjson::SizeType c = children->value.Size(); c-- > 0;)
                stack.emplace_back(&children->value[c], cat(path, "/children/", c));
    }
    for (int n = 1; n <= 70; ++n)
        if (isWordNumber(n) && !found.count(n)) fault(kWordLayout, -1, "tag", cat("no text widget for word ", n));
}

// Loads the tables first and then runs the checks across them. The checks use get, which throws
// for a table that was not loaded, so the loop over the schemas has to stay in front and must list
// each schema a check asks for.
std::vector<ContentFault> Checker::run() {
    for (const TableSchema* schema :
         {&kStore,       &kPlant,       &kLevel,     &kBenefit,      &kUpgrade,    &kFertilizer,    &kBoilerStyle,
          &kBook,        &kTools,       &kSummary,   &kLab,          &kTrueExam,   &kWordData,      &kBees,
          &kBox,         &kVipLevel,    &kVipAward,  &kVipPrivilege, &kAttendance, &kAnnouncement,  &kActivity,
          &kLand,        &kUser,        &kBagSeed,   &kBagPlant,     &kLandSeed,   &kBagFertilizer, &kExams,
          &kGrades,      &kBoilerState, &kBagTea,    &kBagBook,      &kBagTools,   &kBagPackage,    &kBagLab,
          &kBagActivity, &kRanking,     &kBagOnLine, &kBagTrueExam})
        load(*schema);
    // No screen reads this one; it only has to be a document the first-run copy can take.
    if (auto doc = parse("data/bagdata.json")) {
        auto it = doc->IsObject() ? doc->FindMember("chinese") : doc->MemberEnd();
        if (!doc->IsObject() || it == doc->MemberEnd() || !it->value.IsArray())
            fault("data/bagdata.json", -1, "", "expected an object whose member \"chinese\" is the entry array");
    }
    checkSeeds();
    checkLevels();
    checkLand();
    checkFertilizers();
    checkBoilers();
    checkLaboratory();
    checkExams();
    checkKnowledge();
    checkRewards();
    checkPlayerAndBags();
    checkWordTable();
    // Moves the list out, since a member is not moved by a plain return. The Checker's own list
    // should not be used afterwards.
    return std::move(faults_);
}

}  // namespace

// A fresh Checker for each call, so no tables or faults carry over from one root to another.
std::vector<ContentFault> checkContent(const std::string& assetsRoot) { return Checker(assetsRoot).run(); }

// Joins the parts with colons and leaves out what is not set: "data/leveldata.json: entry 3: ex:
// must be at least 1", or without the entry when the fault concerns the whole file. Entries are
// counted from 0.
std::string formatContentFault(const ContentFault& f) {
    std::string out = f.file;
    if (f.entry >= 0) out += cat(": entry ", f.entry);
    if (!f.member.empty()) out += ": " + f.member;
    return out + ": " + f.message;
}

// Prints one line per fault and a closing summary to standard output. Returns 0 when there are no
// faults and 1 otherwise, whatever their number, which suits a process exit status.
int runContentCheck(const std::string& assetsRoot) {
    const auto faults = checkContent(assetsRoot);
    for (const auto& f : faults) std::cout << formatContentFault(f) << '\n';
    if (faults.empty()) {
        std::cout << "content check: no faults in " << assetsRoot << '\n';
        return 0;
    }
    std::cout << "content check: " << faults.size() << (faults.size() == 1 ? " fault" : " faults") << " in "
              << assetsRoot << '\n';
    return 1;
}

// Merge rules of every save-file writer, stated as before/after file contents.
#include <functional>

#include "data_fixture.h"
#include "engine/FileTransaction.h"

using namespace datatest;

namespace {

// States merge rules as the text of a save file before and after one write. run() puts the file in
// its starting state, calls the writer and compares the whole file, so a change to an entry that
// should stay alone also shows. Most writers take a map of held records, pair them with entries by
// key and treat certain field values as "leave what is stored"; which values these are differs
// between writers. The later tests cover what a table cannot: several writes in turn, refused
// writes, and actions that span more than one file.
struct MergeCase {
    const char* title;
    const char* file;
    std::string before;  // "" = the file does not exist
    std::function<bool()> write;
    std::string after;
};

class DataWriterTest : public DataTest {
protected:
    // The file is removed before each case, so an empty before really means no file and no case
    // inherits the result of the last one. The write must return true, so refusals need tests of
    // their own.
    void run(const std::vector<MergeCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.title);
            std::error_code ec;
            fs::remove(saveDir_ / c.file, ec);
            if (!c.before.empty()) putSave(c.file, c.before);
            EXPECT_TRUE(c.write());
            // canon() brings the expected text to the compact form of a written file, so the line
            // breaks and indents in the cases do not matter.
            EXPECT_EQ(save(c.file), canon(c.after));
        }
    }
};

// The record's key is 777 while the maps use other keys, so a writer that stored the record's key
// instead of the map's would fail the comparison.
bagseedmessage seed(int num, int price, int level, int lock, const char* name = "ignored") {
    return {.name = name, .num = num, .price = price, .level = level, .key = 777, .lock = lock};
}

// Entry 2 is locked, which lets a case show lock 0 being written over 1.
const char* kBag = R"([{"key":1,"name":"龙井","num":3,"price":10,"level":1,"lock":0},
                       {"key":2,"name":"碧螺春","num":1,"price":5,"level":2,"lock":1}])";

}  // namespace

// An entry pairs with a record only through an integer key: the text "3" and the number 3.0 both
// fail to match, so key 3 is appended. Retiring an entry removes the record's six members but
// leaves the object in place, so later entries do not shift and a member the writer does not know,
// such as extra, survives.
TEST_F(DataWriterTest, BagSeedAndPlantMerge) {
    auto seeds = [](const std::vector<std::pair<int, bagseedmessage>>& recs) {
        // The holders are created when run() calls the returned function, after the starting file
        // is in place, and not while the table is being built.
        return [recs] {
            ItemMap m;
            for (auto& [k, r] : recs) m[k] = hold(r);
            return CDataRW::writeBagSeedDataToJson(m);
        };
    };
    // In an existing entry, price 0, level 0 and lock -1 leave the stored value. num has no such
    // value: 4 replaces 3, and 0 retires the entry. A new entry takes the record as it is, so key
    // 4 is stored with num 0 and lock -1 rather than being skipped. New entries follow in key
    // order, 4 before 9, although 9 is given first.
    run({
        {"leave values keep price, level and lock; name is never updated", "bagseeddata.json", kBag,
         seeds({{1, seed(4, 0, 0, -1, "changed")}}),
         R"([{"key":1,"name":"龙井","num":4,"price":10,"level":1,"lock":0},
             {"key":2,"name":"碧螺春","num":1,"price":5,"level":2,"lock":1}])"},
        {"lock 0 is written, not left", "bagseeddata.json", kBag, seeds({{2, seed(1, 6, 3, 0)}}),
         R"([{"key":1,"name":"龙井","num":3,"price":10,"level":1,"lock":0},
             {"key":2,"name":"碧螺春","num":1,"price":6,"level":3,"lock":0}])"},
        {"selling the last seed empties the entry in place", "bagseeddata.json", kBag, seeds({{1, seed(0, 0, 0, -1)}}),
         R"([{}, {"key":2,"name":"碧螺春","num":1,"price":5,"level":2,"lock":1}])"},
        {"a new key is appended with all six members from the record and the map key", "bagseeddata.json", kBag,
         seeds({{9, seed(2, 7, 3, 0, "白茶")}, {4, seed(0, 0, 0, -1, "红茶")}}),
         R"([{"key":1,"name":"龙井","num":3,"price":10,"level":1,"lock":0},
             {"key":2,"name":"碧螺春","num":1,"price":5,"level":2,"lock":1},
             {"key":4,"name":"红茶","num":0,"price":0,"level":0,"lock":-1},
             {"key":9,"name":"白茶","num":2,"price":7,"level":3,"lock":0}])"},
        {"a text key never pairs: the record is appended as a second entry", "bagseeddata.json",
         R"([{"key":"3","num":5}, {"key":3.0,"num":6}])", seeds({{3, seed(1, 2, 3, 4, "n")}}),
         R"([{"key":"3","num":5}, {"key":3.0,"num":6}, {"key":3,"name":"n","num":1,"price":2,"level":3,"lock":4}])"},
        {"only the first entry of a key is updated", "bagseeddata.json", R"([{"key":1,"num":1},{"key":1,"num":1}])",
         seeds({{1, seed(8, 0, 0, -1)}}), R"([{"key":1,"num":8},{"key":1,"num":1}])"},
        {"unknown members stay; a retired entry loses only the record's members", "bagseeddata.json",
         R"([{"key":1,"num":1,"extra":[1,2],"name":"x"}])", seeds({{1, seed(0, 0, 0, -1)}}), R"([{"extra":[1,2]}])"},
        {"a missing file starts from an empty array", "bagseeddata.json", "", seeds({{1, seed(1, 1, 1, 1, "a")}}),
         R"([{"key":1,"name":"a","num":1,"price":1,"level":1,"lock":1}])"},
    });
    // The plant bag follows the same rules.
    putSave("bagplantdata.json", kBag);
    ItemMap m;
    // The map key 2 picks the entry even though the record's own key is 0, and num 0 then empties
    // it.
    m[2] = hold(bagplantmessage{.name = "", .num = 0, .price = 0, .level = 0, .key = 0, .lock = -1});
    EXPECT_TRUE(CDataRW::writeBagPlantDataToJson(m));
    EXPECT_EQ(save("bagplantdata.json"),
              canon(R"([{"key":1,"name":"龙井","num":3,"price":10,"level":1,"lock":0},{}])"));
}

// Follows one entry through three writes: it becomes {} on the sale, gets a null key when the next
// write looks for its key, and is passed over by the purchase because null matches no key.
TEST_F(DataWriterTest, EmptiedEntryLifeCycle) {
    putSave("bagseeddata.json", kBag);
    ItemMap sell;
    sell[1] = hold(seed(0, 0, 0, -1));
    ASSERT_TRUE(CDataRW::writeBagSeedDataToJson(sell));
    EXPECT_EQ(save("bagseeddata.json").substr(0, 4), "[{},");
    // A retired entry reads like an absent one: the single reader returns an empty record, and the
    // map reader below adds nothing under key 1.
    EXPECT_EQ(CDataRW::readBagSeedMessage(1), bagseedmessage{});
    ItemMap readBack;
    CDataRW::readBagSeedDataToMap(readBack);
    EXPECT_EQ(readBack.count(1), 0u);

    // The next write of the file probes the key and leaves it null.
    ItemMap touch;
    touch[2] = hold(seed(1, 0, 0, -1));
    ASSERT_TRUE(CDataRW::writeBagSeedDataToJson(touch));
    // The 14 characters are the opening bracket, the object with its null key and the comma after
    // it.
    EXPECT_EQ(save("bagseeddata.json").substr(0, 14), R"([{"key":null},)");
    readBack.clear();
    CDataRW::readBagSeedDataToMap(readBack);
    // The null key is not taken for a key of 0 or any other number, so seed 2 is the only one
    // read.
    EXPECT_EQ(readBack.size(), 1u);

    // Buying the seed again appends a fresh entry; the emptied one stays where it was.
    ItemMap buy;
    buy[1] = hold(seed(2, 10, 1, 0, "龙井"));
    ASSERT_TRUE(CDataRW::writeBagSeedDataToJson(buy));
    EXPECT_EQ(save("bagseeddata.json"),
              canon(R"([{"key":null},{"key":2,"name":"碧螺春","num":1,"price":5,"level":2,"lock":1},
                        {"key":1,"name":"龙井","num":2,"price":10,"level":1,"lock":0}])"));
}

TEST_F(DataWriterTest, OtherBagWriters) {
    // The map key and the record are separate arguments so that they can disagree: fertilizer 3 is
    // written from a record whose key is 0, and the file gets 3.
    auto one = [](auto writer, int key, auto rec) {
        // Captured by copy, because the parameters end with this call while run() calls the result
        // later.
        return [=] {
            ItemMap m;
            m[key] = hold(rec);
            return writer(m);
        };
    };
    const char* fert = R"([{"key":1,"name":"速效肥","curtailTime":2.0,"price":5,"num":3,"instruction":"a","type":1}])";
    const char* boiler = R"([{"key":1,"name":"一号锅","boilerLevel":1,"stirFriedState":0,"stirFriedPlant":0,
                             "startTime":0.0,"needTime":0.0,"stirFriedTeaNum":0}])";
    // Levels 3 to 5 are already 0, so leaving them alone still gives 0. The entry has to survive
    // the drop of level2 because level1 is still 1.
    const char* fried =
        R"([{"key":5,"name":"龙井","level1":1,"level2":2,"level3":0,"level4":0,"level5":0,"isLock":0}])";
    // The leave value depends on the writer and the field: 0 for a fertilizer's curtailTime and
    // price, -1 for a boiler's numbers, "null" for its name. A fertilizer's instruction and type
    // have none, so a caller that changes only num must still fill in both. For a boiler,
    // startTime 123.5 replaces 0.0 while needTime -1 keeps 0.0. Fertilizers and technology books
    // are retired by num 0, finished tea by a record with all five levels 0.
    run({
        {"fertilizer: 0.0 curtail time and 0 price leave; instruction and type are always written",
         "bagfertilizer.json", fert,
         one(CDataRW::writeBagFertilizerDataToJson, 1,
             bagFertilizer{
                 .key = 1, .name = "x", .curtailTime = 0, .price = 0, .num = 2, .instruction = "", .type = 0}),
         R"([{"key":1,"name":"速效肥","curtailTime":2.0,"price":5,"num":2,"instruction":"","type":0}])"},
        {"fertilizer: num 0 removes all seven members", "bagfertilizer.json", fert,
         one(CDataRW::writeBagFertilizerDataToJson, 1, bagFertilizer{.num = 0}), "[{}]"},
        {"fertilizer: a new entry takes every member", "bagfertilizer.json", "[]",
         one(CDataRW::writeBagFertilizerDataToJson, 3,
             bagFertilizer{
                 .key = 0, .name = "n", .curtailTime = 0, .price = 0, .num = 1, .instruction = "i", .type = 2}),
         R"([{"key":3,"name":"n","curtailTime":0.0,"price":0,"num":1,"instruction":"i","type":2}])"},
        {"boiler: -1 and \"null\" leave; 0 is written; never retired", "boilerState.json", boiler,
         one(CDataRW::writeBoilerStateDataToJson, 1,
             boilerState{.key = 0,
                         .name = "null",
                         .boilerLevel = -1,
                         .stirFriedState = 0,
                         .stirFriedPlant = 7,
                         .startTime = 123.5,
                         .needTime = -1,
                         .stirFriedTeaNum = 0}),
         R"([{"key":1,"name":"一号锅","boilerLevel":1,"stirFriedState":0,"stirFriedPlant":7,
              "startTime":123.5,"needTime":0.0,"stirFriedTeaNum":0}])"},
        {"finished tea: one level dropping to 0 is written", "bagStirFriedProduction.json", fried,
         one(CDataRW::writeBagStirFriedProductionDataToJson, 5,
             bagStirFriedProduction{.key = 5,
                                    .name = "null",
                                    .level1 = 1,
                                    .level2 = 0,
                                    .level3 = -1,
                                    .level4 = -1,
                                    .level5 = -1,
                                    .isLock = -1}),
         R"([{"key":5,"name":"龙井","level1":1,"level2":0,"level3":0,"level4":0,"level5":0,"isLock":0}])"},
        {"finished tea: all five levels 0 empties the entry", "bagStirFriedProduction.json", fried,
         one(CDataRW::writeBagStirFriedProductionDataToJson, 5, bagStirFriedProduction{.name = "null"}), "[{}]"},
        {"technology book: -1 leaves, num 0 retires", "bagTechnologyBook.json",
         R"([{"key":2,"level":1,"name":"b","buyPrice":9,"num":1},{"key":3,"num":4}])",
         one(CDataRW::writeBagTechnologyBookDataToJson, 3,
             bagTechnologyBook{.key = 3, .level = -1, .name = "null", .buyPrice = -1, .num = 0}),
         R"([{"key":2,"level":1,"name":"b","buyPrice":9,"num":1},{}])"},
        {"update tools: name updated unless \"null\"", "bagUpdateTools.json",
         R"([{"key":1,"name":"a","num":1,"sellPrice":3,"isLock":0}])",
         one(CDataRW::writeBagUpdateToolsDataToJson, 1,
             bagUpdateTools{.key = 1, .name = "b", .num = 5, .sellPrice = -1, .isLock = 1}),
         R"([{"key":1,"name":"b","num":5,"sellPrice":3,"isLock":1}])"},
    });
}

// For these writers the map key finds the entry, while the key inside the record is a field like
// the others, which -1 leaves alone. A new entry stores the record's key: map key 5 with levelKey
// 6 gives 6, and map key 2 with key 9 gives 9. A caller that wants to find the entry again under
// the map key must therefore give both the same number.
TEST_F(DataWriterTest, WritersWhoseKeyComesFromTheRecord) {
    auto one = [](auto writer, int key, auto rec) {
        return [=] {
            ItemMap m;
            m[key] = hold(rec);
            return writer(m);
        };
    };
    // A laboratory num of 0 is simply stored and does not retire the entry, unlike in the seed
    // bag. Fields not named in a new level package are written as well, as 0 or empty text.
    run({
        {"level package pairs on levelKey and may rewrite it", "bagLevelPackage.json",
         R"([{"levelKey":5,"fertilizerKey":1,"fertilizerName":"f","fertilizerNum":2,"goldNum":3,"expNum":4,"isReceive":0}])",
         one(CDataRW::writeBagLevelPackageDataToJson, 5,
             bagLevelPackage{.levelKey = -1,
                             .fertilizerKey = -1,
                             .fertilizerName = "null",
                             .fertilizerNum = -1,
                             .goldNum = -1,
                             .expNum = -1,
                             .isReceive = 1}),
         R"([{"levelKey":5,"fertilizerKey":1,"fertilizerName":"f","fertilizerNum":2,"goldNum":3,"expNum":4,"isReceive":1}])"},
        {"level package: a new entry's key is the record's", "bagLevelPackage.json", "[]",
         one(CDataRW::writeBagLevelPackageDataToJson, 5, bagLevelPackage{.levelKey = 6, .isReceive = 1}),
         R"([{"levelKey":6,"fertilizerKey":0,"fertilizerName":"","fertilizerNum":0,"goldNum":0,"expNum":0,"isReceive":1}])"},
        {"laboratory pairs on productKey", "bagLaboraryData.json",
         R"([{"productKey":2,"productName":"p","num":1,"exchangeNum":0,"productNum":3}])",
         one(CDataRW::writeBagLaboraryDataToJson, 2,
             bagLaboraryData{.productKey = -1, .productName = "null", .num = 0, .exchangeNum = -1, .productNum = -1}),
         R"([{"productKey":2,"productName":"p","num":0,"exchangeNum":0,"productNum":3}])"},
        {"formal exam", "bagTrueExamData.json", R"([{"key":1,"trueExamState":0}])",
         one(CDataRW::writeBagTrueExamDataToJson, 2, bagTrueExamData{.key = 9, .trueExamState = 1}),
         R"([{"key":1,"trueExamState":0},{"key":9,"trueExamState":1}])"},
        {"activity", "bagActivityData.json", R"([{"key":1,"name":"a","isLookOver":0}])",
         one(CDataRW::writeBagActivityDataToJson, 1, bagActivityData{.key = -1, .name = "null", .isLookOver = 1}),
         R"([{"key":1,"name":"a","isLookOver":1}])"},
        {"day exam ranking", "bagDayExamRanking.json", R"([{"key":1,"name":"a","totalScore":50}])",
         one(CDataRW::writeBagDayExamRankingToJson, 1, bagDayExamRanking{.key = -1, .name = "b", .totalScore = -1}),
         R"([{"key":1,"name":"b","totalScore":50}])"},
    });
}

namespace {

// The name and the four fields set to 9 differ from what kBushes stores, so a merge that updates
// too much is noticed. When a new entry is written, the same values must all arrive.
landseedmessage bush(const char* key, double timeChange, int growState) {
    return {.key = key,
            .name = "新名",
            .toBud = 0,
            .toSeeding = 0,
            .toPlant = 0,
            .toPlantAgain = 0,
            .seasonCount = 9,
            .teaNum = 9,
            .income = 9,
            .experience = 9,
            .growState = growState,
            .nowSeason = 0,
            .picKey = 0,
            .timeChange = timeChange,
            .status = 0};
}

// The entries stand as b and then a, the reverse of key order, so pairing by position instead of
// by key would be caught.
const char* kBushes =
    R"([{"key":"b","name":"B","toBud":1.0,"toSeeding":2.0,"toPlant":3.0,"toPlantAgain":4.0,"seasonCount":1,
         "teaNum":2,"income":3,"experience":4,"growState":1,"nowSeason":1,"picKey":1,"timeChange":100.0,"status":1},
        {"key":"a","name":"A","toBud":1.0,"toSeeding":2.0,"toPlant":3.0,"toPlantAgain":4.0,"seasonCount":1,
         "teaNum":2,"income":3,"experience":4,"growState":1,"nowSeason":1,"picKey":1,"timeChange":100.0,"status":1}])";

}  // namespace

TEST_F(DataWriterTest, LandSeedMergeDeleteAndReplace) {
    putSave("landseeddata.json", kBushes);
    ItemTextMap m;
    // Each bush changes in one field, and 0 leaves the other: a keeps timeChange 100.0 and takes
    // growState 3, while b takes 250.5 and keeps growState 1.
    m["a"] = hold(bush("a", 0, 3));
    m["b"] = hold(bush("b", 250.5, 0));
    ASSERT_TRUE(CDataRW::writeLandSeedDataToJson(m));
    // Both entries updated in place, nothing appended, the never-updated members kept.
    auto b = CDataRW::readLandSeedMessage("b");
    auto a = CDataRW::readLandSeedMessage("a");
    EXPECT_EQ(b.timeChange, 250.5);
    EXPECT_EQ(b.growState, 1);
    EXPECT_EQ(a.timeChange, 100.0);
    EXPECT_EQ(a.growState, 3);
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.seasonCount, 1);
    // Searching the whole text covers the names of both bushes, though only one was read back
    // above.
    EXPECT_EQ(save("landseeddata.json").find("新名"), std::string::npos);

    // Replacing a bush: delete, then write the same key as a new complete entry at the end.
    putSave("landseeddata.json", R"([{"key":"a","name":"A"},{"key":"b","name":"B"},{"key":"a","name":"A2"}])");
    // Deleting empties every entry with the key, A2 included, whereas a bag merge touches only the
    // first match.
    ASSERT_TRUE(CDataRW::deletelandSeedData("a"));
    EXPECT_EQ(save("landseeddata.json"), canon(R"([{},{"key":"b","name":"B"},{}])"));
    ItemTextMap again;
    // The new entry gets the map key "a"; the key text inside the record is not stored.
    again["a"] = hold(bush("ignored", 5.0, 2));
    // The delete has to come first. With an old "a" still in place this write would merge into it
    // and keep its name, seasonCount and other members that are never updated. Now neither emptied
    // entry matches, so both get a null key and the full record goes to the end.
    ASSERT_TRUE(CDataRW::writeLandSeedDataToJson(again));
    EXPECT_EQ(save("landseeddata.json"), canon(R"([{"key":null},{"key":"b","name":"B"},{"key":null},
                        {"key":"a","name":"新名","toBud":0.0,"toSeeding":0.0,"toPlant":0.0,"toPlantAgain":0.0,
                         "seasonCount":9,"teaNum":9,"income":9,"experience":9,"growState":2,"nowSeason":0,
                         "picKey":0,"timeChange":5.0,"status":0}])"));
    EXPECT_EQ(CDataRW::readLandSeedMessage("a").name, "新名");
}

TEST_F(DataWriterTest, UserAndLandWriters) {
    const char* users = R"({"chinese":[{"userid":1,"userlevel":3,"userex":10,"usergold":100,"TongScore":0,
        "YinScore":0,"JinScore":0,"BaiJinScore":0,"userdiamond":5,"VIPExp":0}]})";
    auto user = [](int userid, usermessage rec) {
        return [=] {
            ItemMap m;
            m[userid] = hold(rec);
            return CDataRW::writeUserMessage(m);
        };
    };
    // A negative user field leaves the stored value, which frees 0 to be a real amount: goldZero
    // turns 100 into 0, and exOnly changes userex from 10 to 11 and nothing else.
    const usermessage keepAll{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    usermessage goldZero = keepAll;
    goldZero.usergold = 0;
    usermessage exOnly = keepAll;
    exOnly.userex = 11;
    const char* lands = R"({"chinese":[{"id":1,"type":0,"landstate":0,"landSeed":"","landLv":0,"landGold":0},
                                       {"id":2,"type":0,"landstate":1,"landSeed":"k","landLv":0,"landGold":0}]})";
    using V = CDataRW::ValueKind;
    auto land = [](int id, const char* member, const CDataRW::LandValue& v, V kind) {
        // The copy holds the value behind v, but only the pointer in member, so the name passed in
        // has to outlive run(), as a literal does.
        return [=] { return CDataRW::writeLandMessage(id, member, v, kind); };
    };
    // The user writer changes all entries of the player, where a bag writer stops at the first,
    // and a field left alone is not created when the entry lacks it. The land writer sets the one
    // member it is given and creates it if needed. The float 0.1f is not exactly 0.1; widened to
    // double it is written as 0.1000000014901161. With kind Other no member changes, yet the call
    // still succeeds and rewrites the file.
    run({
        {"usergold 0 is written", "userdata.json", users, user(1, goldZero),
         R"({"chinese":[{"userid":1,"userlevel":3,"userex":10,"usergold":0,"TongScore":0,
             "YinScore":0,"JinScore":0,"BaiJinScore":0,"userdiamond":5,"VIPExp":0}]})"},
        {"negative fields leave the stored value", "userdata.json", users, user(1, exOnly),
         R"({"chinese":[{"userid":1,"userlevel":3,"userex":11,"usergold":100,"TongScore":0,
             "YinScore":0,"JinScore":0,"BaiJinScore":0,"userdiamond":5,"VIPExp":0}]})"},
        {"every entry of the user is written", "userdata.json",
         R"({"chinese":[{"userid":1,"usergold":1},{"userid":1,"usergold":2}],"other":true})", user(1, goldZero),
         R"({"chinese":[{"userid":1,"usergold":0},{"userid":1,"usergold":0}],"other":true})"},
        {"land: an int member", "landdata.json", lands, land(2, "landstate", 0, V::Integer),
         R"({"chinese":[{"id":1,"type":0,"landstate":0,"landSeed":"","landLv":0,"landGold":0},
                        {"id":2,"type":0,"landstate":0,"landSeed":"k","landLv":0,"landGold":0}]})"},
        {"land: a float is stored at single precision and a missing member is created", "landdata.json",
         R"({"chinese":[{"id":1}]})", land(1, "ratio", 0.1f, V::Float),
         R"({"chinese":[{"id":1,"ratio":0.1000000014901161}]})"},
        {"land: a text member", "landdata.json", lands, land(1, "landSeed", std::string("s1"), V::Text),
         R"({"chinese":[{"id":1,"type":0,"landstate":0,"landSeed":"s1","landLv":0,"landGold":0},
                        {"id":2,"type":0,"landstate":1,"landSeed":"k","landLv":0,"landGold":0}]})"},
        {"land: another kind changes nothing but the file is still rewritten compactly", "landdata.json",
         "{ \"chinese\" : [ {\"id\" : 1, \"type\":0} ] }", land(1, "type", 3, V::Other),
         R"({"chinese":[{"id":1,"type":0}]})"},
    });
}

// A sale paid to a player who is not in the file used to take the goods and
// report success; now the write fails, says so, and the file stays as it was.
TEST_F(DataWriterTest, UnmatchedPlayerOrPlotFailsAndWritesNothing) {
    const std::string users = R"({"chinese":[{"userid":1,"usergold":100}]})";
    const std::string lands = R"({"chinese":[{"id":1,"type":0}]})";
    putSave("userdata.json", users);
    putSave("landdata.json", lands);
    ItemMap m;
    m[2] = hold(usermessage{.usergold = 500});
    // A bag writer would append an entry for an unknown key; this one adds no player and returns
    // false instead.
    EXPECT_FALSE(CDataRW::writeUserMessage(m));
    EXPECT_TRUE(log_.contains("userdata.json has no player 2"));
    EXPECT_EQ(save("userdata.json"), users);

    putSave("userdata.json", R"({"chinese":[{"userid":"1","usergold":100}]})");
    // m still holds player 2, who would make the write fail on his own, so he has to go before the
    // text userid is put to the test.
    m.clear();
    m[1] = hold(usermessage{.usergold = 500});
    EXPECT_FALSE(CDataRW::writeUserMessage(m)) << "a text userid never matches";

    EXPECT_FALSE(CDataRW::writeLandMessage(9, "type", 2, CDataRW::ValueKind::Integer));
    EXPECT_TRUE(log_.contains("landdata.json has no plot 9"));
    EXPECT_EQ(save("landdata.json"), lands);

    // Inside an action the refusal sinks the whole action, not only this file.
    putSave("userdata.json", users);
    {
        // The block ends the transaction before the folder is checked. This test never puts a seed
        // file there itself, so finding one afterwards would mean that part of the action was
        // stored.
        engine::FileTransaction tx;
        ItemMap seeds;
        seeds[5] = hold(bagseedmessage{.name = "s", .num = 3, .price = 1, .level = 1, .key = 5, .lock = 0});
        // True means that the action has accepted the write, not that it is stored for good: the
        // refusal that follows makes commit() return false, and no seed file appears.
        EXPECT_TRUE(CDataRW::writeBagSeedDataToJson(seeds));
        EXPECT_FALSE(CDataRW::writeUserMessage(m = ItemMap{{2, hold(usermessage{.usergold = 1})}}));
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_FALSE(hasSave("bagseeddata.json"));
}

TEST_F(DataWriterTest, BeeAndHoney) {
    // The four values fill the record by position and all differ, so a member written under the
    // wrong name would show.
    auto write = [](bagOnLine r) { return [=] { return CDataRW::writeBagOnLine(r); }; };
    run({
        {"an empty array gets the single entry", "bagOnLine.json", "[]", write({1, 2, 3, 4}),
         R"([{"honeycombLevel":1,"honeyNum":2,"order":3,"dayDate":4}])"},
        {"only the first entry is set", "bagOnLine.json", R"([{"honeyNum":9,"x":1},{"honeyNum":8}])",
         write({1, 2, 3, 4}), R"([{"honeycombLevel":1,"honeyNum":2,"order":3,"dayDate":4,"x":1},{"honeyNum":8}])"},
    });
    putSave("bagOnLine.json", R"([{"honeycombLevel":1,"honeyNum":2},{"honeyNum":7,"order":5}])");
    // The reader takes the entry the writer rewrites, so a sale is never undone by a second entry.
    bagOnLine r = CDataRW::readBagOnLine();
    EXPECT_EQ(r.honeycombLevel, 1);
    EXPECT_EQ(r.honeyNum, 2);
    // The first entry has no order and the second has 5, so 0 shows that the reader does not fill
    // gaps from later entries.
    EXPECT_EQ(r.order, 0);
    r.honeyNum = 1;
    ASSERT_TRUE(CDataRW::writeBagOnLine(r));
    EXPECT_EQ(CDataRW::readBagOnLine().honeyNum, 1);
}

TEST_F(DataWriterTest, FilesThatCannotBeUnderstoodAreKept) {
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"bagseeddata.json", "[{\"key\":1,"},    // truncated
        {"bagseeddata.json", ""},                // empty
        {"bagseeddata.json", R"({"key":1})"},    // an object where the array belongs
        {"userdata.json", R"({"players":[]})"},  // no "chinese" array
        {"userdata.json", "[1] trailing"},
    };
    for (const auto& [file, text] : bad) {
        SCOPED_TRACE(std::string(file) + " <" + text + ">");
        putSave(file, text);
        log_.clear();
        ItemMap m;
        m[1] = hold(seed(1, 1, 1, 1));
        // The seed holder serves for the user writer too, since one holder has room for many kinds
        // of record and the refusal concerns the file, not the record.
        bool written =
            std::string(file) == "userdata.json" ? CDataRW::writeUserMessage(m) : CDataRW::writeBagSeedDataToJson(m);
        EXPECT_FALSE(written);
        EXPECT_EQ(save(file), text);
        // One refused write gives exactly one log line, which is why the log is cleared for each
        // file.
        EXPECT_EQ(log_.lines().size(), 1u);
        EXPECT_TRUE(log_.contains("kept for the player"));
    }
    // A file holding only null has nothing to keep and is rebuilt.
    putSave("bagseeddata.json", "null\n");
    ItemMap m;
    m[1] = hold(seed(1, 1, 1, 1, "a"));
    // The merge starts from an empty array, as it does for a missing file, so the record becomes
    // the only entry. Start-up is stricter: it moves a file holding null aside and reports a
    // repair.
    EXPECT_TRUE(CDataRW::writeBagSeedDataToJson(m));
    EXPECT_EQ(save("bagseeddata.json"), canon(R"([{"key":1,"name":"a","num":1,"price":1,"level":1,"lock":1}])"));
}

TEST_F(DataWriterTest, CommentsAreDroppedAndRepeatedNamesKeepTheLastValue) {
    putSave("bagseeddata.json", "// bag\n[{\"key\":1,\"num\":1,\"num\":2 /* two */}]");
    // Even an empty map causes a full read and rewrite, so a caller cannot count on the bytes
    // staying the same when there is nothing to merge.
    EXPECT_TRUE(CDataRW::writeBagSeedDataToJson({}));
    EXPECT_EQ(save("bagseeddata.json"), "[{\"key\":1,\"num\":2}]\n");
}

TEST_F(DataWriterTest, TheCallersMapIsUntouchedAndHoldersOutliveTheFrame) {
    putSave("bagseeddata.json", "[]");
    ItemMap m;
    m[1] = hold(seed(1, 1, 1, 1));
    // A plain pointer adds no reference, so the count of 1 below is the map's alone.
    CItemProperty* raw = m[1].get();
    engine::ReleasePool::getInstance()->clear();  // the frame ends: the map still retains its holder
    EXPECT_EQ(raw->getReferenceCount(), 1u);
    EXPECT_TRUE(CDataRW::writeBagSeedDataToJson(m));
    // Stops the test if the writer took the entry out, because the next line uses the holder
    // without checking it.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[1]->getBagseedmessage().num, 1);
}

#include "Model/CPlantation.h"

// A harvest used to wither the bush and store nothing when the bag file had
// broken: now the refusal of the bag sinks the whole action.
TEST_F(DataWriterTest, AnActionOnABrokenFileWritesNothing) {
    const std::string bush = R"([{"key":"1_5","name":"t","toBud":1.0,"toSeeding":2.0,"toPlant":3.0,"toPlantAgain":3.0,
        "seasonCount":1,"teaNum":10,"income":5,"experience":5,"growState":3,"nowSeason":1,"picKey":5,
        "timeChange":1000.0,"status":4}])";
    putSave("landseeddata.json", bush);
    putSave("userdata.json", R"({"chinese":[{"userid":1,"userlevel":1,"userex":0,"usergold":0,"userdiamond":0}]})");
    // Only the plant bag is cut short. The bush and player files parse, so a harvest that ignored
    // the bag's refusal would have something to change.
    putSave("bagplantdata.json", "[{\"key\":5,");
    const std::string before = save("landseeddata.json");
    // The time handed in is 1000 + 36000 = 37000, ten hours after the bush's timeChange of 1000.
    const CPlantation::Result r = CPlantation::harvest("1_5", 1000.0 + 10 * 3600);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(save("landseeddata.json"), before) << "the bush is not withered";
    // The broken text stays in place as well; it is the next start that moves such a file aside
    // and puts a working one there.
    EXPECT_EQ(save("bagplantdata.json"), "[{\"key\":5,");
}

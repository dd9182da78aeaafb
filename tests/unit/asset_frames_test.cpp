// Every sprite frame the game asks for is in one of the 18 atlases it loads at start,
// the atlases are well formed, and the loose pictures the code opens by path exist.
// Frame names built from numbers are expanded over the catalogue keys, so a new tea,
// fertilizer or tool in the data without its picture fails here.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "View/LoadingScene.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VERDALUNE_SOURCE_ASSETS;

// A rectangle in texture pixels, with the description file it came from. The atlas path is kept so
// that a duplicate name can be reported with the place that had it first.
struct Frame {
    std::string atlas;
    int x = 0, y = 0, w = 0, h = 0;
};

// Faults are collected as text instead of being asserted while loading, so one test can demand
// that there are none and another can feed in a broken atlas and look for the expected ones.
struct AtlasSet {
    std::map<std::string, Frame> frames;
    std::vector<std::string> faults;
};

// A file that cannot be opened gives an empty string and no error. The callers notice it later:
// the size readers return {0, 0} and the JSON parser reports an empty document.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Width and height from a PNG's header; {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    const std::string b = readBytes(p);
    // The first 24 bytes are the 8-byte signature, the length and type of the first chunk (4 bytes
    // each), then width and height (4 bytes each). That is why the sizes are read at 16 and 20,
    // and why anything shorter is turned away before indexing.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    // Big-endian, as PNG stores its numbers: the bytes 00 00 05 00 give 5 << 8 = 1280. Without the
    // uint8_t casts a byte of 0x80 or more could be sign-extended where char is signed and spoil
    // the sum.
    auto be32 = [&](size_t at) {
        return int((uint8_t(b[at]) << 24) | (uint8_t(b[at + 1]) << 16) | (uint8_t(b[at + 2]) << 8) |
                   uint8_t(b[at + 3]));
    };
    return {be32(16), be32(20)};
}

// Width and height from a JPEG's frame header; {0, 0} when none is found.
std::pair<int, int> jpegSize(const fs::path& p) {
    const std::string b = readBytes(p);
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return {0, 0};
    // Starts after the two-byte start marker and hops from segment to segment until a frame header
    // turns up.
    size_t i = 2;
    // The furthest byte read below is i + 8, so this bound keeps every index inside the file.
    while (i + 9 < b.size()) {
        if (uint8_t(b[i]) != 0xFF) return {0, 0};
        const uint8_t marker = uint8_t(b[i + 1]);
        const size_t len = (uint8_t(b[i + 2]) << 8) | uint8_t(b[i + 3]);
        // These are the frame headers that carry the picture size; 0xC4, just past the range, is a
        // Huffman table. Height is stored before width, at i + 5 and i + 7, so the two are swapped
        // to return width first.
        if (marker >= 0xC0 && marker <= 0xC3) {
            return {(uint8_t(b[i + 7]) << 8) | uint8_t(b[i + 8]), (uint8_t(b[i + 5]) << 8) | uint8_t(b[i + 6])};
        }
        // The stored length counts its own two bytes but not the two marker bytes. A segment at 2
        // with length 16 is therefore followed by one at 2 + 2 + 16 = 20. The step is at least 2,
        // so the loop always ends.
        i += 2 + len;
    }
    return {0, 0};
}

// A plist dict holds its keys and values as alternating siblings, so the value is the node right
// after the matching key. The first match wins. A missing key gives a null node, which pugixml
// reads as empty text or as the default number, so callers can chain on the result without testing
// it.
pugi::xml_node dictValue(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) == key) return k.next_sibling();
    }
    return {};
}

// Reads one atlas description, checks it against its texture and adds its frames.
void loadAtlas(const fs::path& root, const std::string& rel, AtlasSet& set) {
    // Only unreadable XML ends the load. The other faults are noted and the checks go on, so one
    // run lists everything that is wrong with an atlas.
    auto fault = [&](const std::string& what) { set.faults.push_back(rel + ": " + what); };
    pugi::xml_document doc;
    if (!doc.load_file((root / rel).c_str())) {
        fault("cannot be read as XML");
        return;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (std::string(dictValue(dict, "format").text().get()) != "verdalune-atlas")
        fault("format is not verdalune-atlas");
    if (dictValue(dict, "version").text().as_int() != 1) fault("version is not 1");
    // The texture name is relative to the folder of the description, not to root.
    const fs::path texture = (root / rel).parent_path() / dictValue(dict, "texture").text().get();
    int tw = 0, th = 0;
    // If neither number can be read, both stay 0, and then every frame is also reported as lying
    // outside.
    if (std::sscanf(dictValue(dict, "size").text().get(), "{%d,%d}", &tw, &th) != 2) fault("size is not {W,H}");
    const auto [pw, ph] = pngSize(texture);
    // A texture that is missing or is not a PNG measures 0 x 0, so it is reported here as a
    // mismatch with any other described size.
    if (pw != tw || ph != th) {
        fault("texture " + texture.filename().string() + " is " + std::to_string(pw) + "x" + std::to_string(ph) +
              ", description says " + std::to_string(tw) + "x" + std::to_string(th));
    }
    if (tw > 2048 || th > 2048) fault("texture larger than 2048 x 2048");
    pugi::xml_node frames = dictValue(dict, "frames");
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        const std::string name = k.text().get();
        pugi::xml_node f = k.next_sibling("dict");
        // The fallbacks of -1 and 0 are values the next test rejects, so a frame that lacks a
        // member is reported too.
        Frame fr{rel, dictValue(f, "x").text().as_int(-1), dictValue(f, "y").text().as_int(-1),
                 dictValue(f, "w").text().as_int(0), dictValue(f, "h").text().as_int(0)};
        // A frame may touch the right or bottom edge but not cross it: in a texture 4096 wide, x =
        // 4000 with w = 144 ends at 4144 and is a fault.
        if (fr.x < 0 || fr.y < 0 || fr.w <= 0 || fr.h <= 0 || fr.x + fr.w > tw || fr.y + fr.h > th) {
            fault("frame " + name + " lies outside its texture");
        }
        // emplace leaves an existing entry alone, so the first atlas keeps the name and is the one
        // the message gives. A frame with a bad rectangle is still added, so it is not reported a
        // second time as missing.
        auto [it, fresh] = set.frames.emplace(name, fr);
        if (!fresh) fault("frame " + name + " is also in " + it->second.atlas);
    }
}

// The atlases are read once, on the first call, and the tests share the result read-only.
const AtlasSet& shipped() {
    static const AtlasSet set = [] {
        AtlasSet s;
        // The sprite-frame lists the loading scene adds, in its order.
        for (const char* rel : CLoadingScene::kAtlasPlists) loadAtlas(kAssets, rel, s);
        return s;
    }();
    return set;
}

// The int values of one member over the entries of a catalogue (array or "chinese" shape).
std::set<int> catalogueInts(const std::string& file, const char* member, const char* filterMember = nullptr,
                            int filterValue = 0) {
    // Failures are recorded with EXPECT and followed by a return, since ASSERT cannot be used in a
    // function that returns a value.
    std::set<int> out;
    const std::string text = readBytes(kAssets / "data" / file);
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    EXPECT_FALSE(doc.HasParseError()) << file;
    if (doc.HasParseError()) return out;
    const rapidjson::Value* arr = &doc;
    if (doc.IsObject() && doc.HasMember("chinese")) arr = &doc["chinese"];
    EXPECT_TRUE(arr->IsArray()) << file;
    if (!arr->IsArray()) return out;
    for (const auto& e : arr->GetArray()) {
        if (!e.IsObject() || !e.HasMember(member) || !e[member].IsInt()) continue;
        // With a filter, an entry counts only if that member is an int of the given value; "type"
        // 1, for instance, picks out the rows whose keys name fertilizer pictures.
        if (filterMember &&
            !(e.HasMember(filterMember) && e[filterMember].IsInt() && e[filterMember].GetInt() == filterValue)) {
            continue;
        }
        out.insert(e[member].GetInt());
    }
    // An empty set would leave the callers with no names to look for and let them pass, so a
    // renamed member has to fail here.
    EXPECT_FALSE(out.empty()) << file << " has no int " << member;
    return out;
}

std::set<int> unite(std::initializer_list<std::set<int>> sets) {
    std::set<int> out;
    for (const auto& s : sets) out.insert(s.begin(), s.end());
    return out;
}

// A pattern with one %d ignores b. With two, format("s%d_%d.png", 3, 4) gives "s3_4.png". Results
// beyond 127 characters are cut.
std::string format(const std::string& pattern, int a, int b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern.c_str(), a, b);
    return buf;
}

// Gives "" when every name is found. Otherwise it lists the missing ones, so comparing it with ""
// prints all of them in one failure.
std::string missingOf(const std::vector<std::string>& names) {
    std::string missing;
    for (const auto& n : names) {
        if (!shipped().frames.count(n)) missing += " " + n;
    }
    return missing;
}

TEST(AssetFrames, AtlasesAreWellFormedAndNamesAreUnique) {
    std::string faults;
    for (const auto& f : shipped().faults) faults += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults;
    // Guards against passing on nothing: a set that loaded few or no frames would have few faults
    // to show.
    EXPECT_GT(shipped().frames.size(), 500u);
}

TEST(AssetFrames, ACheckedAtlasReportsItsFaults) {
    // A texture whose size disagrees with its description, a frame outside it, and a name
    // that an earlier atlas already holds are each reported.
    std::string tmpl = (fs::temp_directory_path() / "verdalune-atlas-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and so needs the string's own writable buffer. The new
    // folder has a name of its own, which keeps parallel runs apart.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    fs::copy_file(kAssets / "pictures/landStatusPlist/landStatusPlist.png", dir / "t.png",
                  fs::copy_options::overwrite_existing);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before loadAtlas reads it. One frame carries two faults: 4000 + 144 passes the width of
    // 4096, and its height of 72 passes 16.
    std::ofstream(dir / "a.plist")
        << "<plist version=\"1.0\"><dict><key>format</key><string>verdalune-atlas</string>"
           "<key>version</key><integer>1</integer><key>texture</key><string>t.png</string>"
           "<key>size</key><string>{4096,16}</string><key>frames</key><dict>"
           "<key>land0.png</key><dict><key>x</key><integer>4000</integer><key>y</key><integer>0</integer>"
           "<key>w</key><integer>144</integer><key>h</key><integer>72</integer></dict>"
           "</dict></dict></plist>";
    AtlasSet set;
    // Stands for an atlas loaded before, so that the same name in a.plist becomes a duplicate.
    set.frames.emplace("land0.png", Frame{"earlier.plist"});
    loadAtlas(dir, "a.plist", set);
    fs::remove_all(dir);
    std::string all;
    for (const auto& f : set.faults) all += f + "\n";
    EXPECT_NE(all.find("description says 4096x16"), std::string::npos) << all;
    EXPECT_NE(all.find("larger than 2048"), std::string::npos) << all;
    EXPECT_NE(all.find("land0.png lies outside"), std::string::npos) << all;
    EXPECT_NE(all.find("land0.png is also in earlier.plist"), std::string::npos) << all;
}

TEST(AssetFrames, FramesNamedByTheCodeExist) {
    // Nothing here reads the sources, so a literal frame name that the code starts to use must be
    // added to this list by hand.
    const std::vector<std::string> names = {
        // map, plots, bubbles and the harvest fly-ups
        "HightLand.png", "iv_plusSymbol.png", "iv_StirHavestExp.png", "iv_StirHavestTea.png", "gl_fry.png",
        "gl_shop.png", "gl_store.png", "btn_honeycomb.png", "iv_awardBox1.png", "iv_beeNULL.png", "iv_get.png",
        // main scene, guide, notices and confirm boxes
        "iv_teaKnowledge.png", "iv_enterExam.png", "btn_updateLandNormal.png", "arrowhead.png", "guidGirl.png",
        "iv_newPlayerBg.png", "btn_newKnow.png", "messagebox_bg.png", "iv_actMessageBoxBg.png", "btn_actOKNormal.png",
        "btn_actOKSelected.png", "btn_actCancelNormal.png", "btn_actCancelSelected.png", "indexBG.png", "dialog/on.png",
        "dialog/off.png",
        // planting panel, fertilizer list, land upgrade
        "storeui_bg.png", "iv_titleSeed.png", "storeui_item_bg.png", "storeui_grow.png", "btn_goShopNormal.png",
        "fertilizer_item.png", "btn_useNormal.png", "btn_inUpdateLandNormal.png", "btn_inUpdateLandSelected.png",
        // item cells, shop, warehouse
        "iv_seedBg.png", "price.png", "num.png", "iv_roleStone.png", "gunDongTiao.png", "luck_small.png",
        "unLock_small.png", "null_small.png", "iv_moneyLess.png", "iv_DiamondLess.png", "iv_levelLess.png",
        "iv_teaArtLevelLess.png", "110.png", "fertilizer2.png",
        // processing
        "iv_plantBg.png", "iv_plantLessBg.png", "iv_selected.png", "iv_redStone.png", "iv_blueStone.png",
        // knowledge and exams
        "iv_tongGuan.png", "iv_yinGuan.png", "iv_jinGuan.png", "iv_baiJinGuan.png", "iv_notPass.png",
        "iv_perfectPass.png", "btn_goTestNormal.png", "btn_goTestSelected.png", "btn_testAgainSelected.png",
        "btn_trueExamCur.png", "btn_trueExamNor.png", "btn_trueExamPass.png", "btn_trueExamRig.png",
        "btn_trueExamWro.png", "iv_dayExamRight.png", "iv_dayExamWrong.png", "iv_playerRankBg.png",
        // activities, VIP, bees, award box, friends
        "btn_activityNormal.png", "btn_activityDisabled.png", "iv_symbolNew.png", "iv_ableReceive.png",
        "iv_bulkhead.png", "iv_bulkheadNull.png", "btn_receive.png", "iv_activityGold.png", "iv_levelExp.png",
        "iv_levelExp2.png", "iv_successReceive.png", "act_honeycombPlate1.png", "iv_getGold500.png", "lv_friendBg.png",
        "iv_friendBg.png"};
    EXPECT_EQ(missingOf(names), "");
}

TEST(AssetFrames, NumberedSeriesAreComplete) {
    // Both ends are included: a series from 1 to 12 asks for twelve pictures.
    struct Series {
        const char* pattern;
        int from, to;
    };
    const Series series[] = {
        {"dogActRight%d.png", 1, 12},
        {"dogActLeft%d.png", 1, 12},
        {"waterwheel%d.png", 1, 5},
        {"act_bee%d.png", 1, 16},
        {"stirFriedAction%d.png", 1, 13},
        {"harvest%d.png", 1, 5},
        {"iv_bubble%d.png", 1, 3},
        {"updateEffect%d.png", 1, 36},
        {"updateSuccess%d.png", 1, 15},
        {"updateFailed%d.png", 1, 14},
        {"btn_actOK%d.png", 1, 6},
        {"btn_actCancel%d.png", 1, 10},
        {"guide%d.png", 1, 10},
        {"act_honeycomb%d.png", 1, 5},
        {"act_toppeOver%d.png", 1, 3},
        {"s_status%d.png", 0, 5},
        {"land%d.png", 0, 5},
        {"iv_score%d.png", 60, 99},
        {"iv_teaLevelTip%d.png", 1, 5},
        {"VIP%d.png", 1, 5},
        {"boiler%d.png", 1, 7},
        {"boilerTea%d.png", 1, 7},
        {"fertilizer%d.png", 1, 5},
    };
    for (const auto& s : series) {
        std::vector<std::string> names;
        for (int i = s.from; i <= s.to; ++i) names.push_back(format(s.pattern, i));
        EXPECT_EQ(missingOf(names), "") << s.pattern;
        // an animation whose frames change size jumps about on screen
        const auto& frames = shipped().frames;
        // Without the first frame there is no size to compare with, and at() would throw. The gap
        // has already been reported above.
        if (!frames.count(names.front())) continue;
        const Frame& first = frames.at(names.front());
        for (const auto& n : names) {
            if (!frames.count(n)) continue;
            EXPECT_EQ(frames.at(n).w, first.w) << n;
            EXPECT_EQ(frames.at(n).h, first.h) << n;
        }
    }
}

TEST(AssetFrames, PicturesPickedByCatalogueKeysExist) {
    const std::set<int> seeds = catalogueInts("storedata.json", "key");
    const std::set<int> plants = catalogueInts("plantdata.json", "key");
    const std::set<int> books = catalogueInts("technologyBook.json", "key");
    const std::set<int> teaKeys = unite({seeds, plants});
    std::set<int> materials = catalogueInts("laboraryData.json", "materialKey");
    materials.erase(0);  // the gold row shows "price.png"
    std::set<int> vipTeas = catalogueInts("VIPAwardData.json", "awardKey3");
    // One pattern may serve several catalogues, so its keys are united before the names are built.
    // Key 9 of the boxKey pictures is added by hand to the type 3 rows of the fertilizer
    // catalogue.
    struct Keyed {
        const char* pattern;
        std::set<int> keys;
    };
    const Keyed keyed[] = {
        {"%d.png", unite({teaKeys, vipTeas})},
        {"teaProduct%d.png", unite({plants, materials})},
        {"book%d.png", unite({books, plants})},
        {"fertilizer%d.png", unite({catalogueInts("storefertilizer.json", "key", "type", 1),
                                    catalogueInts("VIPAwardData.json", "awardKey2"),
                                    catalogueInts("bagLevelPackage.json", "fertilizerKey")})},
        {"experience%d.png", catalogueInts("storefertilizer.json", "key", "type", 2)},
        {"boxKey%d.png", unite({catalogueInts("storefertilizer.json", "key", "type", 3), {9}})},
        {"stirFriedTools%d.png", catalogueInts("updateTools.json", "key")},
        {"boiler%d.png", catalogueInts("boilerStyle.json", "key")},
        {"boilerTea%d.png", catalogueInts("boilerStyle.json", "key")},
        {"labProduct%d.png", catalogueInts("laboraryData.json", "productKey")},
        {"VIP%d.png", catalogueInts("VIPLevelData.json", "key")},
        {"land%d.png", catalogueInts("landdata.json", "type")},
    };
    for (const auto& k : keyed) {
        std::vector<std::string> names;
        for (int key : k.keys) names.push_back(format(k.pattern, key));
        EXPECT_EQ(missingOf(names), "") << k.pattern;
    }
    // every seed has its five growth stages, drawn on one canvas so the bush stays put
    for (int key : seeds) {
        std::vector<std::string> stages;
        for (int st = 0; st <= 4; ++st) stages.push_back(format("s%d_%d.png", key, st));
        EXPECT_EQ(missingOf(stages), "") << "seed " << key;
    }
}

TEST(AssetFrames, FramesHaveTheSizesTheirPlacementsAssume) {
    const auto& frames = shipped().frames;
    // A name that no atlas holds measures {0, 0} instead of throwing.
    auto size = [&](const std::string& n) {
        auto it = frames.find(n);
        return it == frames.end() ? std::pair<int, int>{0, 0} : std::pair<int, int>{it->second.w, it->second.h};
    };
    // plots tile the isometric grid that steps 72 across and 36 up
    for (int t = 0; t <= 5; ++t) EXPECT_EQ(size(format("land%d.png", t)), (std::pair<int, int>{144, 72})) << t;
    EXPECT_EQ(size("HightLand.png"), size("land2.png"));
    // the bee's touch target covers the bee
    EXPECT_EQ(size("iv_beeNULL.png"), size("act_bee1.png"));
    // the grid of six cells a row and two rows must fit the 1226 x 380 page
    const auto cell = size("iv_seedBg.png");
    // Five steps of cell width plus 26, a margin of 50 and one last full cell come to 6 * width +
    // 180. A cell may be at most 174 wide (1224); at 175 the sum is 1230.
    EXPECT_LE(5 * (cell.first + 26) + 50 + cell.first, 1226);
    // Two rows and 11 pixels leave room for a cell height of 184 (379), but not 185 (381).
    EXPECT_LE(2 * cell.second + 11, 380);
    // the confirm box holds its OK and Cancel buttons, placed right of its centre
    const auto box = size("iv_actMessageBoxBg.png");
    const auto cancel = size("btn_actCancelNormal.png");
    // Cancel is centred 260 to the right of the middle, and half its width reaches further. With a
    // box of 800 and a button of 200 its edge would lie at 400 + 260 + 100 = 760, inside the box.
    EXPECT_LE(box.first / 2 + 260 + cancel.first / 2, box.first);
    EXPECT_EQ(size("btn_actOKNormal.png"), size("btn_actOKSelected.png"));
    EXPECT_EQ(size("btn_actCancelNormal.png"), size("btn_actCancelSelected.png"));
    // the formal exam's 33 question buttons a row, centred from x = 100 with 6 px gaps, and its
    // four rows stepping down from y = 160, stay on the 1240 x 690 exam paper
    const auto question = size("btn_trueExamNor.png");
    // A missing picture measures 0 x 0 and would pass both limits below, so its width is checked
    // first.
    EXPECT_GT(question.first, 0);
    // The last of 33 centres is 32 steps from the first. A width of 29 ends at 100 + 32 * 35 + 14
    // = 1234; a width of 30 would end at 1267.
    EXPECT_LE(100 + 32 * (question.first + 6) + question.first / 2, 1240);
    // Three steps down from 160, then half a button: a height of 41 leaves 160 - 138 - 20 = 2,
    // while 42 gives -2.
    EXPECT_GE(160 - 3 * (question.second + 5) - question.second / 2, 0);
    // The limits above were worked out for the "Nor" picture alone; equal sizes carry them over to
    // the other states.
    for (const char* state : {"Cur", "Pass", "Rig", "Wro"}) {
        EXPECT_EQ(size(std::string("btn_trueExam") + state + ".png"), question) << state;
    }
}

TEST(AssetFrames, PicturesOpenedByPathExist) {
    EXPECT_EQ(jpegSize(kAssets / "game/gl/gl_bg.jpg"), (std::pair<int, int>{1280, 720}));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(jpegSize(kAssets / format("pictures/aboutUs/pic%d.jpg", i)), (std::pair<int, int>{1280, 720})) << i;
    }
    // digits 0-9 of 24 x 32 starting at "0"
    const auto [w, h] = pngSize(kAssets / "fonts/GUI/labelatlasimg.png");
    // Ten digits of 24 pixels need 240, and the remainder test keeps the strip to whole cells.
    EXPECT_GE(w, 240);
    EXPECT_EQ(w % 24, 0);
    EXPECT_EQ(h, 32);
}

}  // namespace

// Base64 and the coded integer preferences.
#include <gtest/gtest.h>

#include <climits>

#include "UtilTools/DataBase64.h"
#include "UtilTools/UtilTools.h"
#include "data_fixture.h"

// Checks each pair in both directions, so encoder and decoder must agree. Input length decides the
// padding: one spare byte ends in two "=", two spare bytes in one, and whole groups of three in
// none.
TEST(DataBase64, EncodesWithPadding) {
    // In the last row the bytes ff fe fd split into the six-bit values 63, 63, 59 and 61, which
    // are "/", "/", "7" and "9". Bytes above 7f must therefore be handled as unsigned.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"-5", "LTU="},
        {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(DataBase64::SaveData(plain), coded) << plain;
        EXPECT_EQ(DataBase64::ParseData(coded), plain) << coded;
    }
}

TEST(DataBase64, DecodingStopsEarly) {
    // "Zg" carries 12 bits: the first 8 make "f" and the other 4 are dropped. Decoding reports no
    // error here; it hands back the bytes complete before the stop.
    const std::pair<const char*, std::string> cases[] = {
        {"Zg", "f"},           // two characters, no padding: one byte
        {"Zm8", "fo"},         // three characters: two bytes
        {"Z", ""},             // one character carries no whole byte
        {"Zm9v=Zm9v", "foo"},  // stops at the first "="
        {"Zm9v*Zm9v", "foo"},  // stops at the first character outside the alphabet
        {"Zm 9v", "f"},        // whitespace too
        {"Zm9vYg==Zm9v", "foob"},
    };
    for (const auto& [coded, plain] : cases) EXPECT_EQ(DataBase64::ParseData(coded), plain) << coded;
}

namespace {
class DataCodedIntegerTest : public datatest::DataTest {};
}  // namespace

TEST_F(DataCodedIntegerTest, StoresBase64TextAndReadsItBack) {
    auto* prefs = engine::Preferences::getInstance();
    // Each pass overwrites the same key, and INT_MIN must stay last because the literal check
    // after the loop reads what that pass stored.
    for (int v : {0, 1, -5, 42, INT_MAX, INT_MIN}) {
        UtilTools::setIntegerForKey("xms", v);
        EXPECT_EQ(prefs->getStringForKey("xms"), DataBase64::SaveData(std::to_string(v)));
        EXPECT_EQ(UtilTools::getIntegerForKey("xms"), v);
    }
    EXPECT_EQ(prefs->getStringForKey("xms"), DataBase64::SaveData("-2147483648"));
    EXPECT_FALSE(prefs->isDirty());  // flushed at once
    // A missing key reads as 0, the same as a stored 0, so callers can't tell the two apart by
    // value.
    EXPECT_EQ(UtilTools::getIntegerForKey("absent"), 0);
}

TEST_F(DataCodedIntegerTest, TextThatIsNotANumberReadsAsItsLeadingDigits) {
    auto* prefs = engine::Preferences::getInstance();
    // These texts go in through the plain string setter, which lets the test store values
    // setIntegerForKey would not produce. "not base64 !" decodes only up to the space, giving two
    // bytes that are no digits, hence 0.
    const std::pair<std::string, int> cases[] = {
        {"not base64 !", 0},
        {DataBase64::SaveData("abc"), 0},
        {DataBase64::SaveData("12abc"), 12},
        {DataBase64::SaveData("+7"), 7},
        {DataBase64::SaveData("99999999999"), INT_MAX},  // saturates, never wraps
        {DataBase64::SaveData("-99999999999"), INT_MIN},
    };
    for (const auto& [stored, expected] : cases) {
        prefs->setStringForKey("xes", stored);
        EXPECT_EQ(UtilTools::getIntegerForKey("xes"), expected) << stored;
    }
}

TEST_F(DataCodedIntegerTest, KeyLengthIsCheckedButTheValueIsStored) {
    // Fifty characters is the shortest length the message rules out. The check only logs: the
    // value is still stored and can be read back under the long key.
    const std::string longKey(50, 'k');
    UtilTools::setIntegerForKey(longKey, 3);
    EXPECT_TRUE(log_.contains("Assert failed: pKey'length should > 0 and < 50"));
    EXPECT_EQ(UtilTools::getIntegerForKey(longKey), 3);
    // Without this the message from the 50-character key would still be in the log and fail the
    // check for the 49-character one.
    log_.clear();
    UtilTools::setIntegerForKey(std::string(49, 'k'), 3);
    EXPECT_TRUE(log_.lines().empty());
}

#include "Data/SafeSum.h"

TEST(DataSafeSum, RefusesOrSaturatesInsteadOfWrapping) {
    const struct {
        int a, b;
        bool fits;
        int saturated;
    } cases[] = {
        {1, 2, true, 3},
        {INT_MAX, 0, true, INT_MAX},
        {INT_MAX, 1, false, INT_MAX},
        {INT_MIN, -1, false, INT_MIN},
        {INT_MAX, INT_MIN, true, -1},
        {2000000000, 2000000000, false, INT_MAX},
    };
    for (const auto& c : cases) {
        // No row adds up to 42, so finding 42 afterwards proves that a refused sum leaves the
        // output untouched.
        int out = 42;
        EXPECT_EQ(data::addWithinRange(c.a, c.b, out), c.fits) << c.a << " + " << c.b;
        EXPECT_EQ(out, c.fits ? c.saturated : 42);
        EXPECT_EQ(data::addSaturated(c.a, c.b), c.saturated);
    }
}

#include "Model/Seed/CSeed.h"

// A land ratio of 1e300 once made a bush of -2147483648 leaves.
TEST(DataSafeSum, RealsFromContentBecomeIntsWithinRange) {
    // The fraction is cut toward zero, so -13.5 gives -13 and not -14. Values past either end stop
    // at that end, and NaN becomes 0.
    const struct {
        double v;
        int i;
    } cases[] = {{13.5, 13},        {-13.5, -13},       {2147483647.9, INT_MAX},
                 {1e300, INT_MAX},  {-1e300, INT_MIN},  {-2147483648.5, INT_MIN},
                 {std::nan(""), 0}, {HUGE_VAL, INT_MAX}};
    for (const auto& c : cases) EXPECT_EQ(data::clampToInt(c.v), c.i) << c.v;

    storemessage row{};
    row.teaNum = 2000000000;
    row.empirical = 5;
    landBenefit benefit{};
    benefit.productRatio = 1e300;
    benefit.experienceRatio = 1e300;
    const CSeed::S_SeedInfo info = CSeed::makeSeedInfo(row, benefit, 0);
    EXPECT_EQ(info.teaNum, INT_MAX);
    EXPECT_EQ(info.experience, INT_MAX);
}

// The compact save form and the number typing the saves rely on.
#include <cfloat>
#include <cmath>
#include <limits>

#include "data_fixture.h"

using namespace datatest;
using data::JsonDialect;
using data::JsonValue;
using data::parseJson;
using data::writeCompact;

namespace {
// The path is built from a macro, so the build has to define VERDALUNE_TEST_DIR for this file to
// compile.
const fs::path kFixtures = fs::path(VERDALUNE_TEST_DIR) / "unit/fixtures/data";

// appendReal adds to the end of a string, so each call starts from an empty one and returns the
// number's text alone.
std::string real(double d) {
    std::string s;
    data::appendReal(s, d);
    return s;
}
}  // namespace

TEST(DataJson, CompactFormMatchesTheGoldenFileByteForByte) {
    // The input is parsed in the Writer dialect and the golden file below in the Reader dialect,
    // which proves that written output is plain enough for the stricter parser.
    auto r = parseJson(readText(kFixtures / "compact_in.json"), JsonDialect::Writer);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(writeCompact(r.value), readText(kFixtures / "compact_golden.json"));
    // Writing is stable: the golden file reads back to itself.
    auto again = parseJson(readText(kFixtures / "compact_golden.json"), JsonDialect::Reader);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(writeCompact(again.value), readText(kFixtures / "compact_golden.json"));
}

TEST(DataJson, RealsKeepSixteenDigitsAndAPoint) {
    // A whole value such as 3600 needs its ".0" because the parser types numbers by spelling, and
    // "3600" would come back as an integer. 1e+16 needs no point, since an exponent also marks a
    // real. DBL_MAX is 1.7976931348623157e308: rounding to 16 digits would end in 316, above the
    // largest double, so the last digit is cut to 315.
    const std::pair<double, const char*> cases[] = {
        {3600.0, "3600.0"},
        {0.5, "0.5"},
        {12.0, "12.0"},
        {-0.0, "-0.0"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1, "0.1"},
        {static_cast<double>(0.1f), "0.1000000014901161"},
        {1e16, "1e+16"},
        {1234567890123456.0, "1234567890123456.0"},
        {1e-7, "1e-07"},
        {5e-324, "4.940656458412465e-324"},
        {DBL_MAX, "1.797693134862315e+308"},  // 16 digits would round past the range
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(real(value), text);
        // Whatever is written reads back as a real (or, for null, as no value at all).
        auto r = parseJson(std::string("[") + real(value) + "]", JsonDialect::Reader);
        ASSERT_TRUE(r.ok) << r.error;
        const JsonValue& v = r.value.items()[0];
        EXPECT_TRUE(v.isWrittenReal() || v.isNull());
    }
}

TEST(DataJson, NumbersAreTypedByHowTheyWereWritten) {
    struct Case {
        const char* text;
        bool int32;
        bool real;
    };
    // An integer spelling outside the 32-bit range is neither kind, so both flags are false for
    // 2147483648. 1e-400 is too small for a double yet still counts as a real, unlike 1e400, which
    // is a parse error in the next test.
    const Case cases[] = {
        {"12", true, false},
        {"12.0", false, true},
        {"1e2", false, true},
        {"1E+2", false, true},
        {"-0", true, false},
        {"-0.0", false, true},
        {"2147483647", true, false},
        {"-2147483648", true, false},
        {"2147483648", false, false},
        {"-2147483649", false, false},
        {"123456789012345678901234567890", false, false},
        {"1e-400", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = parseJson(std::string("[") + c.text + "]", JsonDialect::Reader);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.value.items()[0].isInt32(), c.int32);
        EXPECT_EQ(r.value.items()[0].isWrittenReal(), c.real);
    }
}

TEST(DataJson, ParseErrorsCarryTheParserMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "The document is empty."},
        {"[1,", "Invalid value."},
        {"[1e400]", "Number too big to be stored in double."},
        {"[1] [2]", "The document root must not be followed by other values."},
        {"// note\n[1]", "Invalid value."},  // readers take plain JSON only
    };
    // The texts are compared whole because they reach the log: the reader tests look for "The
    // document is empty." after GetParseError.
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        auto r = parseJson(text, JsonDialect::Reader);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, message);
    }
    // Hostile nesting is an error, not a stack overflow.
    EXPECT_FALSE(parseJson(std::string(100000, '['), JsonDialect::Writer).ok);
}

// The dialects disagree on purpose-built input: reading gives 1, but parsing as Writer and writing
// back leaves only 2. A later read of the rewritten text would then give 2.
TEST(DataJson, RepeatedNamesReaderTakesFirstWriterKeepsLast) {
    const char* text = R"({"a":1,"a":2})";
    auto rd = parseJson(text, JsonDialect::Reader);
    auto wr = parseJson(text, JsonDialect::Writer);
    // Both parses must succeed before find("a") is dereferenced below.
    ASSERT_TRUE(rd.ok && wr.ok);
    EXPECT_EQ(rd.value.find("a")->asInt64(), 1);
    EXPECT_EQ(writeCompact(wr.value), "{\"a\":2}\n");
}

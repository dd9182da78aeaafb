/*
 * Drives the Preferences store through its typed setters and getters, flush() to disk and the file
 * it reads back. The round-trip tests share one order: set values, flush(), reload(), then read,
 * so that what they check has come from the file and not from memory. Two tests write a broken
 * file themselves and check which entries survive, what is restored from the copy of an earlier
 * flush, and what takeRecovery() reports about it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "support/HeadlessFixture.h"

using engine::Preferences;

class PreferencesTest : public HeadlessFixture {
protected:
    // Fetched anew on each call, so no test holds a pointer across reload().
    Preferences* prefs() { return Preferences::getInstance(); }
    // Forgets the in-memory state so the next read comes from the file.
    void reload() { Preferences::reset(); }
};

TEST_F(PreferencesTest, MissingKeysReadAsZeroFalseAndEmpty) {
    EXPECT_EQ(prefs()->getIntegerForKey("xms"), 0);
    EXPECT_FALSE(prefs()->getBoolForKey("xms"));
    EXPECT_EQ(prefs()->getDoubleForKey("xms"), 0.0);
    EXPECT_EQ(prefs()->getStringForKey("xms"), "");
    EXPECT_EQ(prefs()->getIntegerForKey("xms", 7), 7);
    // Checked last, so it also shows that the reads above, the one with a default of 7 included,
    // did not create the key.
    EXPECT_FALSE(prefs()->hasKey("xms"));
}

TEST_F(PreferencesTest, EveryTypeSurvivesAFlushAndAReload) {
    const std::string awkward = "tab\there\nnew line \\ backslash, 中文 and = signs";
    // This is the smallest int. It is written as a subtraction because the literal 2147483648 does
    // not fit an int.
    prefs()->setIntegerForKey("int", -2147483647 - 1);
    prefs()->setIntegerForKey("max", 2147483647);
    prefs()->setBoolForKey("bool", true);
    // The sum is 0.30000000000000004, not 0.3, so the exact comparison after the reload fails if
    // the file keeps too few digits.
    prefs()->setDoubleForKey("double", 0.1 + 0.2);
    prefs()->setDoubleForKey("huge", 1e300);
    prefs()->setStringForKey("string", awkward);
    prefs()->setStringForKey("key with\ttab", "v");
    prefs()->setStringForKey("empty", "");
    ASSERT_TRUE(prefs()->flush());
    reload();
    EXPECT_EQ(prefs()->getIntegerForKey("int"), -2147483647 - 1);
    EXPECT_EQ(prefs()->getIntegerForKey("max"), 2147483647);
    EXPECT_TRUE(prefs()->getBoolForKey("bool"));
    EXPECT_EQ(prefs()->getDoubleForKey("double"), 0.1 + 0.2);
    EXPECT_EQ(prefs()->getDoubleForKey("huge"), 1e300);
    EXPECT_EQ(prefs()->getStringForKey("string"), awkward);
    EXPECT_EQ(prefs()->getStringForKey("key with\ttab"), "v");
    // A missing key also reads as "", so only hasKey() can tell a stored empty string from a lost
    // one.
    EXPECT_TRUE(prefs()->hasKey("empty"));
}

TEST_F(PreferencesTest, ChangesAreNotWrittenBeforeFlush) {
    prefs()->setIntegerForKey("a", 1);
    EXPECT_FALSE(fileExists(Preferences::kFileName));
    ASSERT_TRUE(prefs()->flush());
    // This 2 is never flushed, so the reload must bring back the 1.
    prefs()->setIntegerForKey("a", 2);
    reload();
    EXPECT_EQ(prefs()->getIntegerForKey("a"), 1);
}

TEST_F(PreferencesTest, DeletedKeysStayDeletedAfterFlush) {
    prefs()->setStringForKey("a", "x");
    // The key has to reach the file first; otherwise the second flush would have nothing to
    // remove.
    prefs()->flush();
    prefs()->deleteValueForKey("a");
    prefs()->flush();
    reload();
    EXPECT_FALSE(prefs()->hasKey("a"));
}

TEST_F(PreferencesTest, DamagedLinesAreSkippedAndTheRestIsKept) {
    writeFile(Preferences::kFileName,
              "verdalune-preferences 1\n"
              "i\tgood\t42\n"
              "i\ttoo big\t99999999999\n"
              "x\tunknown type\t1\n"
              "no tabs at all\n"
              "b\tflag\t1\n"
              "s\tbad escape\t\\q\n"
              "d\treal\t2.5\n");
    EXPECT_EQ(prefs()->getIntegerForKey("good"), 42);
    EXPECT_TRUE(prefs()->getBoolForKey("flag"));
    EXPECT_EQ(prefs()->getDoubleForKey("real"), 2.5);
    EXPECT_FALSE(prefs()->hasKey("too big"));
    EXPECT_FALSE(prefs()->hasKey("bad escape"));
    EXPECT_TRUE(log().contains("line 3 cannot be read"));
    Preferences::Recovery r = Preferences::takeRecovery();
    EXPECT_FALSE(r.fromPrevious) << "no earlier copy to go back to";
    EXPECT_TRUE(std::filesystem::exists(writableDir() + "/" + r.movedTo));
}

// A damaged file used to be replaced silently, losing the first-run flags; now
// it is kept aside and the copy of the flush before comes back.
TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndThePreviousCopyRestored) {
    const std::string path = writableDir() + "/" + Preferences::kFileName;
    struct Case {
        const char* title;
        std::function<void()> damage;
    };
    // The last case removes the file first because a folder cannot be created where a file stands.
    const Case cases[] = {
        {"garbage", [&] { writeFile(Preferences::kFileName, "\x01\x02 not preferences"); }},
        {"empty", [&] { writeFile(Preferences::kFileName, ""); }},
        {"cut short", [&] { writeFile(Preferences::kFileName, "verdalune-preferences 1\ni\txifp"); }},
        {"a folder",
         [&] {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each round starts with neither the file nor its previous copy, so whatever is restored
        // comes from this round's own flushes.
        std::filesystem::remove_all(path);
        std::filesystem::remove(path + ".prev");
        reload();
        prefs()->setIntegerForKey("xifp", 1);
        prefs()->setBoolForKey("isFirst_newPlayerPackage", true);
        ASSERT_TRUE(prefs()->flush());
        // Only the second flush holds "loe", so the checks after the damage use the two keys that
        // the previous copy has as well.
        prefs()->setIntegerForKey("loe", 7);
        ASSERT_TRUE(prefs()->flush());  // the first copy is now the previous one
        c.damage();
        reload();
        EXPECT_EQ(prefs()->getIntegerForKey("xifp"), 1);
        EXPECT_TRUE(prefs()->getBoolForKey("isFirst_newPlayerPackage"));
        Preferences::Recovery r = Preferences::takeRecovery();
        EXPECT_TRUE(r.fromPrevious);
        // This must stop the test: with an empty name the remove_all at the end of the loop would
        // be given the writable folder itself.
        ASSERT_FALSE(r.movedTo.empty());
        EXPECT_TRUE(std::filesystem::exists(writableDir() + "/" + r.movedTo));
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "the restored copy is on disk again";
        EXPECT_TRUE(Preferences::takeRecovery().movedTo.empty()) << "reported once";
        std::filesystem::remove_all(writableDir() + "/" + r.movedTo);
    }
}

TEST_F(PreferencesTest, ReadingAsAnotherTypeConverts) {
    prefs()->setStringForKey("n", "12");
    prefs()->setIntegerForKey("i", 3);
    prefs()->setDoubleForKey("d", 2.9);
    EXPECT_EQ(prefs()->getIntegerForKey("n"), 12);
    EXPECT_EQ(prefs()->getStringForKey("i"), "3");
    // The fraction is cut off, not rounded: 2.9 reads as 2.
    EXPECT_EQ(prefs()->getIntegerForKey("d"), 2);
    EXPECT_TRUE(prefs()->getBoolForKey("i"));
    prefs()->setStringForKey("text", "abc");
    // Text that is no number gives the caller's default, here 5, and not 0.
    EXPECT_EQ(prefs()->getIntegerForKey("text", 5), 5);
}

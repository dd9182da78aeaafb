/*
 * Checks how FileUtils finds, reads and writes files, against real folders made inside the
 * fixture's temporary directory. The lookup tests set their own search paths first and then ask by
 * relative name. The write tests compare the folder's contents afterwards, so both the bytes and
 * any stray temporary count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "support/HeadlessFixture.h"

using engine::FileUtils;
namespace fs = std::filesystem;

class FileUtilsTest : public HeadlessFixture {
protected:
    FileUtils* files() { return FileUtils::getInstance(); }
    std::string path(const std::string& name) { return writableDir() + "/" + name; }
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    fs::create_directories(path("first/data"));
    fs::create_directories(path("second/data"));
    writeFile("second/data/a.json", "second");
    writeFile("second/data/b.json", "second b");
    writeFile("first/data/a.json", "first");
    files()->setSearchPaths({path("first"), path("second")});
    EXPECT_EQ(files()->getStringFromFile("data/a.json"), "first");
    EXPECT_EQ(files()->getStringFromFile("data/b.json"), "second b");
    // Only the second folder has b.json, so the search goes on past the first. A name found
    // nowhere gives an empty string, not an error.
    EXPECT_EQ(files()->fullPathForFilename("data/b.json"), path("second/data/b.json"));
    EXPECT_EQ(files()->fullPathForFilename("data/none.json"), "");
    EXPECT_FALSE(files()->isFileExist("data"));                                 // a folder is not a file
    EXPECT_EQ(files()->getStringFromFile(path("first/data/a.json")), "first");  // absolute
}

TEST_F(FileUtilsTest, NamesThatClimbOutOfTheAssetFoldersAreRefused) {
    fs::create_directories(path("root/sub"));
    writeFile("secret.txt", "outside");
    writeFile("root/sub/in.txt", "inside");
    files()->setSearchPaths({path("root")});
    // The secret file really exists one level above the search folder, so an empty result here
    // means the name was refused, not that nothing was there.
    EXPECT_EQ(files()->getStringFromFile("../secret.txt"), "");
    EXPECT_EQ(files()->getStringFromFile("sub/../../secret.txt"), "");
    // Dots alone are not refused. This name goes down one level, back to the root and down again,
    // never above it, while the one before ends one level too high.
    EXPECT_EQ(files()->getStringFromFile("sub/../sub/in.txt"), "inside");
}

TEST_F(FileUtilsTest, ReadFileTellsMissingFromEmpty) {
    writeFile("empty.txt", "");
    // Starts non-empty so that the check below proves the read cleared it. The contents alone
    // cannot tell an empty file from a missing one; the return value does.
    std::string out = "x";
    EXPECT_TRUE(files()->readFile(path("empty.txt"), out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(files()->readFile(path("missing.txt"), out));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    writeFile("save.json", "old");
    std::string big(1 << 20, 'z');
    ASSERT_TRUE(FileUtils::writeFileAtomically(path("save.json"), big));
    EXPECT_EQ(readFile("save.json"), big);
    // Three bytes over a file of 1,048,576: nothing of the longer version may remain.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path("save.json"), "new"));
    EXPECT_EQ(readFile("save.json"), "new");
    EXPECT_EQ(files()->listFiles(writableDir()), (std::vector<std::string>{"save.json"}));
}

TEST_F(FileUtilsTest, AFailedAtomicWriteKeepsWhatWasThereAndCleansUp) {
    // The rename cannot replace a folder that holds something.
    fs::create_directories(path("save.json"));
    writeFile("save.json/keep", "old");
    EXPECT_FALSE(FileUtils::writeFileAtomically(path("save.json"), "new"));
    EXPECT_EQ(readFile("save.json/keep"), "old");
    EXPECT_EQ(files()->listFiles(writableDir()), (std::vector<std::string>{"save.json"})) << "no temporary left";
    EXPECT_TRUE(log().contains("cannot write"));
}

TEST_F(FileUtilsTest, AWriteIntoAMissingFolderFailsCleanly) {
    EXPECT_FALSE(FileUtils::writeFileAtomically(path("nowhere/save.json"), "x"));
    // The write does not create the missing parent folder, unlike setWritablePath, which makes the
    // whole chain.
    EXPECT_FALSE(fs::exists(path("nowhere")));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
    ASSERT_TRUE(files()->setWritablePath(path("a/b/c")));
    // The path was given without a slash and comes back with one, so a file name can be appended
    // directly.
    EXPECT_EQ(files()->getWritablePath(), path("a/b/c") + "/");
    EXPECT_TRUE(fs::is_directory(path("a/b/c")));
}

/*
 * Checks that a group of file writes lands as a whole or not at all. Writes made while a
 * transaction is open are staged, and reach their real names only when the outermost one commits.
 * The recovery tests build by hand the folder a killed commit would leave, then check that
 * recovery finishes or drops it. The last test follows the NAME.prev copies through single writes,
 * a commit and a dropped transaction.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/FileTransaction.h"
#include "engine/FileUtils.h"
#include "support/HeadlessFixture.h"

using engine::FileTransaction;
using engine::FileUtils;
namespace fs = std::filesystem;

class FileTransactionTest : public HeadlessFixture {
protected:
    std::string path(const std::string& name) { return writableDir() + "/" + name; }
    std::string read(const std::string& name) { return FileUtils::getInstance()->getStringFromFile(path(name)); }
    bool write(const std::string& name, const std::string& bytes) {
        return FileUtils::writeFileAtomically(path(name), bytes);
    }
    // Names in the folder other than the files a test made on purpose.
    std::vector<std::string> leftovers() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(writableDir())) {
            const std::string n = e.path().filename().string();
            // Staged and temporary files in these tests have names that start with a dot, so a
            // leftover one shows up here. NAME.prev copies do not, and are checked by name
            // instead.
            if (n[0] == '.') out.push_back(n);
        }
        return out;
    }
};

TEST_F(FileTransactionTest, ACommitReplacesEveryFileAndLeavesNothingBehind) {
    write("a.json", "old a");
    write("b.json", "old b");
    {
        FileTransaction tx;
        ASSERT_TRUE(write("a.json", "new a"));
        ASSERT_TRUE(write("b.json", "new b"));
        ASSERT_TRUE(write("c.json", "new c"));
        // Inside, reads see the staged bytes; the disk still has the old ones.
        EXPECT_EQ(read("a.json"), "new a");
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(path("c.json")));
        // Asks the disk directly, whereas isFileExist above also counts staged files.
        EXPECT_FALSE(fs::exists(path("c.json")));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(read("a.json"), "new a");
    EXPECT_EQ(read("b.json"), "new b");
    EXPECT_EQ(read("c.json"), "new c");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(FileTransactionTest, ADroppedOrRefusedTransactionWritesNothing) {
    write("a.json", "old a");
    {
        FileTransaction tx;
        write("a.json", "new a");
        write("b.json", "new b");
    }  // no commit
    EXPECT_EQ(read("a.json"), "old a");
    EXPECT_FALSE(fs::exists(path("b.json")));

    // A refusal deep inside an action poisons the whole action.
    {
        FileTransaction outer;
        write("a.json", "new a");
        {
            // Leaving this scope without a commit refuses the outer transaction too. Its commit
            // then returns false, and a.json, staged before the refusal, is lost along with
            // c.json, staged after it.
            FileTransaction inner;
            write("b.json", "new b");
        }  // inner refused
        write("c.json", "new c");
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(read("a.json"), "old a");
    EXPECT_FALSE(fs::exists(path("b.json")));
    EXPECT_FALSE(fs::exists(path("c.json")));

    // A committed inner one joins the outer one and lands with it.
    {
        FileTransaction outer;
        {
            FileTransaction inner;
            write("b.json", "inner b");
            EXPECT_TRUE(inner.commit());
        }
        // The inner commit returned true, yet its file still waits for the outer one.
        EXPECT_FALSE(fs::exists(path("b.json")));
        write("a.json", "outer a");
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(read("a.json"), "outer a");
    EXPECT_EQ(read("b.json"), "inner b");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(FileTransactionTest, RecoveryCompletesAWholeRecordAndDropsATornOne) {
    struct Case {
        const char* name;
        bool whole;
    };
    for (const Case& c : {Case{"whole", true}, Case{"torn", false}}) {
        SCOPED_TRACE(c.name);
        write("a.json", "old a");
        write("b.json", "old b");
        // What a commit leaves when the program is killed after its record:
        // flushed temporaries, the record, and one rename already done.
        writeFile(".b.json.txn-9-1", "new b");
        // This stands for the finished rename, so .a.json.txn-9-1 is named in the record but
        // absent from the folder. Recovery has to accept that and still move b.json into place.
        writeFile("a.json", "new a");
        std::string body = "file-transaction 1\n.a.json.txn-9-1\ta.json\n.b.json.txn-9-1\tb.json\n";
        // The checksum covers the two rename lines and the header, but not the end line that
        // carries it. The 2 in that end line is the number of renames listed.
        std::uint64_t h = 1469598103934665603ull;
        for (char ch : body) {
            h ^= static_cast<unsigned char>(ch);
            h *= 1099511628211ull;
        }
        std::string record = body + "end 2 " + std::to_string(h) + "\n";
        if (!c.whole) {
            // Cuts the newline and the last four digits of the checksum, as if the program died
            // while writing the record. Renames start only after a whole record, so a.json is put
            // back to its old bytes to match.
            record.resize(record.size() - 5);
            write("a.json", "old a");
        }
        writeFile(FileTransaction::kRecordName, record);
        // No record names this temporary, so it has to go in both cases.
        writeFile(".c.json.tmp-AbCdEf", "stray");

        FileTransaction::recover(writableDir());
        EXPECT_EQ(read("a.json"), c.whole ? "new a" : "old a");
        EXPECT_EQ(read("b.json"), c.whole ? "new b" : "old b");
        EXPECT_TRUE(leftovers().empty());
    }
}

TEST_F(FileTransactionTest, SettingTheWritableFolderRecoversIt) {
    writeFile(".landdata.json.tmp-123456", "half");
    // This record has no end line, so it counts as torn and is dropped, just like the half-written
    // temporary.
    writeFile(FileTransaction::kRecordName, "file-transaction 1\n.x.txn-1\tx");
    ASSERT_TRUE(FileUtils::getInstance()->setWritablePath(writableDir()));
    EXPECT_TRUE(leftovers().empty());
}

// The version a write replaces stays as NAME.prev, alone or in a commit, and
// only for the writes that ask for it.
TEST_F(FileTransactionTest, WritesThatAskKeepThePreviousVersion) {
    auto keep = [&](const std::string& name, const std::string& bytes) {
        return FileUtils::writeFileAtomically(path(name), bytes, true);
    };
    ASSERT_TRUE(keep("a.json", "a1"));
    EXPECT_FALSE(fs::exists(path("a.json.prev"))) << "nothing to keep on the first write";
    ASSERT_TRUE(keep("a.json", "a2"));
    EXPECT_EQ(read("a.json.prev"), "a1");
    write("b.json", "b1");
    {
        FileTransaction tx;
        keep("a.json", "a3");
        write("b.json", "b2");
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(read("a.json.prev"), "a2");
    EXPECT_EQ(read("a.json"), "a3");
    // Keeping a previous version is chosen per write: b.json shared the commit with a.json but did
    // not ask for it.
    EXPECT_FALSE(fs::exists(path("b.json.prev")));
    {
        FileTransaction tx;
        keep("a.json", "a4");
    }  // dropped
    // Still a2, not a3: a dropped transaction must leave the kept copy alone as well as the file.
    EXPECT_EQ(read("a.json.prev"), "a2");
    EXPECT_TRUE(leftovers().empty());
}

// A writer killed at any moment leaves every save file whole: either as it was
// before the write or as the write left it.
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <random>

#include "data_fixture.h"

using namespace datatest;

namespace {

std::string userFile(int g) {
    return "{\"chinese\":[{\"userex\":" + std::to_string(g) + ",\"usergold\":" + std::to_string(g) +
           ",\"userid\":1}]}\n";
}
std::string seedFile(int g) {
    return "[{\"key\":1,\"level\":1,\"lock\":0,\"name\":\"龙井\",\"num\":" + std::to_string(g + 1) + ",\"price\":5}]\n";
}
std::string bushFile(int g) {
    std::string t = std::to_string(g) + ".5";
    return "[{\"key\":\"1\",\"name\":\"b\",\"timeChange\":" + t + ",\"toBud\":" + t + "}]\n";
}

// Finds g with file == make(g), searching near a hint; -1 when none matches.
template <class Make>
int stateOf(const std::string& file, Make make, int hint) {
    for (int g = std::max(0, hint - 2); g <= hint + 100000; ++g)
        if (file == make(g)) return g;
    return -1;
}

[[noreturn]] void rewriteForever(int from) {
    for (int g = from + 1;; ++g) {
        ItemMap users;
        users[1] = hold(usermessage{.userlevel = -1,
                                    .userex = g,
                                    .usergold = g,
                                    .TongScore = -1,
                                    .YinScore = -1,
                                    .JinScore = -1,
                                    .BaiJinScore = -1,
                                    .userdiamond = -1,
                                    .VIPExp = -1});
        CDataRW::writeUserMessage(users);
        ItemMap seeds;
        seeds[1] = hold(bagseedmessage{.name = "", .num = g + 1, .price = 0, .level = 0, .key = 1, .lock = -1});
        CDataRW::writeBagSeedDataToJson(seeds);
        ItemTextMap bushes;
        landseedmessage b{};
        b.toBud = b.timeChange = g + 0.5;
        bushes["1"] = hold(b);
        CDataRW::writeLandSeedDataToJson(bushes);
        engine::ReleasePool::getInstance()->clear();
    }
}

class DataCrashTest : public DataTest {};

}  // namespace

TEST_F(DataCrashTest, KilledWritersNeverLeaveAHalfWrittenSave) {
    putSave("userdata.json", userFile(0));
    putSave("bagseeddata.json", seedFile(0));
    putSave("landseeddata.json", bushFile(0));
    std::mt19937 rng(20240611);  // fixed seed: the kill moments vary, the run is repeatable in outline
    std::uniform_int_distribution<int> delayUs(0, 12000);
    int user = 0, seed = 0, bush = 0;
    const int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) rewriteForever(bush);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        SCOPED_TRACE("round " + std::to_string(round));
        int u = stateOf(save("userdata.json"), userFile, user);
        int s = stateOf(save("bagseeddata.json"), seedFile, seed);
        int b = stateOf(save("landseeddata.json"), bushFile, bush);
        ASSERT_GE(u, user) << save("userdata.json");
        ASSERT_GE(s, seed) << save("bagseeddata.json");
        ASSERT_GE(b, bush) << save("landseeddata.json");
        // Files are written in turn, so at most the write in progress is missing.
        EXPECT_TRUE(u == s || u == s + 1) << u << " " << s;
        EXPECT_TRUE(s == b || s == b + 1) << s << " " << b;
        // The next child starts from the last complete triple.
        user = u;
        seed = s;
        bush = b;
        if (u != b) {
            putSave("userdata.json", userFile(b));
            putSave("bagseeddata.json", seedFile(b));
            user = seed = b;
        }
    }
    EXPECT_GT(bush, 0) << "the child never completed a write";
}

// The full crash campaign: scripts/crash-campaign builds and runs this.
//   crash_campaign [--kills N] [--jobs N] [--seed N] [--work DIR]
// Prints the figures; exits 0 when no kill left a fault, 1 when one did, 2 when
// the campaign could not run.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "support/CrashCampaign.h"

int main(int argc, char** argv) {
    CrashCampaignOptions o;
    o.program = VERDALUNE_BINARY;
    o.setupScript = std::string(VERDALUNE_TEST_DIR) + "/e2e/scripts/first_run.txt";
    o.playScript = std::string(VERDALUNE_TEST_DIR) + "/e2e/scripts/crash_play.txt";
    o.workDir = "crash-campaign";
    o.kills = 1000;
    o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) {
            std::cerr << "crash_campaign: " << a << " needs a value\n";
            return 2;
        }
        ++i;
        if (a == "--kills")
            o.kills = std::atoi(v);
        else if (a == "--jobs")
            o.jobs = std::atoi(v);
        else if (a == "--seed")
            o.killSeed = static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
        else if (a == "--work")
            o.workDir = v;
        else {
            std::cerr << "crash_campaign: unknown option " << a << "\n";
            return 2;
        }
    }
    if (o.kills < 1 || o.jobs < 1) {
        std::cerr << "crash_campaign: --kills and --jobs take a whole number above 0\n";
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CrashCampaignReport r;
    std::string error;
    if (!runCrashCampaign(o, r, error)) {
        std::cerr << "crash_campaign: " << error << "\n";
        return 2;
    }
    std::cout << describe(r);
    const bool clean = r.outsideRecorded == 0 && r.deadPlots == 0 && r.strayFiles == 0 && r.failedStarts == 0;
    return clean ? 0 : 1;
}

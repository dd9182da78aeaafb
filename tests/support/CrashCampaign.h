#pragma once
// Kills the real program at random moments of a scripted play and checks what it
// leaves behind.
//
// A setup script makes a returning player's saves (the base). The play script is
// cut into whole player actions by its "# action: NAME" lines; the saves (every
// file of the base but the .prev copies: the save files and the preferences) are
// recorded after each action by playing the script up to it and ending with the
// script's `crash`, each time from the base with the same --seed and --clock, so
// every run repeats byte for byte; the end of the whole play is recorded too.
// Then the whole play is
// started again and again from the base and killed with SIGKILL after a random
// delay. After each kill:
//   - the saves, as the next start finds them once it has completed or dropped an
//     unfinished commit, must equal the base or one of the recorded states;
//   - no plot may be dead (planted, state 1, with no bush record under its key);
//   - the next start must succeed and leave no file that is not a save or the
//     NAME.prev a write keeps of the version it replaced (a file moved aside as
//     broken counts as left over).
#include <cstdint>
#include <string>
#include <vector>

struct CrashCampaignOptions {
    std::string program;      // the game binary
    std::string setupScript;  // makes the base from an empty folder
    std::string playScript;   // the actions, cut by "# action: NAME" lines
    std::string workDir;      // emptied and used for all runs; keeps outside-N/ of each fault
    int kills = 50;
    int jobs = 2;
    uint32_t killSeed = 1;       // draws the kill moments
    long gameSeed = 7;           // --seed of every run
    int64_t clock = 1780000000;  // --clock of the setup run; plays start an hour later
};

struct CrashCampaignReport {
    std::vector<std::string> actions;    // in play order
    std::vector<std::string> unchanged;  // actions whose recorded saves equal the ones before
    int recordedStates = 0;              // distinct, the base included
    double playSeconds = 0;              // one whole play, real time
    int kills = 0;
    int finishedBeforeKill = 0;  // runs that ended before their kill came
    int interruptedSaves = 0;    // kills after which recovery finished or removed a file
    int midCommit = 0;           // kills that left a commit record
    int outsideRecorded = 0;     // kills whose saves equal no recorded state
    int deadPlots = 0;           // summed over the kills
    int strayFiles = 0;          // files other than saves after the next start, summed
    int failedStarts = 0;
    std::vector<std::string> faults;  // the first few, described
};

// False (with `error`) when the campaign itself cannot run: the setup or a
// recording run fails, or the play does not repeat. Faults found by the kills
// are counted in the report.
bool runCrashCampaign(const CrashCampaignOptions& options, CrashCampaignReport& report, std::string& error);

// The report as a few lines for people.
std::string describe(const CrashCampaignReport& report);

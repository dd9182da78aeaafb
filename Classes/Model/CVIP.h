#pragma once
// Rules of VIP membership: buying 30 or 365 days for diamonds, the VIP
// experience earned per calendar day while a membership runs, the VIP level it
// gives, and the daily VIP award. Plain class over CDataRW and the preference
// store; each change runs in one engine::FileTransaction.
#include <cstdint>

#include "Data/Records.h"

class CVIP {
public:
    static constexpr const char* kEndKey = "VIPEndDay";
    static constexpr const char* kPreviousKey = "VIPPreviousDay";
    static constexpr const char* kTypeKey = "VIPType";
    static constexpr const char* kAwardDayKey = "VIPGetAwardDay";
    static constexpr int kMaxLevel = 5;

    enum Kind { kNone = 0, kMonth = 1, kYear = 2 };
    struct Offer {
        int cost;
        int64_t seconds;
        int freshBonus;    // VIP experience when no membership runs
        int runningBonus;  // ... when one is extended
    };
    static Offer offer(Kind kind);
    // VIP experience a day of this kind earns.
    static int dailyExp(int kind);

    struct Stored {
        int64_t end = 0;
        int64_t previous = 0;
        int type = 0;
        int awardDay = 0;
    };
    static Stored stored();

    struct Credit {
        bool running = false;
        bool neverBought = false;
        int days = 0;
        int gain = 0;
        int experience = 0;  // after the credit
        int type = 0;
    };
    // The pure rule: days since the last credit, counted in calendar days and
    // never negative, up to today or the end day, whichever comes first.
    static Credit creditFor(const Stored& s, int experience, int64_t now, int64_t& newPrevious);
    // Credits the days not yet credited (writes the experience and the
    // preference in one transaction when anything changes).
    static Credit credit();

    struct Level {
        int level = 0;
        int reached = 0;  // threshold of the level
        int next = 0;     // threshold of the next level, 0 when none
        int percent = 0;  // progress bar
    };
    static Level levelFor(int experience);

    static int experience();

    enum class Refusal { None, Diamonds, Kind, Player, Store, NotVIP, AlreadyTaken, NoAward, Goods };
    // Charges first; on a refusal nothing is written.
    static Refusal buy(Kind kind);
    static bool awardTakenToday();
    static Refusal receiveAward(VIPAwardData* given = nullptr);
};

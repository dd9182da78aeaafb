#pragma once
// Rules of the activities window: the daily attendance (one award a calendar
// day, for up to seven consecutive start-up days), the level packages and the
// looked-over marks of the activity list. Plain class over CDataRW and the
// preference store; every taking runs in one engine::FileTransaction.
#include <vector>

#include "Data/Records.h"

class CAttendance {
public:
    static constexpr const char* kLastDayKey = "Activity_DailyAttendance";
    static constexpr const char* kWhichDayKey = "Activity_WhichDay";
    static constexpr const char* kReceivedKey = "ACTIVITY_PRERECEIVEAWARD";
    static constexpr int kDays = 7;
    enum AwardType { kGold = 1, kExperience = 2, kDiamonds = 3 };

    // Brings the consecutive-day count up to `today` (a day number): the same
    // day changes nothing, the next calendar day counts one more (up to 7),
    // any other day starts again at 1. Kept in memory; the caller flushes.
    static void updateCount(int today);

    struct Status {
        int today = 0;
        int whichDay = 1;
        bool receivedToday = false;
    };
    static Status status();

    enum class Refusal { None, AlreadyTaken, NoAward, Player, Store };
    struct Result {
        Refusal refusal = Refusal::None;
        dailyAttendance award;
        bool ok() const { return refusal == Refusal::None; }
    };
    // Takes today's award. Date and day count are worked out now, at the tap.
    static Result receive();
};

class CLevelPackages {
public:
    enum class State { Taken, Locked, Open };
    static std::vector<bagLevelPackage> rows();
    static State stateOf(const bagLevelPackage& row, int playerLevel);
    // At least one package can be taken now.
    static bool anyOpen();

    enum class Refusal { None, NoPackage, Taken, Level, Goods, Player, Store };
    static Refusal receive(int level);
};

class CActivityList {
public:
    // Rows of the activity file that get a button, in key order (1 and 6 never do).
    static std::vector<bagActivityData> shownRows();
    static bool hasButton(int key) { return key != 1 && key != 6; }
    // Marks a row looked over (written once).
    static bool lookOver(int key);
    // Some row with a button has not been looked at yet.
    static bool anyNew();

    enum class Badge { None, New, AbleReceive };
    // The badge of the main scene's activities button.
    static Badge enterBadge();
};

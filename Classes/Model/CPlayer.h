#pragma once
// The player's level, experience, gold and diamonds, and the rules that change
// them. Plain class: no engine node, no widget; reads and writes through CDataRW
// (so a change made inside an engine::FileTransaction joins it).
#include <cstdint>
#include <functional>

struct usermessage;

class CPlayer {
public:
    static constexpr int kMaxLevel = 100;

    struct State {
        int level = 1;
        int experience = 0;
        int gold = 0;
        int diamonds = 0;
    };

    enum class Refusal { None, Gold, Diamonds, Range, NoPlayer, Store };

    // A refusal that comes from the save file rather than from the rules.
    static bool isStoreFault(Refusal r) { return r == Refusal::Store || r == Refusal::NoPlayer; }

    struct Change {
        bool ok = false;
        Refusal refusal = Refusal::None;
        State before;
        State after;
        int levelsGained = 0;
        int required = 0;  // experience the level of `after` needs
    };

    // Experience needed to pass `level` (the level table; 0 when unknown).
    static int requiredFor(int level);

    // The stored player, or nullopt-like: ok == false when no record matches.
    static bool read(State& out);
    static State current();

    // The rule alone, without the store: adds the amounts (negative takes
    // away), refuses a currency below 0 after a take (a gain is never refused
    // because the stored value was already below 0) and any sum outside the
    // 32-bit range, then levels up while the experience reaches the next
    // threshold, stopping at kMaxLevel.
    static Change apply(const State& from, int experience, int gold, int diamonds,
                        const std::function<int(int)>& required);

    // Reads, applies and writes. On a refusal nothing is written.
    static Change change(int experience, int gold, int diamonds);

    // Bumped after every stored change, so views can refresh cheaply.
    static std::uint64_t revision();
    // Called after a stored change that gained levels (the new level).
    static void setLevelUpListener(std::function<void(int level)> listener);
};

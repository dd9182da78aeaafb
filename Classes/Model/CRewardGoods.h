#pragma once
// Shared pieces of the reward rules: calendar days, the preference store, and
// goods put into the bag. Plain functions over CDataRW; no engine node.
#include <cstdint>

namespace rewards {

// The local date as years-since-1900 x 10000 + month-from-0 x 100 + day-of-month.
int dayNumberOf(int64_t seconds);
int todayDayNumber();
// Days since 1970-01-01 of a day number, or false when it names no real date.
bool calendarDays(int dayNumber, long long& days);
// Calendar days from `from` to `to` (so 31 January to 1 February is 1); 0 when
// either is no real date or `to` is not later.
int daysBetween(int fromDayNumber, int toDayNumber);

// Adds `num` of the fertilizer (or box key) `key` to the bag: a row already
// held grows, otherwise a new row is made from the catalogue. False, with
// nothing written, for a key or count of 0 or less or a key the catalogue lacks.
bool grantFertilizer(int key, int num);
// The same for seeds; a new bag row sells at `pricePercent` of the catalogue price.
bool grantSeed(int key, int num, int pricePercent);
// Whether such a grant would be taken (the same checks, nothing written).
bool canGrantFertilizer(int key, int num);
bool canGrantSeed(int key, int num);

// Writes the preferences to disk; inside a FileTransaction this joins it.
bool flushPreferences();

}  // namespace rewards

/*
 * Converts between local dates packed into one integer and real day counts, and puts reward goods
 * into the bag. Day numbers sort by date but cannot be subtracted, so differences go through
 * calendarDays, which validates and converts them. Each grant first runs its matching canGrant
 * check, then builds a row from the catalogue and hands it to the bag.
 */
#include "Model/CRewardGoods.h"

#include "Data/CDataRW.h"
#include "Model/CBag.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace rewards {

namespace {

// Years are counted from March, which puts the leap day last, in eras of 400 years or 146097 days.
// For 1 January 1970, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 -
// 719468 is 0.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

int dayNumberOf(int64_t seconds) {
    const std::tm t = engine::Clock::localTime(seconds);
    return t.tm_year * 10000 + t.tm_mon * 100 + t.tm_mday;
}

int todayDayNumber() { return dayNumberOf(engine::Clock::now()); }

bool calendarDays(int dayNumber, long long& days) {
    if (dayNumber <= 0) return false;
    const long long year = 1900 + dayNumber / 10000;
    const int month = (dayNumber / 100) % 100;
    const int day = dayNumber % 100;
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes the table. 1240129 is 29 February 2024 and
    // passes; 1230129 fails because 2023 has no such day.
    if (month > 11 || day < 1) return false;
    if (day > kMonthDays[month] + (month == 1 && isLeap(year) ? 1 : 0)) return false;
    days = daysFromCivil(year, static_cast<unsigned>(month + 1), static_cast<unsigned>(day));
    return true;
}

int daysBetween(int fromDayNumber, int toDayNumber) {
    long long a = 0, b = 0;
    if (!calendarDays(fromDayNumber, a) || !calendarDays(toDayNumber, b) || b <= a) return 0;
    return static_cast<int>(b - a);
}

bool canGrantFertilizer(int key, int num) {
    if (key <= 0 || num <= 0) return false;
    // Goods already held can be granted without a catalogue row; otherwise the row read back must
    // carry the requested key.
    return CBag::count(CBag::Kind::Fertilizer, key) > 0 || CDataRW::readStoreFertilizerMessage(key).key == key;
}

bool canGrantSeed(int key, int num) {
    if (key <= 0 || num <= 0) return false;
    return CBag::count(CBag::Kind::Seed, key) > 0 || CDataRW::readStoreMessage(key).key == key;
}

bool grantFertilizer(int key, int num) {
    if (!canGrantFertilizer(key, num)) {
        engine::Log::warning("rewards::grantFertilizer : no fertilizer %d x %d to give", key, num);
        return false;
    }
    bagFertilizer fresh = CBag::freshFertilizer(CDataRW::readStoreFertilizerMessage(key));
    // When only the bag knows the key, the catalogue row may not carry it, so it is set
    // explicitly.
    fresh.key = key;
    return CBag::addFertilizer(fresh, num).ok;
}

bool grantSeed(int key, int num, int pricePercent) {
    if (!canGrantSeed(key, num)) {
        engine::Log::warning("rewards::grantSeed : no seed %d x %d to give", key, num);
        return false;
    }
    const storemessage row = CDataRW::readStoreMessage(key);
    bagseedmessage fresh;
    fresh.key = key;
    fresh.name = row.name;
    fresh.level = row.level;
    // Multiplied in long long to avoid overflow, then cut to a whole number: price 15 at 50
    // percent is 7.
    fresh.price = static_cast<int>(static_cast<long long>(row.price) * pricePercent / 100);
    fresh.lock = 0;
    return CBag::addSeeds(fresh, num).ok;
}

bool flushPreferences() { return engine::Preferences::getInstance()->flush(); }

}  // namespace rewards

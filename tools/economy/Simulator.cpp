/*
 * Plays the game's economy against a simulated clock, with scripted players who act straight on
 * the model classes, and gathers what happens in a Run. simulate() prepares a work folder, then
 * lets a Player alternate between resting, which only moves the clock, and visiting, which also
 * counts as time played. Within a visit the player tends plots, sells leaves and, if its Policy
 * allows, runs the workshop and sits exams. The game's state lives in the model's shared storage,
 * so the folder, clock and random seed must be set before a Player is built.
 */
#include "Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "Data/CDataRW.h"
#include "Model/CActivities.h"
#include "Model/CAwardBox.h"
#include "Model/CBag.h"
#include "Model/CDayExam.h"
#include "Model/CGradedQuiz.h"
#include "Model/COffer.h"
#include "Model/CPlantation.h"
#include "Model/CPlayer.h"
#include "Model/CProcessingStore.h"
#include "Model/CSale.h"
#include "Model/CStartingGoods.h"
#include "Model/CTeaArtGrades.h"
#include "Model/CVIP.h"
#include "Model/CWorkshop.h"
#include "View/BuyGDLayer.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

namespace economy {

namespace {

// Monday 2 March 2026, 08:00 UTC.
constexpr int64_t kStart = 1772438400;
// What the shop lets a player without tea-art grades buy.
constexpr int kTeaArtLevel = 10;
// Seconds of play one tap costs.
constexpr double kTap = 2.0;
// Seconds a quiz or exam question takes to read and answer.
constexpr double kQuestion = 8.0;
// How often the careful player knows the answer.
constexpr double kRightAnswers = 0.8;
// Gold the player keeps back when it spends on the workshop.
constexpr int kReserve = 2000;
constexpr int kUserId = 1;
// Keys from here up are kept out of the ordinary planting choice. The constructor and ensureSeed()
// repeat the number 110 as a literal, so the three must change together.
constexpr int kFirstTrueSeed = 110;
// The exchange's smallest package of diamonds.
constexpr int kExchangePack = 10;

// Hours are decimal: 12.5 is 12:30. Visits of one day must stand in ascending order, because
// simulate() subtracts neighbouring hours to find the gap between them.
struct Visit {
    double hour;     // of the day
    double minutes;  // long
};

// policyOf() fills this by position, so a field added or moved in the middle shifts the flags
// after it.
struct Policy {
    std::vector<Visit> day;
    bool sellPackage = false;
    bool stackFertilizer = false;
    bool attendance = true;
    bool everything = false;  // packages, exams, quizzes, the workshop, gold land
    bool grind = false;       // paid exams, the exchange, award boxes, VIP
};

// An unknown name gets the careful policy, the same as "careful" itself.
Policy policyOf(const std::string& s) {
    if (s == "idle") return {{{20.0, 10}}, false, false, true, false, false};
    if (s == "optimiser")
        return {{{7.0, 25}, {10.0, 20}, {13.0, 25}, {16.0, 20}, {19.0, 25}, {22.0, 20}}, true, true, true, true, true};
    return {{{8.0, 15}, {12.5, 15}, {18.0, 20}, {21.5, 15}}, false, false, true, true, false};  // careful
}

// Joins a store row to its key. perHour() divides by at least one minute, so a row with a ripening
// time of zero cannot divide by zero. A seed costing 20 that yields 10 leaves at 5 gold and takes
// half an hour ranks at (50 - 20) / 0.5 = 60.
struct Seed {
    int key;
    storemessage row;
    double hours() const { return row.toPlant; }
    // Gold a plot-hour earns, what the player ranks seeds by.
    double perHour() const { return (row.income * row.teaNum - row.price) / std::max(hours(), 1.0 / 60); }
};

class Player {
public:
    // The diamonds held at the start become the baseline for track(), so they are not booked as
    // earned.
    Player(const Policy& p, Run& run) : m_policy(p), m_run(run), m_diamonds(CPlayer::current().diamonds) {
        ItemMap store;
        CDataRW::readStoreDataToMap(store);
        for (const auto& [key, holder] : store) {
            const storemessage row = holder->getStoremessage();
            // Only these rows compete in choose(). The full store goes to m_store as well, where
            // fry() and the true seed check look things up.
            if (key < 110) m_seeds.push_back({key, row});
            m_store[key] = holder;
        }
    }

    double now() const { return static_cast<double>(engine::Clock::now()); }
    // Days count from kStart, so a new one begins at 08:00 and not at midnight.
    double day() const { return (now() - kStart) / 86400.0; }

    // Alternates acting and waiting until the visit's time is used up. Taps made in act() move the
    // clock too, so a visit can run somewhat past its end. untilNext runs from the planned end of
    // this visit to the start of the next, both in seconds.
    void visit(double minutes, double untilNext) {
        const double end = now() + minutes * 60;
        if (m_first && m_policy.sellPackage) sellAllSeeds();
        m_first = false;
        while (now() < end) {
            act(end - now(), untilNext + (end - now()));
            // Wait for the next bush to ripen, or the end of the visit.
            double next = end;
            for (int i = 0; i < CPlantation::kPlotCount; ++i) {
                landmessage plot;
                CPlantation::Bush bush;
                if (!CPlantation::readPlot(i, plot) || plot.landstate != CPlantation::kPlotPlanted) continue;
                if (!CPlantation::readBush(plot.landSeed, bush)) continue;
                // toPlant is in hours and the clock in seconds, hence the 3600. A bush that is
                // already due gives a time in the past, which the clamp below turns into the
                // shortest wait.
                next = std::min(next, bush.timeChange + bush.toPlant * 3600);
            }
            // The lower bound of 5 seconds keeps the loop moving when nothing is left to wait for.
            // The upper bound is raised to 5 as well, because std::clamp needs its bounds in order
            // even when act() has used up the visit.
            play(std::clamp(next - now(), 5.0, std::max(5.0, end - now())));
        }
        // Rewards and exams before leaving, and what they opened.
        rewardsAndExams();
        // With no visit time left, choose() looks for seeds that fit the whole absence.
        act(0, untilNext);
        sample();
    }

    // Leaves m_played alone, so the hours and minutes played count visits only.
    void rest(double seconds) { engine::Clock::advance(seconds); }

    void sample() {
        const CPlayer::State s = CPlayer::current();
        Sample x;
        x.day = day();
        x.hoursPlayed = m_played / 3600;
        x.level = s.level;
        x.gold = s.gold;
        x.diamonds = s.diamonds;
        x.worth = worth(s);
        m_run.samples.push_back(x);
    }

private:
    // Spends the given seconds of play. Diamond changes are booked before the clock moves, so they
    // fall in the week in which they happened. Selling award boxes takes place inside the given
    // time and does not lengthen it.
    void play(double seconds) {
        track();
        const double end = now() + seconds;
        // An attentive player sells each award box as it appears.
        while (m_policy.grind) {
            const double at = now() + CAwardBox::delayBeforeNext(static_cast<int64_t>(now()));
            // A box counts only if both its appearance and the tap that sells it fit before the
            // end; otherwise it is left for a later call.
            if (at + kTap > end) break;
            engine::Clock::advance(at - now());
            CAwardBox::placed();
            engine::Clock::advance(kTap);
            if (CAwardBox::sell() == CAwardBox::Refusal::None) {
                ++m_run.boxes;
                m_run.boxGold += CAwardBox::kSalePrice;
            }
        }
        if (m_policy.grind) m_run.boxHours += seconds / 3600;
        engine::Clock::advance(std::max(0.0, end - now()));
        m_played += seconds;
    }
    void tap() { play(kTap); }

    // Books every change of the diamonds since the last look as earned or spent.
    void track() {
        // Only the net change since the last look is seen: gaining 10 and spending 4 in between is
        // booked as 6 earned.
        const int d = CPlayer::current().diamonds;
        // Day 6.9 falls in week 0 and day 7.0 in week 1. The vectors grow to the index needed,
        // filling skipped weeks with zero.
        const size_t week = static_cast<size_t>(std::max(0.0, day()) / 7);
        if (m_run.diamondsEarned.size() <= week) {
            m_run.diamondsEarned.resize(week + 1, 0);
            m_run.diamondsSpent.resize(week + 1, 0);
        }
        if (d > m_diamonds) m_run.diamondsEarned[week] += d - m_diamonds;
        if (d < m_diamonds) m_run.diamondsSpent[week] += m_diamonds - d;
        m_diamonds = d;
    }

    int shopLevel() const {
        ItemTextMap table;
        CDataRW::readTeaexamintroDataToMap(table);
        return CTeaArtGrades::shopLevel(CDataRW::readUserMessage(kUserId), table, kTeaArtLevel);
    }

    // --- rewards, exams and quizzes, once a visit ---------------------------
    void rewardsAndExams() {
        if (m_policy.attendance && CAttendance::receive().ok()) tap();
        // The idle player goes no further than the attendance reward.
        if (!m_policy.everything) return;
        const int level = CPlayer::current().level;
        for (const bagLevelPackage& row : CLevelPackages::rows())
            if (CLevelPackages::stateOf(row, level) == CLevelPackages::State::Open &&
                CLevelPackages::receive(row.levelKey) == CLevelPackages::Refusal::None)
                tap();
        if (static_cast<double>(CVIP::stored().end) > now()) {
            CVIP::credit();
            if (CVIP::receiveAward() == CVIP::Refusal::None) ++m_run.vipDays, tap();
        }
        if (CDayExam::useFreeAttempt()) dayExam();
        if (m_policy.grind) {
            // One paid exam a visit while the diamonds cover its price and its questions.
            if (CPlayer::current().diamonds >= CDayExam::kRetryPrice + CDayExam::kQuestionCount &&
                CDayExam::payAttempt()) {
                ++m_run.paidExams;
                dayExam();
            }
            // A month is bought only once the stored one has run out. The award step stands above
            // this, so a new month pays its first award on the next visit at the earliest.
            const CVIP::Offer month = CVIP::offer(CVIP::kMonth);
            if (static_cast<double>(CVIP::stored().end) <= now() && CPlayer::current().diamonds >= month.cost &&
                CVIP::buy(CVIP::kMonth) == CVIP::Refusal::None)
                tap();
            // Diamonds the exams do not need go to the exchange while gold is short.
            while (CPlayer::current().diamonds >= kExchangePack && CPlayer::current().gold < 50000 &&
                   CPlayer::change(0, kExchangePack * CBuyGDLayer::kGoldPerDiamond, -kExchangePack).ok)
                tap();
        }
        quizzes();
        // The first true seed, as the shop's buy dialog gates it.
        if (m_run.trueSeedLevel < 0 && m_store.count(kFirstTrueSeed)) {
            const COffer offer =
                COffer::make(COffer::Shop::Plantation, 1, kFirstTrueSeed, m_store[kFirstTrueSeed].get(), shopLevel());
            const COffer::Gate g = offer.openingGate(CPlayer::current());
            // A gate of Money means that only the price is in the way, so the seed counts as
            // unlocked at this level even if the player cannot pay for it yet.
            if (g == COffer::Gate::None || g == COffer::Gate::Money) m_run.trueSeedLevel = CPlayer::current().level;
        }
        milestone();
    }

    // The caller must have used up an attempt first, free or paid. Each question costs kQuestion
    // seconds of play, whether answered rightly or not.
    void dayExam() {
        ++m_run.exams;
        CDayExam exam;
        exam.draw();
        while (!exam.finished()) {
            const int answer = exam.question()->answer;
            // Answers run from 1 to 4, and the wrong pick is the next one round: 2 becomes 3, and
            // 4 becomes 1. It therefore never matches the right answer by accident.
            exam.judge(engine::Random::nextDouble() < kRightAnswers ? answer : answer % 4 + 1);
            play(kQuestion);
            exam.advance();
        }
        exam.finish();
    }

    // Sits every grade the grades screen opens, until it is passed.
    void quizzes() {
        // This is a copy taken once, so a grade that opens because of a pass in this loop waits
        // for the next call. A failed grade is tried again by a later call while its state is
        // still Open.
        const auto grades = CTeaArtGrades::current();
        for (int g = 0; g < CTeaArtGrades::kGradeCount; ++g) {
            if (grades[static_cast<size_t>(g)].state != CTeaArtGrades::State::Open) continue;
            GradeSeen& seen = m_run.grades[g];
            const int level = CPlayer::current().level;
            // Set on first sight only, and before the quiz loads, so the opening level is kept
            // even when load() fails.
            if (seen.openedAtLevel < 0) seen.openedAtLevel = level;
            CGradedQuiz quiz(static_cast<TeaArtTestStyle>(g));
            if (!quiz.load()) continue;
            while (!quiz.finished()) {
                const int answer = CGradedQuiz::choiceOf(quiz.question().answer);
                quiz.judge(engine::Random::nextDouble() < kRightAnswers ? answer : answer % 4 + 1);
                play(kQuestion);
                quiz.advance();
            }
            if (CTeaArtGrades::passed(quiz.finish().best)) {
                seen.passedAtLevel = level;
                seen.shopLevelAfter = shopLevel();
            }
        }
    }

    // --- the workshop ---------------------------------------------------------
    void workshop() {
        // Fries that are due must be marked finished before the loop below can collect them.
        CWorkshop::finishDue(now());
        for (const boilerState& b : CWorkshop::boilers()) {
            if (b.stirFriedState == CWorkshop::Finished) collect(b);
            if (b.stirFriedState == CWorkshop::Locked && CPlayer::current().gold >= CWorkshop::kUnlockGold + kReserve &&
                CWorkshop::unlock(b.key) == CWorkshop::Refusal::None)
                tap();
        }
        // The boilers are read afresh, because collecting and unlocking above may have changed
        // their states. A boiler emptied a moment ago can thus be loaded again in the same pass.
        for (const boilerState& b : CWorkshop::boilers()) {
            if (b.stirFriedState != CWorkshop::Idle) continue;
            upgrade(b.key);
            fry(b.key);
        }
    }

    // Completes the record that fry() left in m_frying, sells the tea at once and credits the
    // profit to the upgrade that brought the boiler to this level. If a fry takes 300 and sells
    // for 800, it earns 500, so an upgrade costing 1200 gold is repaid after the third fry.
    void collect(const boilerState& b) {
        const CWorkshop::Collected c = CWorkshop::collect(b.key, engine::Random::nextDouble());
        tap();
        // A refusal leaves the m_frying entry in place, so a later collect can still find it.
        if (c.refusal != CWorkshop::Refusal::None) return;
        Fry fry = m_frying[b.key];
        m_frying.erase(b.key);
        fry.quality = c.quality;
        const CProcessingStore::Sale sale = CProcessingStore::sellTea(c.plant, c.quality, c.count);
        tap();
        fry.sale = sale.gold;
        m_run.fries.push_back(fry);
        for (Upgrade& u : m_run.upgrades) {
            if (u.boiler != b.key || u.level != fry.boilerLevel) continue;
            u.earned += fry.sale - fry.takes;
            ++u.fries;
            if (u.repaidAfter < 0 && u.earned >= u.gold) u.repaidAfter = u.fries;
        }
    }

    // Upgrades when the gold and the diamonds for the materials are there.
    void upgrade(int key) {
        // One upgrade at a time: the last must have earned its gold back first.
        for (const Upgrade& u : m_run.upgrades)
            if (u.boiler == key && u.repaidAfter < 0) return;
        const CWorkshop::Requirements q = CWorkshop::requirements(key);
        if (q.maxLevel) return;
        // Prices just the missing materials: 2 books at 5 diamonds and 3 stones at 4 make 22. A
        // stoneKey of zero means that no stone is needed.
        const int diamonds =
            q.booksMissing * CDataRW::readUpdateToolsMessage(CWorkshop::kUpgradeBookKey).buyDiamond +
            (q.stoneKey ? q.stonesMissing * CDataRW::readUpdateToolsMessage(q.stoneKey).buyDiamond : 0);
        if (CPlayer::current().gold < q.next.needGold + kReserve || CPlayer::current().diamonds < diamonds) return;
        if (q.booksMissing > 0 &&
            CWorkshop::buyTool(CWorkshop::kUpgradeBookKey, q.booksMissing) != CWorkshop::Refusal::None)
            return;
        if (q.stoneKey && q.stonesMissing > 0 &&
            CWorkshop::buyTool(q.stoneKey, q.stonesMissing) != CWorkshop::Refusal::None)
            return;
        // Costs pile up per boiler over all attempts, since a failed one uses gold and materials
        // too. Two attempts at 500 gold, the second successful, are recorded as one Upgrade of
        // 1000 gold.
        m_upgradeDiamonds[key] += diamonds;
        const CWorkshop::Upgrade u = CWorkshop::upgrade(key, engine::Random::nextDouble());
        tap();
        if (u.refusal != CWorkshop::Refusal::None) return;
        m_upgradeGold[key] += q.next.needGold;
        if (!u.succeeded) return;
        Upgrade done;
        done.boiler = key;
        done.level = u.levelTo;
        done.gold = m_upgradeGold[key];
        done.diamonds = m_upgradeDiamonds[key];
        m_run.upgrades.push_back(done);
        // Cleared only after a success, so the next level starts its own sum.
        m_upgradeGold[key] = m_upgradeDiamonds[key] = 0;
    }

    // Loads the fry that pays best on this boiler, buying leaves and the book as needed.
    void fry(int key) {
        const boilerState b = CWorkshop::boiler(key);
        const boilerStyle style = CWorkshop::style(b.boilerLevel);
        if (style.key == 0) return;
        // The quality a fry of this boiler gives at worst.
        const int quality = CWorkshop::qualityFor(b.boilerLevel, 0.99);
        int best = 0;
        // Starting at zero means a fry must make a profit to be chosen; otherwise the boiler stays
        // idle.
        long long bestNet = 0;
        for (const auto& [plant, holder] : m_store) {
            // m_store is ordered by key, so no later plant can be within the limit either.
            if (plant > style.levelLimit) break;
            const storemessage row = holder->getStoremessage();
            const CWorkshop::FryPlan p = CWorkshop::plan(plant, style.num);
            const int packs = CWorkshop::packsFor(p.leavesMissing, CDataRW::readPlantMessage(plant).buyNum);
            // Diamonds spent on leaf packs are charged at the exchange rate. Were a diamond worth
            // 100 gold, tea worth 1500 with inputs of 600 and 2 packs would net 1500 - 600 - 200 =
            // 700.
            const long long net = CProcessingStore::teaValue(CProcessingStore::teaPrice(row), style.num, quality) -
                                  p.value - static_cast<long long>(packs) * CBuyGDLayer::kGoldPerDiamond;
            const CPlayer::State s = CPlayer::current();
            if (net <= bestNet || packs > s.diamonds || p.gold + (p.booksMissing ? p.value : 0) + kReserve > s.gold)
                continue;
            best = plant;
            bestNet = net;
        }
        if (!best) return;
        CWorkshop::FryPlan p = CWorkshop::plan(best, style.num);
        if (p.leavesMissing > 0 && CWorkshop::buyLeaves(best, p.leavesMissing) != CWorkshop::Refusal::None) return;
        if (p.booksMissing > 0 && CWorkshop::buyBooks(best, p.booksMissing) != CWorkshop::Refusal::None) return;
        // The purchases changed what is in stock, so the plan is made again, and its value is what
        // the Fry records as its cost.
        p = CWorkshop::plan(best, style.num);
        if (CWorkshop::startFry(key, best, style.num, now()) != CWorkshop::Refusal::None) return;
        tap();
        Fry f;
        f.day = day();
        f.boiler = key;
        f.boilerLevel = b.boilerLevel;
        f.plant = best;
        f.units = style.num;
        f.takes = p.value;
        m_frying[key] = f;
    }

    void goldLand() {
        if (CPlayer::current().level < 30) return;
        for (int i = 0; i < CPlantation::kPlotCount; ++i) {
            landmessage plot;
            // Only plots one step below the best type are raised; lower ones are left as they are.
            if (CPlantation::readPlot(i, plot) && plot.type == CPlantation::kTypeBest - 1 &&
                CPlantation::upgrade(i, CPlantation::kTypeBest).ok) {
                ++m_run.goldPlots;
                tap();
            }
        }
    }

    // Each mark is set once, while it is still negative. Levels 2 and 5 are measured in minutes
    // played and level 10 in hours played, but level 20 in days since the start.
    void milestone() {
        const CPlayer::State s = CPlayer::current();
        Milestones& m = m_run.milestones;
        if (s.level >= 2 && m.level2Minutes < 0) m.level2Minutes = m_played / 60;
        if (s.level >= 5 && m.level5Minutes < 0) m.level5Minutes = m_played / 60;
        if (s.level >= 10 && m.level10Hours < 0) m.level10Hours = m_played / 3600;
        if (s.level >= 20 && m.level20Days < 0) m.level20Days = day();
        // The grades screen may have opened a quiz.
        if (m_policy.everything && s.level != m_quizLevel) {
            // Remembering the level keeps the many calls from harvests and sales from sitting the
            // quizzes again until the level changes.
            m_quizLevel = s.level;
            quizzes();
        }
    }

    // Values everything in gold: the balance, diamonds at the exchange rate, and leaves and seeds
    // in the bag at their row price. Items that sell for experience are left out, as they would
    // bring no gold.
    long long worth(const CPlayer::State& s) const {
        long long w = s.gold + static_cast<long long>(s.diamonds) * kGoldPerDiamond;
        for (CBag::Kind kind : {CBag::Kind::Leaf, CBag::Kind::Seed}) {
            ItemMap rows;
            if (kind == CBag::Kind::Leaf)
                CDataRW::readBagPlantDataToMap(rows);
            else
                CDataRW::readBagSeedDataToMap(rows);
            for (const auto& [key, h] : rows) {
                const bagseedmessage r =
                    kind == CBag::Kind::Leaf ? CBag::fromLeaf(h->getBagplantmessage()) : h->getBagseedmessage();
                if (!CSale::sellsForExperience(kind, key)) w += static_cast<long long>(r.price) * r.num;
            }
        }
        return w;
    }

    void sellAllSeeds() {
        ItemMap rows;
        CDataRW::readBagSeedDataToMap(rows);
        for (const auto& [key, h] : rows) {
            const CSale::Result r = CSale::sell(CBag::Kind::Seed, key, h->getBagseedmessage().num);
            if (r.ok) m_run.packageSaleValue += r.amount;
            tap();
        }
    }

    // Some goods sell for experience, so the level can rise here, which is why the milestones are
    // checked afterwards.
    void sellLeaves() {
        ItemMap rows;
        CDataRW::readBagPlantDataToMap(rows);
        for (const auto& [key, h] : rows) {
            const int n = h->getBagplantmessage().num;
            if (n <= 0) continue;
            CSale::sell(CBag::Kind::Leaf, key, n);
            tap();
        }
        milestone();
    }

    // The seed to plant when the player can wait `hours` for it: the best earner
    // that ripens in time (else the quickest), from the bag or bought.
    int choose(double hours) {
        const CPlayer::State s = CPlayer::current();
        // Kept for ensureSeed(), which builds its offer from it, so choose() has to run first.
        m_shopLevel = shopLevel();
        const Seed* best = nullptr;
        const Seed* quickest = nullptr;
        for (const Seed& seed : m_seeds) {
            if (seed.row.level > s.level || seed.row.level > m_shopLevel) continue;
            const bool inBag = CBag::count(CBag::Kind::Seed, seed.key) > 0;
            if (!inBag && seed.row.price > s.gold) continue;
            if (!quickest || seed.hours() < quickest->hours()) quickest = &seed;
            // With 4 hours to wait, a 3-hour seed earning 50 an hour beats a 1-hour seed earning
            // 30, and an 8-hour seed earning 90 is passed over. With 10 minutes to wait none of
            // them fits, and the 1-hour seed is taken as the quickest.
            if (seed.hours() <= hours && (!best || seed.perHour() > best->perHour())) best = &seed;
        }
        // A package seed that ripens in time comes first: it is already paid for.
        for (int key : CStartingGoods::kSeeds) {
            if (CBag::count(CBag::Kind::Seed, key) <= 0) continue;
            const storemessage row = CDataRW::readStoreMessage(key);
            // The package seed must take at least half as long as the best one, so that a very
            // short crop does not waste a long wait: against a 4-hour best, 2 hours is accepted
            // and 1.5 is not.
            if (row.toPlant <= hours && (!best || row.toPlant >= best->hours() * 0.5)) return key;
        }
        const Seed* pick = best ? best : quickest;
        // Zero means there is nothing to plant, and act() tests for it.
        return pick ? pick->key : 0;
    }

    bool ensureSeed(int key) {
        if (CBag::count(CBag::Kind::Seed, key) > 0) return true;
        auto it = m_store.find(key);
        if (it == m_store.end()) return false;
        const COffer offer =
            COffer::make(COffer::Shop::Plantation, key >= 110 ? 1 : 0, key, it->second.get(), m_shopLevel);
        const CPlayer::State s = CPlayer::current();
        const int unit = std::max(1, offer.unitPrice());
        // Buys as many as the gold covers, up to 6: 50 gold at 12 each buys 4. The unit price is
        // held at 1 or more to avoid dividing by zero.
        const int n = std::clamp(s.gold / unit, 0, 6);
        tap();
        return n > 0 && offer.buy(n).ok;
    }

    void fertilizeToRipe(const std::string& key) {
        // Uses one fertilizer a round, trying key 5 first and key 1 last, until the bush is ripe
        // or none can be applied. The limit of 40 rounds ends the loop even if the bush makes no
        // progress.
        for (int guard = 0; guard < 40; ++guard) {
            CPlantation::Bush bush;
            if (!CPlantation::readBush(key, bush) || bush.growState >= CPlantation::kRipe) return;
            int used = 0;
            for (int f = 5; f >= 1 && !used; --f)
                if (CBag::count(CBag::Kind::Fertilizer, f) > 0 && CPlantation::fertilize(key, f, now()).ok) used = f;
            if (!used) return;
            tap();
            // Brings the stored growth state up to date, which the next round reads to decide
            // whether to stop.
            CPlantation::advance(key, now());
        }
    }

    // One pass over all plots: open, harvest, clear and replant, then the workshop and the sale of
    // leaves. Both arguments are in seconds; untilBack includes what is left of this visit.
    void act(double visitLeft, double untilBack) {
        for (int i = 0; i < CPlantation::kPlotCount; ++i) {
            landmessage plot;
            if (!CPlantation::readPlot(i, plot)) continue;
            if (plot.type == CPlantation::kTypeOpenable) {
                // A plot opened here is planted on the next pass, not in this one.
                if (CPlantation::extension(plot, CPlayer::current()).affordable() && CPlantation::extend(i).ok) tap();
                continue;
            }
            if (plot.type < CPlantation::kTypeUsable) continue;
            if (plot.landstate == CPlantation::kPlotPlanted) {
                // Growth is brought up to the present first, as the harvest test relies on the
                // resulting state.
                const CPlantation::Result a = CPlantation::advance(plot.landSeed, now());
                if (!a.ok) continue;
                if (a.bush.growState == CPlantation::kRipe && CPlantation::harvest(plot.landSeed, now()).ok) {
                    tap();
                    if (m_run.milestones.firstHarvestMinutes < 0) m_run.milestones.firstHarvestMinutes = m_played / 60;
                    milestone();
                }
                // The bush is read again because harvesting may have changed its state; a withered
                // one is cleared to free the plot.
                CPlantation::Bush b;
                if (CPlantation::readBush(plot.landSeed, b) && b.growState == CPlantation::kWithered &&
                    CPlantation::clear(i, now()).ok)
                    tap();
                // A plot freed just now goes on to planting in the same pass; one still holding a
                // bush is done.
                if (!CPlantation::readPlot(i, plot) || plot.landstate == CPlantation::kPlotPlanted) continue;
            }
            // Something that ripens while the player is here, else before the next visit.
            const double wait = (visitLeft > 120 ? visitLeft : untilBack) / 3600;
            // With 900 seconds of the visit left the wait is 0.25 hours. With 60 left and 14400
            // until the next visit it is 4 hours.
            const int seed = choose(wait);
            if (seed && ensureSeed(seed) && CPlantation::plant(i, seed, now()).ok) {
                tap();
                if (m_policy.stackFertilizer) {
                    landmessage planted;
                    if (CPlantation::readPlot(i, planted)) fertilizeToRipe(planted.landSeed);
                }
            }
        }
        if (m_policy.everything) {
            workshop();
            goldLand();
        }
        // Leaves are sold last, so gold from this pass's harvest pays for seeds from the next pass
        // on.
        sellLeaves();
    }

    Policy m_policy;
    Run& m_run;
    std::vector<Seed> m_seeds;
    std::map<int, ItemRef> m_store;
    // Seconds spent in play(), without the rests between visits.
    double m_played = 0;
    bool m_first = true;
    int m_diamonds;
    int m_shopLevel = kTeaArtLevel;
    int m_quizLevel = 0;
    // Fries in progress by boiler key, from fry() until collect().
    std::map<int, Fry> m_frying;
    std::map<int, long long> m_upgradeGold;
    std::map<int, int> m_upgradeDiamonds;
};

// Puts the game into the same starting state for every run. The search and writable paths come
// first because the data layer created below works on those folders.
void startFolder(const std::string& assets, const std::string& work) {
    auto* files = engine::FileUtils::getInstance();
    // Weeks of saves in seconds: atomic, but not waiting for the disk.
    engine::FileUtils::setSyncToDisk(false);
    files->setSearchPaths({assets});
    files->setWritablePath(work);
    engine::Preferences::reset();
    engine::Clock::set(kStart);
    // A fixed seed makes the random answers and rolls repeat from run to run.
    engine::Random::seed(1);
    CDataRW::create();
    // What the first map does: the four shipped bushes start growing now.
    CPlantation::startFirstBushes(static_cast<double>(kStart));
    CStartingGoods::grant();
}

}  // namespace

const std::vector<std::string>& strategies() {
    static const std::vector<std::string> s = {"careful", "idle", "optimiser"};
    return s;
}

// Changes settings of the whole process, namely the time zone, clock, random generator and file
// paths, so two runs must not overlap in one process.
Run simulate(const std::string& strategy, int days, const std::string& assets, const std::string& work) {
    setenv("TZ", "UTC", 1);
    startFolder(assets, work);
    Run run;
    run.strategy = strategy;
    const Policy policy = policyOf(strategy);
    Player player(policy, run);
    player.sample();
    for (int d = 0; d < days; ++d) {
        for (size_t v = 0; v < policy.day.size(); ++v) {
            const Visit& visit = policy.day[v];
            // kStart is at 08:00, so 8 hours come off: 18:00 on day 1 is 86400 + 36000 seconds
            // after it. A visit due before 08:00 on day 0 begins at once, as the clock is never
            // turned back.
            const double at = kStart + d * 86400.0 + (visit.hour - 8.0) * 3600;
            if (player.now() < at) player.rest(at - player.now());
            const Visit& next = policy.day[(v + 1) % policy.day.size()];
            // Measures from the end of this visit to the start of the next. For the careful
            // player's last visit, 21:30 for 15 minutes, it gives -49500 seconds; adding a day
            // makes 36900, or 10.25 hours until 08:00. A single daily visit is its own successor
            // and works the same way.
            double gap = (next.hour - visit.hour) * 3600 - visit.minutes * 60;
            if (gap <= 0) gap += 86400;
            player.visit(visit.minutes, gap);
        }
    }
    // The clock and disk syncing are shared settings, so they are put back for whatever the
    // process does next.
    engine::Clock::useSystemTime();
    engine::FileUtils::setSyncToDisk(true);
    return run;
}

}  // namespace economy

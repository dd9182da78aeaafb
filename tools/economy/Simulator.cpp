#include "Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "Data/CDataRW.h"
#include "Model/CBag.h"
#include "Model/COffer.h"
#include "Model/CPlantation.h"
#include "Model/CPlayer.h"
#include "Model/CSale.h"
#include "Model/CStartingGoods.h"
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

struct Visit {
    double hour;     // of the day
    double minutes;  // long
};

struct Policy {
    std::vector<Visit> day;
    bool sellPackage = false;
    bool stackFertilizer = false;
};

Policy policyOf(const std::string& s) {
    if (s == "idle") return {{{20.0, 10}}, false, false};
    if (s == "optimiser")
        return {{{7.0, 25}, {10.0, 20}, {13.0, 25}, {16.0, 20}, {19.0, 25}, {22.0, 20}}, true, true};
    return {{{8.0, 15}, {12.5, 15}, {18.0, 20}, {21.5, 15}}, false, false};  // careful
}

struct Seed {
    int key;
    storemessage row;
    double hours() const { return row.toPlant; }
    // Gold a plot-hour earns, what the player ranks seeds by.
    double perHour() const { return (row.income * row.teaNum - row.price) / std::max(hours(), 1.0 / 60); }
};

class Player {
public:
    Player(const Policy& p, Run& run) : m_policy(p), m_run(run) {
        ItemMap store;
        CDataRW::readStoreDataToMap(store);
        for (const auto& [key, holder] : store) {
            const storemessage row = holder->getStoremessage();
            if (key < 110) m_seeds.push_back({key, row});
            m_store[key] = holder;
        }
    }

    double now() const { return static_cast<double>(engine::Clock::now()); }
    double day() const { return (now() - kStart) / 86400.0; }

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
                next = std::min(next, bush.timeChange + bush.toPlant * 3600);
            }
            play(std::clamp(next - now(), 5.0, std::max(5.0, end - now())));
        }
        sample();
    }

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
    void play(double seconds) {
        engine::Clock::advance(seconds);
        m_played += seconds;
    }
    void tap() { play(kTap); }

    void milestone() {
        const CPlayer::State s = CPlayer::current();
        Milestones& m = m_run.milestones;
        if (s.level >= 2 && m.level2Minutes < 0) m.level2Minutes = m_played / 60;
        if (s.level >= 5 && m.level5Minutes < 0) m.level5Minutes = m_played / 60;
        if (s.level >= 10 && m.level10Hours < 0) m.level10Hours = m_played / 3600;
        if (s.level >= 20 && m.level20Days < 0) m.level20Days = day();
    }

    long long worth(const CPlayer::State& s) const {
        long long w = s.gold + static_cast<long long>(s.diamonds) * kGoldPerDiamond;
        for (CBag::Kind kind : {CBag::Kind::Leaf, CBag::Kind::Seed}) {
            ItemMap rows;
            if (kind == CBag::Kind::Leaf) CDataRW::readBagPlantDataToMap(rows);
            else CDataRW::readBagSeedDataToMap(rows);
            for (const auto& [key, h] : rows) {
                const bagseedmessage r = kind == CBag::Kind::Leaf ? CBag::fromLeaf(h->getBagplantmessage())
                                                                  : h->getBagseedmessage();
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
        const Seed* best = nullptr;
        const Seed* quickest = nullptr;
        for (const Seed& seed : m_seeds) {
            if (seed.row.level > s.level || seed.row.level > kTeaArtLevel) continue;
            const bool inBag = CBag::count(CBag::Kind::Seed, seed.key) > 0;
            if (!inBag && seed.row.price > s.gold) continue;
            if (!quickest || seed.hours() < quickest->hours()) quickest = &seed;
            if (seed.hours() <= hours && (!best || seed.perHour() > best->perHour())) best = &seed;
        }
        // A package seed that ripens in time comes first: it is already paid for.
        for (int key : CStartingGoods::kSeeds) {
            if (CBag::count(CBag::Kind::Seed, key) <= 0) continue;
            const storemessage row = CDataRW::readStoreMessage(key);
            if (row.toPlant <= hours && (!best || row.toPlant >= best->hours() * 0.5)) return key;
        }
        const Seed* pick = best ? best : quickest;
        return pick ? pick->key : 0;
    }

    bool ensureSeed(int key) {
        if (CBag::count(CBag::Kind::Seed, key) > 0) return true;
        auto it = m_store.find(key);
        if (it == m_store.end()) return false;
        const COffer offer = COffer::make(COffer::Shop::Plantation, key >= 110 ? 1 : 0, key, it->second.get(),
                                          kTeaArtLevel);
        const CPlayer::State s = CPlayer::current();
        const int unit = std::max(1, offer.unitPrice());
        const int n = std::clamp(s.gold / unit, 0, 6);
        tap();
        return n > 0 && offer.buy(n).ok;
    }

    void fertilizeToRipe(const std::string& key) {
        for (int guard = 0; guard < 40; ++guard) {
            CPlantation::Bush bush;
            if (!CPlantation::readBush(key, bush) || bush.growState >= CPlantation::kRipe) return;
            int used = 0;
            for (int f = 5; f >= 1 && !used; --f)
                if (CBag::count(CBag::Kind::Fertilizer, f) > 0 && CPlantation::fertilize(key, f, now()).ok) used = f;
            if (!used) return;
            tap();
            CPlantation::advance(key, now());
        }
    }

    void act(double visitLeft, double untilBack) {
        for (int i = 0; i < CPlantation::kPlotCount; ++i) {
            landmessage plot;
            if (!CPlantation::readPlot(i, plot)) continue;
            if (plot.type == CPlantation::kTypeOpenable) {
                if (CPlantation::extension(plot, CPlayer::current()).affordable() && CPlantation::extend(i).ok) tap();
                continue;
            }
            if (plot.type < CPlantation::kTypeUsable) continue;
            if (plot.landstate == CPlantation::kPlotPlanted) {
                const CPlantation::Result a = CPlantation::advance(plot.landSeed, now());
                if (!a.ok) continue;
                if (a.bush.growState == CPlantation::kRipe && CPlantation::harvest(plot.landSeed, now()).ok) {
                    tap();
                    if (m_run.milestones.firstHarvestMinutes < 0) m_run.milestones.firstHarvestMinutes = m_played / 60;
                    milestone();
                }
                CPlantation::Bush b;
                if (CPlantation::readBush(plot.landSeed, b) && b.growState == CPlantation::kWithered &&
                    CPlantation::clear(i, now()).ok)
                    tap();
                if (!CPlantation::readPlot(i, plot) || plot.landstate == CPlantation::kPlotPlanted) continue;
            }
            // Something that ripens while the player is here, else before the next visit.
            const double wait = (visitLeft > 120 ? visitLeft : untilBack) / 3600;
            const int seed = choose(wait);
            if (seed && ensureSeed(seed) && CPlantation::plant(i, seed, now()).ok) {
                tap();
                if (m_policy.stackFertilizer) {
                    landmessage planted;
                    if (CPlantation::readPlot(i, planted)) fertilizeToRipe(planted.landSeed);
                }
            }
        }
        sellLeaves();
    }

    Policy m_policy;
    Run& m_run;
    std::vector<Seed> m_seeds;
    std::map<int, ItemRef> m_store;
    double m_played = 0;
    bool m_first = true;
};

void startFolder(const std::string& assets, const std::string& work) {
    auto* files = engine::FileUtils::getInstance();
    // Weeks of saves in seconds: atomic, but not waiting for the disk.
    engine::FileUtils::setSyncToDisk(false);
    files->setSearchPaths({assets});
    files->setWritablePath(work);
    engine::Preferences::reset();
    engine::Clock::set(kStart);
    engine::Random::seed(1);
    CDataRW::create();
    // What the first map does: the four shipped bushes start growing now.
    ItemTextMap map;
    for (const char* key : {"1_1", "2_1", "3_1", "4_1"}) {
        landseedmessage record;
        record.key = key;
        record.timeChange = static_cast<double>(kStart);
        ItemRef holder(CItemProperty::create());
        holder->setLandseedmessage(record);
        map[key] = holder;
    }
    CDataRW::writeLandSeedDataToJson(map);
    CStartingGoods::grant();
}

}  // namespace

const std::vector<std::string>& strategies() {
    static const std::vector<std::string> s = {"careful", "idle", "optimiser"};
    return s;
}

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
            const double at = kStart + d * 86400.0 + (visit.hour - 8.0) * 3600;
            if (player.now() < at) player.rest(at - player.now());
            const Visit& next = policy.day[(v + 1) % policy.day.size()];
            double gap = (next.hour - visit.hour) * 3600 - visit.minutes * 60;
            if (gap <= 0) gap += 86400;
            player.visit(visit.minutes, gap);
        }
    }
    engine::Clock::useSystemTime();
    engine::FileUtils::setSyncToDisk(true);
    return run;
}

}  // namespace economy

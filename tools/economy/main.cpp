// verdalune_economy [--days N] [--out DIR]: plays every strategy over the
// shipped content and writes one CSV of curves per strategy plus a table of
// milestones (docs/economy.md quotes it; tools/economy/plot.py draws the CSVs).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Simulator.h"
#include "engine/Log.h"

namespace {
// A milestone as the table shows it; a negative one was not reached.
std::string figure(double x) {
    // Milestones start at -1, so 0 still counts as reached and prints as "0.0".
    if (x < 0) return "not reached";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", x);
    return text;
}
}  // namespace

// Two passes share the runs. The first plays each strategy, writes its CSV and prints its table
// row. The second prints the details from the kept runs, so the table stays in one piece above
// them.
int main(int argc, char** argv) {
    int days = 21;
    std::string out = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A flag given last, with no value after it, fails this test and ends at the usage
        // message.
        if (a == "--days" && i + 1 < argc)
            days = std::atoi(argv[++i]);
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--days N] [--out DIR]\n", argv[0]);
            return 2;
        }
    }
    // atoi gives 0 for text that is not a number, so "--days abc" is turned away here too, before
    // any folder is made.
    if (days < 1 || days > 365) {
        std::fprintf(stderr, "verdalune_economy: --days must be 1 to 365\n");
        return 2;
    }
    engine::Log::setLevel(engine::LogLevel::Error);
    std::filesystem::create_directories(out);
    std::printf(
        "| strategy | first harvest (min played) | level 2 (min) | level 5 (min) | level 10 (h played) | "
        "level 20 (days) | level after %d days | worth after %d days |\n|---|---|---|---|---|---|---|---|\n",
        days, days);
    std::vector<economy::Run> runs;
    for (const std::string& s : economy::strategies()) {
        // Saves in memory where there is room for them: weeks of play write thousands of files.
        char shm[] = "/dev/shm/verdalune-economy-XXXXXX";
        // mkdtemp writes the folder's name over the X's, so both templates are writable arrays,
        // made anew for each strategy.
        char tmp[] = "/tmp/verdalune-economy-XXXXXX";
        const char* work = mkdtemp(shm);
        if (!work) work = mkdtemp(tmp);
        if (!work) return 1;
        // Each strategy gets a new, empty work folder, so no save carries over from the one
        // before. The folder is deleted as soon as the run is back in memory.
        const economy::Run run = economy::simulate(s, days, VERDALUNE_SOURCE_ASSETS, work);
        std::filesystem::remove_all(work);
        std::ofstream csv(out + "/" + s + ".csv");
        csv << "day,hours_played,level,gold,diamonds,worth\n";
        for (const auto& x : run.samples)
            csv << x.day << ',' << x.hoursPlayed << ',' << x.level << ',' << x.gold << ',' << x.diamonds << ','
                << x.worth << '\n';
        const auto& m = run.milestones;
        // The last two columns, level and worth, come from the final sample.
        const auto& last = run.samples.back();
        std::printf("| %s | %s | %s | %s | %s | %s | %d | %lld |\n", s.c_str(), figure(m.firstHarvestMinutes).c_str(),
                    figure(m.level2Minutes).c_str(), figure(m.level5Minutes).c_str(), figure(m.level10Hours).c_str(),
                    figure(m.level20Days).c_str(), last.level, last.worth);
        if (run.packageSaleValue > 0)
            std::printf("(the optimiser sold the package's seeds for %lld gold)\n", run.packageSaleValue);
        runs.push_back(run);
    }
    for (const economy::Run& run : runs) {
        std::printf("\n%s: diamonds earned / spent by week:", run.strategy.c_str());
        // One index walks both lists, so diamondsSpent must have at least as many weeks as
        // diamondsEarned.
        for (size_t w = 0; w < run.diamondsEarned.size(); ++w)
            std::printf(" %d/%d", run.diamondsEarned[w], run.diamondsSpent[w]);
        long long takes = 0, sale = 0;
        for (const auto& f : run.fries) takes += f.takes, sale += f.sale;
        // The ratio is sale over cost: 2000 taken and 3000 sold prints 1.50x. With no cost it
        // prints 0.00x instead of dividing by zero.
        std::printf("\n  %zu fries: took %lld, sold for %lld (%.2fx); daily exams %d (paid %d); VIP awards %d\n",
                    run.fries.size(), takes, sale, takes ? static_cast<double>(sale) / static_cast<double>(takes) : 0.0,
                    run.exams, run.paidExams, run.vipDays);
        // An upgrade that has not earned its gold back shows -1 as its repaid count.
        for (const auto& u : run.upgrades)
            std::printf(
                "  boiler %d to level %d: %lld gold and %d diamonds, repaid after %d fries (%d fries, net %lld)\n",
                u.boiler, u.level, u.gold, u.diamonds, u.repaidAfter, u.fries, u.earned);
        for (int g = 0; g < 4; ++g)
            std::printf("  grade %d: opened at level %d, passed at level %d, shop level after %d\n", g,
                        run.grades[g].openedAtLevel, run.grades[g].passedAtLevel, run.grades[g].shopLevelAfter);
        std::printf("  true seeds from level %d; gold plots %d", run.trueSeedLevel, run.goldPlots);
        // The floor of 1e-9 hours keeps the division from meeting a zero. For example, 120000 gold
        // in 1.5 hours prints 80000 gold an hour.
        if (run.boxes)
            std::printf("; %d award boxes sold for %lld gold in %.1f hours of play (%.0f gold an hour)", run.boxes,
                        run.boxGold, run.boxHours, static_cast<double>(run.boxGold) / std::max(run.boxHours, 1e-9));
        std::printf("\n");
    }
    return 0;
}

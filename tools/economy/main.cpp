// verdalune_economy [--days N] [--out DIR]: plays every strategy over the
// shipped content and writes one CSV of curves per strategy plus a table of
// milestones (docs/economy.md quotes it; tools/economy/plot.py draws the CSVs).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Simulator.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    int days = 21;
    std::string out = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--days" && i + 1 < argc) days = std::atoi(argv[++i]);
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--days N] [--out DIR]\n", argv[0]);
            return 2;
        }
    }
    if (days < 1 || days > 365) {
        std::fprintf(stderr, "verdalune_economy: --days must be 1 to 365\n");
        return 2;
    }
    engine::Log::setLevel(engine::LogLevel::Error);
    std::filesystem::create_directories(out);
    std::printf("| strategy | first harvest (min played) | level 2 (min) | level 5 (min) | level 10 (h played) | "
                "level 20 (days) | level after %d days | worth after %d days |\n|---|---|---|---|---|---|---|---|\n",
                days, days);
    for (const std::string& s : economy::strategies()) {
        char tmpl[] = "/tmp/verdalune-economy-XXXXXX";
        const char* work = mkdtemp(tmpl);
        if (!work) return 1;
        const economy::Run run = economy::simulate(s, days, VERDALUNE_SOURCE_ASSETS, work);
        std::filesystem::remove_all(work);
        std::ofstream csv(out + "/" + s + ".csv");
        csv << "day,hours_played,level,gold,diamonds,worth\n";
        for (const auto& x : run.samples)
            csv << x.day << ',' << x.hoursPlayed << ',' << x.level << ',' << x.gold << ',' << x.diamonds << ','
                << x.worth << '\n';
        const auto& m = run.milestones;
        const auto& last = run.samples.back();
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %d | %lld |\n", s.c_str(), m.firstHarvestMinutes,
                    m.level2Minutes, m.level5Minutes, m.level10Hours, m.level20Days, last.level, last.worth);
        if (run.packageSaleValue > 0) std::printf("(the optimiser sold the package's seeds for %lld gold)\n", run.packageSaleValue);
    }
    return 0;
}

// Poker: scoring every five-card hand, a full repaint of the table, and one animated deal beside
// a floor that only waits as the deal does. Set QT_SCALE_FACTOR for another device pixel ratio.
#include "app/mainmod.h"
#include "forms.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "poker/cardflight.h"
#include "poker/frmpoker.h"
#include "poker/paytable_rules.h"
#include "cards/cards.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include "benchmain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <algorithm>
#include <vector>
#include <time.h>

namespace {

void BM_ScoreEveryHand(benchmark::State& state)
{
    std::array<std::int64_t, Paytable::kLines + 1> counts{};
    for (auto _ : state) {
        counts = Paytable::CountAllHands();
        benchmark::DoNotOptimize(counts);
    }
    static const std::array<std::int64_t, Paytable::kLines + 1> expected{4,     36,     624,     3744,    5108,
                                                                         10200, 54912, 123552, 1098240, 1302540};
    static bool printed = false;
    bool ok = true;
    for (int i = 0; i <= Paytable::kLines; ++i) {
        const std::string_view name = i == Paytable::kLines ? Paytable::kLose : Paytable::kTable[i].name;
        if (!printed)
            std::printf("  %-16.*s %9lld%s\n", int(name.size()), name.data(), static_cast<long long>(counts[i]),
                        counts[i] == expected[i] ? "" : "  WRONG");
        ok = ok && counts[i] == expected[i];
        state.counters[std::string(name)] = static_cast<double>(counts[i]);
    }
    printed = true;
    if (!ok)
        state.SkipWithError("the counts differ from the combinatorial table");
    state.SetItemsProcessed(state.iterations() * 2598960);
}
BENCHMARK(BM_ScoreEveryHand)->Unit(benchmark::kMillisecond);

// The Poker window open on the offscreen platform with the built-in card library.
struct Table {
    Forms forms;
    Table()
    {
        frmMain().load();
        frmMain().LoadGame(MainMod::kPoker);
        QCoreApplication::processEvents();
        MainMod::blnAnimate = kFalse;
        frmPoker().mnuNew_Click();
    }
};

// Built by the first benchmark that needs it and owned by main(), which ends it before the
// application object: the windows must not outlive the application.
std::optional<Table>* g_table = nullptr;

Table& table()
{
    if (!g_table->has_value())
        g_table->emplace();
    return **g_table;
}

void BM_RepaintFullTable(benchmark::State& state)
{
    Table& t = table();
    (void)t;
    FrmPoker& p = frmPoker();
    p.NewGame();
    // A hand of five faces and 47 backs split between the piles: 52 images.
    p.cmdGo_Click();
    PokerRules& r = p.rules();
    int moved = 0;
    for (int c = 0; c < PokerRules::kCards && moved < 20; ++c) {
        if (r.blnInDeck[c] == kTrue) {
            r.blnInDeck[c] = kFalse;
            r.blnInDiscard[c] = kTrue;
            ++moved;
        }
    }
    p.rules().blnHeld[2] = kTrue;
    p.Form_Paint(); // renders each image into the cache once
    for (auto _ : state) {
        p.Form_Paint();
        benchmark::DoNotOptimize(p.surface()->image().constBits());
    }
    state.counters["deck"] = r.CardsInDeck();
    state.counters["discard"] = r.CardsInDiscard();
    state.counters["ratio"] = p.surface()->image().devicePixelRatio();
}
BENCHMARK(BM_RepaintFullTable)->Unit(benchmark::kMicrosecond);

// Process time, all threads, in milliseconds.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}

// The floor: the deal's 25 waits of 15 ms and nothing else, five flights that draw nothing.
double floorWaits(double& wallMs)
{
    CardFlight flight;
    int flights = 0;
    QEventLoop loop;
    QObject::connect(&flight, &CardFlight::landed, &loop, [&] {
        if (++flights < 5)
            flight.start();
        else
            loop.quit();
    });
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = processCpuMs();
    flight.start();
    loop.exec();
    const double cpu = processCpuMs() - cpu0;
    wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
    return cpu;
}

// One animated deal of five cards, and in the same iteration the floor: the ratio of the two
// processor times is what the drawing costs beyond the waits. With faces_made:0 the faces are
// made as in play, while the table waits once the window is first shown (here, during the
// first deal); with faces_made:1 all 52 are rendered before the first deal, so what is left is
// the flight's own drawing from the start.
void BM_AnimatedDeal(benchmark::State& state)
{
    Table& t = table();
    (void)t;
    FrmPoker& p = frmPoker();
    if (state.range(0) != 0) {
        const qreal ratio = p.surface()->image().devicePixelRatio();
        for (int card = 0; card < Cards::kFaces; ++card)
            builtInCardLibrary().image(card, Cards::kModeFace, ratio);
    }
    std::vector<double> walls, cpus, floors, ratios;
    for (auto _ : state) {
        state.PauseTiming();
        p.NewGame();
        MainMod::blnAnimate = kTrue;
        QEventLoop loop;
        QObject::connect(&p, &FrmPoker::dealFinished, &loop, &QEventLoop::quit);
        state.ResumeTiming();

        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = processCpuMs();
        p.cmdGo()->click();
        loop.exec();
        const double cpu = processCpuMs() - cpu0;
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        state.SetIterationTime(wall / 1000.0);

        state.PauseTiming();
        double floorWall = 0;
        const double floor = floorWaits(floorWall);
        state.ResumeTiming();
        walls.push_back(wall);
        cpus.push_back(cpu);
        floors.push_back(floor);
        ratios.push_back(cpu / floor);
    }
    MainMod::blnAnimate = kFalse;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    auto spread = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v.back() - v.front();
    };
    state.counters["wall_ms"] = median(walls);
    state.counters["wall_spread_ms"] = spread(walls);
    state.counters["cpu_ms"] = median(cpus);
    state.counters["floor_cpu_ms"] = median(floors);
    state.counters["x_floor"] = median(ratios);
    state.counters["x_floor_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["x_floor_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["cpu_share_%"] = 100.0 * median(cpus) / median(walls);
    state.counters["ratio"] = p.surface()->image().devicePixelRatio();
}
BENCHMARK(BM_AnimatedDeal)->ArgName("faces_made")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::optional<Table> pokerTable;
    g_table = &pokerTable;
    return runBenchmarks(argc, argv);
}

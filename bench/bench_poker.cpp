// Poker: scoring every five-card hand, a full repaint of the table, and one animated deal.
#include "app/mainmod.h"
#include "forms.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "poker/frmpoker.h"
#include "poker/paytable_rules.h"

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

void BM_AnimatedDeal(benchmark::State& state)
{
    Table& t = table();
    (void)t;
    FrmPoker& p = frmPoker();
    double wallTotal = 0;
    double cpuTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.NewGame();
        MainMod::blnAnimate = kTrue;
        QEventLoop loop;
        QObject::connect(&p, &FrmPoker::dealFinished, &loop, &QEventLoop::quit);
        state.ResumeTiming();

        const auto wall0 = std::chrono::steady_clock::now();
        const std::clock_t cpu0 = std::clock();
        p.cmdGo()->click();
        loop.exec();
        const std::clock_t cpu1 = std::clock();
        const auto wall1 = std::chrono::steady_clock::now();

        const double wall = std::chrono::duration<double, std::milli>(wall1 - wall0).count();
        const double cpu = 1000.0 * double(cpu1 - cpu0) / CLOCKS_PER_SEC;
        wallTotal += wall;
        cpuTotal += cpu;
        state.SetIterationTime(wall / 1000.0);
    }
    MainMod::blnAnimate = kFalse;
    const double n = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wallTotal / n;
    state.counters["cpu_ms"] = cpuTotal / n;
    state.counters["cpu_share_%"] = 100.0 * cpuTotal / wallTotal;
}
BENCHMARK(BM_AnimatedDeal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::optional<Table> pokerTable;
    g_table = &pokerTable;
    return runBenchmarks(argc, argv);
}

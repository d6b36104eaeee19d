// The card library: rendering the whole set from an empty cache, and drawing a cached card.
#include "cards/cardart.h"
#include "cards/cards.h"

#include <QGuiApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QPainter>
#include "benchmain.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>

namespace {

qreal ratioOf(const benchmark::State& state)
{
    return static_cast<qreal>(state.range(0)) / 100.0;
}

// Every image in every mode it is drawn in: faces plain and highlighted, 52 to 68 in mode 1.
int renderFullSet(VectorCardLibrary& lib, qreal ratio)
{
    int rendered = 0;
    for (int card = 0; card < Cards::kImages; ++card) {
        if (card < Cards::kFaces) {
            rendered += !lib.image(card, Cards::kModeFace, ratio).isNull();
            rendered += !lib.image(card, Cards::kModeHighlight, ratio).isNull();
        } else {
            rendered += !lib.image(card, Cards::kModeBack, ratio).isNull();
        }
    }
    return rendered;
}

void BM_FirstRenderOfTheFullSet(benchmark::State& state)
{
    const qreal ratio = ratioOf(state);
    VectorCardLibrary lib;
    std::int32_t w = 0, h = 0;
    lib.init(w, h);
    int images = 0;
    for (auto _ : state) {
        images = renderFullSet(lib, ratio);
        benchmark::DoNotOptimize(images);
        state.PauseTiming();
        lib.term(); // back to an empty cache for the next round
        lib.init(w, h);
        state.ResumeTiming();
    }
    state.counters["images"] = images;
    state.counters["per_image_us"] = benchmark::Counter(
        static_cast<double>(images) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FirstRenderOfTheFullSet)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

// Each face's first rendering on its own, both modes, at its quickest over the rounds (the
// host's pauses left out): the slowest face, the one that decides how long a first deal waits.
void BM_SlowestFirstRenderOfAFace(benchmark::State& state)
{
    const qreal ratio = ratioOf(state);
    CardArt::prepare();
    std::vector<double> quickest(2 * Cards::kFaces, 1e12);
    for (auto _ : state) {
        for (int card = 0; card < Cards::kFaces; ++card)
            for (int mode : {Cards::kModeFace, Cards::kModeHighlight}) {
                QElapsedTimer clock;
                clock.start();
                const QImage img = CardArt::render(card, mode, ratio);
                benchmark::DoNotOptimize(img.constBits());
                double& q = quickest[static_cast<std::size_t>(card * 2 + (mode == Cards::kModeHighlight))];
                q = std::min(q, static_cast<double>(clock.nsecsElapsed()) / 1000.0);
            }
    }
    const auto slowest = std::max_element(quickest.begin(), quickest.end());
    state.counters["slowest_face_us"] = *slowest;
    state.counters["slowest_card"] = static_cast<double>((slowest - quickest.begin()) / 2);
}
BENCHMARK(BM_SlowestFirstRenderOfAFace)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_DrawCachedCard(benchmark::State& state)
{
    const qreal ratio = ratioOf(state);
    QImage surface(static_cast<int>(600 * ratio), static_cast<int>(400 * ratio),
                   QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(ratio);
    surface.fill(QColor(0, 64, 0));
    std::int32_t w = 0, h = 0;
    cdtInit(w, h);
    QPainter p(&surface);
    cdtDraw(&p, 120, 56, 17, Cards::kModeFace, Cards::kWhite); // into the cache
    for (auto _ : state)
        benchmark::DoNotOptimize(cdtDraw(&p, 120, 56, 17, Cards::kModeFace, Cards::kWhite));
    p.end();
    cdtTerm();
}
BENCHMARK(BM_DrawCachedCard)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Text needs a GUI application; no display is needed for drawing into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

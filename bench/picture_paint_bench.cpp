// Opening a picture of 5,000 objects (shapes, lines, texts and groups) and its first full paint by
// the editing view into a QPainter on an image of the view's scroll area, offscreen; and each of
// the two alone. The picture file is written once to a temporary file.
#include "graphic_editor/doc/graphic_doc.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"
#include "graphics/model/picture_file.h"
#include "platform/file/file.h"
#include "platform/log/log.h"
#include "sample_plant/pictures/sample_pictures.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace dcs;
using namespace dcs::graphics;

// Times opening and painting together and apart, all on one picture file that main writes before
// the benchmarks run and removes afterwards. The combined case builds a new Editor in every
// iteration, so setting up and tearing down the application object, document and view is part of
// its time. Rendering goes straight to an image, with no window shown.
constexpr int kObjects = 5000;

std::filesystem::path g_file;

std::filesystem::path WritePicture()
{
    auto file = std::filesystem::temp_directory_path() / ("paint_bench_" + std::to_string(::getpid()) + ".grap");
    PictureHeader h;
    h.marker = kMarkerStartUp;
    writeFileAtomic(file, StorePicture(h, sample::ManyObjects(kObjects)));
    return file;
}

// Declaration order matters: app takes the log, and the view takes both app and document, so each
// must exist before its user and outlive it.
struct Editor {
    StreamLog log;
    CGraphicApp app{log};
    std::shared_ptr<CGraphicDoc> doc = std::make_shared<CGraphicDoc>();
    std::unique_ptr<CGraphicView> view = std::make_unique<CGraphicView>(app, *doc);
};

void BM_OpenAndFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        Editor e;
        if (!e.doc->OnOpenDocument(g_file, e.log))
            state.SkipWithError("the picture does not open");
        const QImage image = e.view->Render(QSize(kScrollWidth, kScrollHeight), 96);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_OpenAndFirstPaint)->Unit(benchmark::kMillisecond);

// Needs neither application object nor view; the log and the document are made and destroyed
// within the timed loop.
void BM_Open(benchmark::State& state)
{
    for (auto _ : state) {
        StreamLog log;
        CGraphicDoc doc;
        if (!doc.OnOpenDocument(g_file, log))
            state.SkipWithError("the picture does not open");
        benchmark::DoNotOptimize(doc.m_objects.data());
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// The document is opened once, outside the timing. Iterations render the same view again, so
// whatever it keeps from one render serves the next.
void BM_FirstPaint(benchmark::State& state)
{
    Editor e;
    if (!e.doc->OnOpenDocument(g_file, e.log))
        state.SkipWithError("the picture does not open");
    for (auto _ : state) {
        const QImage image = e.view->Render(QSize(kScrollWidth, kScrollHeight), 96);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Comes after the platform is chosen, which Qt reads on construction, and before any view, as
    // widgets need a QApplication.
    QApplication app(argc, argv);
    g_file = WritePicture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(g_file);
    return 0;
}

// One drag step on the chart: the model alone, the model with the fields and
// the undo step, and the replot that follows. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <memory>

#include "gui/platform/application.h"
#include "gui/chart/chart_view.h"
#include "gui/chart/climate_layer.h"
#include "gui/app/weather_commands.h"
#include "gui/app/main_window.h"
#include "gui/platform/settings_store.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_drag.h"
#include "spec/spec_edits.h"

using namespace velmora;
using namespace velmora::gui;

namespace {
MainWindow* g_form;

void BM_DragModel(benchmark::State& st) {
    Specification s;
    s.NewSpecification();
    int i = 0;
    for (auto _ : st) {
        const double db = 30 + 0.01 * (i++ % 100);
        benchmark::DoNotOptimize(DragPoint(s, "OA", db, 0.011).moved);
    }
}
BENCHMARK(BM_DragModel)->Unit(benchmark::kMicrosecond);

// Mouse position -> core edit -> fields refreshed -> chart series refilled
// (the replot itself is queued and measured below).
void BM_DragStepModelAndFields(benchmark::State& st) {
    ChartView* c = g_form->Chart();
    const QPointF p = c->PointPixel("OA");
    c->BeginDrag(c->MixingLine(), "OA");
    int i = 0;
    for (auto _ : st) {
        const double dx = (i++ % 40) - 20;
        benchmark::DoNotOptimize(c->DragTo(Qt::LeftButton, p.x() + dx, p.y()));
    }
    c->EndDrag();
}
BENCHMARK(BM_DragStepModelAndFields)->Unit(benchmark::kMicrosecond);

// Drags the ADP to and fro, each step replotted as the screen is.
void dragAndReplot(benchmark::State& st) {
    ChartView* c = g_form->Chart();
    const QPointF p = c->PointPixel("adp");
    c->BeginDrag(c->CoilLine(), "adp");
    int i = 0;
    for (auto _ : st) {
        const double dx = (i++ % 20) - 10;
        c->DragTo(Qt::LeftButton, p.x() + dx, p.y() - dx);
        c->replot(QCustomPlot::rpImmediateRefresh);
    }
    c->EndDrag();
}

// The same with a weather year's 8,760 hours shown behind the process: the
// hours are an image drawn once per view.
void BM_DragStepAndReplotWithWeatherYear(benchmark::State& st) {
    g_form->findChild<WeatherCommands*>()->Load(VELMORA_WEATHER_FILE, false);
    g_form->Chart()->replot(QCustomPlot::rpImmediateRefresh);
    dragAndReplot(st);
    g_form->Chart()->Climate()->SetShown(false);
}
BENCHMARK(BM_DragStepAndReplotWithWeatherYear)->Unit(benchmark::kMillisecond);

void BM_DragStepAndReplot(benchmark::State& st) { dragAndReplot(st); }
BENCHMARK(BM_DragStepAndReplot)->Unit(benchmark::kMillisecond);

void BM_Replot(benchmark::State& st) {
    ChartView* c = g_form->Chart();
    for (auto _ : st) c->replot(QCustomPlot::rpImmediateRefresh);
}
BENCHMARK(BM_Replot)->Unit(benchmark::kMillisecond);

// Ten jobs open, the other nine drawn faded behind the active one.
constexpr int kShownJobs = 10;

void showTenJobs() {
    if (g_form->Jobs().Count() >= kShownJobs) return;
    while (g_form->Jobs().Count() < kShownJobs) {
        const int i = g_form->Jobs().Count();
        g_form->Action("FileNew")->trigger();
        g_form->Document().Apply("ADP", [i](Specification& s) {
            return ApplyFieldEdit(s, SpecField::ADP, std::to_string(6 + 0.5 * i));
        });
    }
    g_form->Action("ViewAllJobs")->setChecked(true);
}

void BM_ReplotTenJobsShown(benchmark::State& st) {
    showTenJobs();
    ChartView* c = g_form->Chart();
    for (auto _ : st) c->replot(QCustomPlot::rpImmediateRefresh);
}
BENCHMARK(BM_ReplotTenJobsShown)->Unit(benchmark::kMillisecond);

void BM_DragStepAndReplotTenJobsShown(benchmark::State& st) {
    showTenJobs();
    dragAndReplot(st);
}
BENCHMARK(BM_DragStepAndReplotTenJobsShown)->Unit(benchmark::kMillisecond);

// A switch of the active job with all ten shown: the chart re-attaches and
// rebuilds the nine others, then draws.
void BM_SwitchJobTenShown(benchmark::State& st) {
    showTenJobs();
    int i = 0;
    for (auto _ : st) {
        g_form->Jobs().SetActive(i++ % kShownJobs);
        g_form->Chart()->replot(QCustomPlot::rpImmediateRefresh);
    }
}
BENCHMARK(BM_SwitchJobTenShown)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString home = QDir::tempPath() + "/velmora-bench-" + QString::number(::getpid());
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    VelmoraApplication app(argc, argv);
    InitFolders();
    RefrigLib lib("");
    auto form = std::make_unique<MainWindow>(lib, QStringList{});
    form->resize(1280, 800);
    form->show();
    QApplication::processEvents();
    g_form = form.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.reset();
    QDir(home).removeRecursively();
    return 0;
}

#include "gui/app/case_commands.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <array>

#include "gui/chart/chart_view.h"
#include "gui/chart/climate_layer.h"
#include "gui/document/job_list.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"
#include "gui/tools/comparison_view.h"
#include "gui/tools/sweep_dialog.h"

namespace velmora::gui {
namespace {

constexpr int kDockWidth = 900, kDockHeight = 460;  // px, the floating table's first size
constexpr int kSweepWidth = 900, kSweepHeight = 680;  // px, the sweep's first size: table and plot
// Whether the chart shows every open job.
const SettingEntry<bool> kShowAllJobs{"Jobs", "ShowAll", false};
// Well apart from each other and from the active job's red, green and blue.
constexpr std::array<QRgb, 8> kJobPalette = {0x7b1fa2, 0xef6c00, 0x00897b, 0x5d4037,
                                             0xc2185b, 0x1565c0, 0x9e9d24, 0x546e7a};

}  // namespace

CaseCommands::CaseCommands(QMainWindow* window, JobList& jobs, ChartView& chart, std::function<void()> commitField)
    : QObject(window), window_(window), jobs_(jobs), chart_(chart), commitField_(std::move(commitField)) {
    view_ = new ComparisonView(jobs_.refrigLib());
    view_->setObjectName("comparisonView");
    dock_ = new QDockWidget(tr("Compare Jobs"), window);
    dock_->setObjectName("compareDock");
    dock_->setWidget(view_);
    window->addDockWidget(Qt::BottomDockWidgetArea, dock_);
    // First shown as a window of its own beside the main one: docked below,
    // it would take the room of the chart; the user may dock it.
    dock_->setFloating(true);
    dock_->resize(kDockWidth, kDockHeight);
    dock_->hide();
    compare_ = dock_->toggleViewAction();
    compare_->setObjectName("ViewCompareJobs");
    compare_->setText(tr("&Compare Jobs"));
    compare_->setProperty("category", "View");
    connect(dock_, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown) refreshComparison();
    });

    showAll_ = new QAction(tr("Show &All Jobs"), window);
    showAll_->setObjectName("ViewAllJobs");
    showAll_->setProperty("category", "View");
    showAll_->setCheckable(true);
    connect(showAll_, &QAction::toggled, this, [this] { refreshChart(); });

    sweep_ = new QAction(tr("S&weep..."), window);
    sweep_->setObjectName("ToolsSweep");
    sweep_->setProperty("category", "Tools");
    sweep_->setToolTip(tr("One input of the job in steps"));
    connect(sweep_, &QAction::triggered, this, [this] { openSweep(); });
    for (QAction* a : {compare_, showAll_, sweep_}) window->addAction(a);

    // Any job's change shows in the table; the chart redraws the other
    // jobs itself as they change, and follows the list.
    connect(&jobs_, &JobList::jobChanged, this, [this] { refreshComparison(); });
    connect(&jobs_, &JobList::jobTitleChanged, this, [this] { refreshComparison(); });
    connect(&jobs_, &JobList::removed, this, [this] {
        refreshComparison();
        refreshChart();
    });
    connect(&jobs_, &JobList::added, this, [this] {
        refreshComparison();
        refreshChart();
    });
    connect(&jobs_, &JobList::activeChanged, this, [this] { refreshChart(); });
}

QColor CaseCommands::JobColour(int index) {
    return QColor::fromRgb(kJobPalette[size_t(index) % kJobPalette.size()]);
}

void CaseCommands::LoadSettings() { showAll_->setChecked(kShowAllJobs.Value()); }

void CaseCommands::SaveSettings() const { kShowAllJobs.SetValue(showAll_->isChecked()); }

void CaseCommands::refreshComparison() {
    if (!dock_->isVisible()) return;  // filled when shown
    std::vector<CaseJob> cases;
    for (const SpecDocument* doc : jobs_.Jobs()) cases.push_back({JobList::Title(*doc).toStdString(), doc->Spec()});
    view_->SetJobs(std::move(cases));
}

void CaseCommands::refreshChart() {
    std::vector<SpecDocument*> others;
    std::vector<QColor> colours;
    if (showAll_->isChecked()) {
        for (int i = 0; i < jobs_.Count(); ++i) {
            if (i == jobs_.ActiveIndex()) continue;
            others.push_back(jobs_.At(i));
            colours.push_back(JobColour(i));
        }
    }
    chart_.SetComparedJobs(others, colours);
}

void CaseCommands::openSweep() {
    commitField_();
    // The weather year loaded, if any, for the design percentile; the
    // dialog keeps it while another year is imported.
    std::shared_ptr<const WeatherYear> weather;
    if (const auto year = chart_.Climate()->SharedYear()) weather = std::shared_ptr<const WeatherYear>(year, &year->year);
    auto* dlg = new SweepDialog(jobs_.Active()->Spec(), jobs_.refrigLib(), std::move(weather), window_);
    dlg->setObjectName("sweepDialog");
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(tr("Sweep \u2014 %1").arg(JobList::Title(*jobs_.Active())));
    dlg->OnTakeJob = [this](const Specification& spec) { jobs_.AddCopy(spec); };
    dlg->resize(kSweepWidth, kSweepHeight);
    dlg->show();
}

}  // namespace velmora::gui

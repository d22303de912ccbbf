/*
 * Runs a parameter sweep of one job and shows its steps. The user picks a setting, or the weather
 * year's design percentile, and types From, To and a step count in the window's unit system.
 * runSweep converts these to the reference units, runs the sweep and keeps the request with its
 * rows; showRows turns them into a table and a plot. On a unit system switch, From and To are
 * rewritten from shownSystem_ and the results redrawn. A selected step that was not refused can be
 * handed to OnTakeJob as a new job.
 */
#include "gui/tools/sweep_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cases/case_units.h"
#include "common/errors.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/tools/sweep_plot.h"
#include "sitedata/weather_year.h"
#include "spec/spec_setting.h"
#include "units/number_text.h"

namespace velmora::gui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kStatusColumn = 3;
constexpr int kReasonColumn = 4;
// Background of the table rows of refused steps.
const QColor kRefusedRow(255, 228, 225);

constexpr int kShownDigits = 6;  // of a From or To converted to other units

}  // namespace

SweepDialog::SweepDialog(const Specification& job, const RefrigLib& lib, std::shared_ptr<const WeatherYear> weather,
                         QWidget* parent)
    : QDialog(parent), job_(job), lib_(lib), weather_(std::move(weather)), field_(new QComboBox),
      from_(new QLineEdit), to_(new QLineEdit), steps_(new QLineEdit(QStringLiteral("7"))),
      run_(new QPushButton(tr("&Run"))), take_(new QPushButton(tr("&Take as New Job"))), table_(new QTableWidget),
      status_(new QLabel), plot_(new SweepPlot), curves_(new QComboBox) {
    setWindowTitle(tr("Sweep"));
    fillFields();
    field_->setCurrentIndex(static_cast<int>(SpecSetting::ADP));
    // Recorded so showIn knows which units From and To were typed in when the system changes.
    shownSystem_ = UnitSystemSetting::Instance().System();
    connect(&UnitSystemSetting::Instance(), &UnitSystemSetting::systemChanged, this,
            [this](UnitSystem system) { showIn(system); });
    curves_->addItems({tr("Duties and heat ratio"), tr("Off-coil dry bulb"), tr("Water flow")});
    // The index is cast to SweepPlot::Curves, so the three items must stay in that enum's order.
    connect(curves_, &QComboBox::currentIndexChanged, this,
            [this](int i) { plot_->ShowCurves(static_cast<SweepPlot::Curves>(i)); });
    auto* form = new QFormLayout;
    form->addRow(tr("&Field:"), field_);
    form->addRow(tr("F&rom:"), from_);
    form->addRow(tr("T&o:"), to_);
    form->addRow(tr("&Steps:"), steps_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run_);
    buttons->addWidget(take_);
    // Take stays off until a step that was not refused is selected.
    take_->setEnabled(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    status_->setWordWrap(true);
    auto* plotPane = new QWidget;
    auto* plotLayout = new QVBoxLayout(plotPane);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    auto* curvesRow = new QFormLayout;
    curvesRow->addRow(tr("&Plot:"), curves_);
    plotLayout->addLayout(curvesRow);
    plotLayout->addWidget(plot_, 1);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(table_);
    split->addWidget(plotPane);
    split->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);
    layout->addWidget(status_);
    run_->setDefault(true);
    connect(run_, &QPushButton::clicked, this, [this] { runSweep(); });
    connect(take_, &QPushButton::clicked, this, [this] { takeSelected(); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const int r = table_->currentRow();
        // The table row indexes rows_ directly, since the table has one row per step in the same
        // order.
        take_->setEnabled(r >= 0 && r < static_cast<int>(rows_.size()) && !rows_[static_cast<size_t>(r)].refused);
    });
}

SweepDialog::~SweepDialog() = default;

// A switch of the unit system: From and To say the same values in the new
// units, and the table and plot of a sweep run are shown in them.
void SweepDialog::showIn(UnitSystem system) {
    const int row = field_->currentIndex();
    // Only setting rows carry a unit to convert; any other row leaves From and To as typed.
    if (row >= 0 && row < kSpecSettingCount) {
        const auto setting = static_cast<SpecSetting>(row);
        const CaseUnit was = SweepSettingUnit(setting, shownSystem_), now = SweepSettingUnit(setting, system);
        for (QLineEdit* e : {from_, to_}) {
            double typed = 0;
            // Text that does not parse is left alone; parsed text is read in the old units and
            // shown in the new ones, rounded to kShownDigits.
            if (TryTextToFloat(e->text().trimmed().toStdString(), typed))
                e->setText(q(FloatToText(now.Shown(ReadCaseValue(was, typed)), kShownDigits)));
        }
    }
    shownSystem_ = system;
    // Refilled so the field captions carry the new unit labels.
    fillFields();
    // A sweep already run is redrawn in the new units from the same rows.
    if (!rows_.empty()) showRows();
}

// Each setting with its unit in the window's system; the design percentile last.
void SweepDialog::fillFields() {
    // clear resets the choice, so the current row is remembered and restored. In the constructor
    // the box is still empty and nothing is restored.
    const int current = field_->currentIndex();
    const UnitSystem system = UnitSystemSetting::Instance().System();
    field_->clear();
    for (int i = 0; i < kSpecSettingCount; ++i) {
        const auto s = static_cast<SpecSetting>(i);
        const QString unit = q(SweepSettingUnit(s, system).label);
        // A setting without a unit is a fraction: 0.2, not 20 %.
        field_->addItem(QStringLiteral("%1 (%2)").arg(q(SpecSettingKey(s)), unit.isEmpty() ? tr("fraction") : unit));
    }
    // The percentile entry is always listed, even without a weather year, so runSweep can say what
    // is missing.
    field_->addItem(weather_ ? tr("Design percentile (%)") : tr("Design percentile (%) — needs a weather year"));
    field_->setItemData(kPercentileRow,
                        weather_ ? tr("The ambient at the cooling design condition of the weather year %1")
                                       .arg(q(weather_->source))
                                 : tr("Import a weather year (File menu) to sweep its design percentile"),
                        Qt::ToolTipRole);
    if (current >= 0) field_->setCurrentIndex(current);
}

void SweepDialog::runSweep() {
    SweepRequest request{};
    const UnitSystem system = UnitSystemSetting::Instance().System();
    const bool percentile = field_->currentIndex() == kPercentileRow;
    // Nothing runs and the previous table stays.
    if (percentile && !weather_) {
        status_->setText(tr("The design percentile needs a weather year: import one (File → Import Weather "
                            "File...) and open the sweep again."));
        return;
    }
    try {
        // Bad input thrown as VelmoraError lands in the status label, and rows_ and request_ keep
        // their previous contents.
        request = ParseSweepRequest(percentile ? kDesignPercentileKey
                                               : SpecSettingKey(static_cast<SpecSetting>(field_->currentIndex())),
                                    from_->text().toStdString(), to_->text().toStdString(),
                                    steps_->text().toStdString());
        // Typed in the window's units; the edits are made in the reference ones.
        const CaseUnit unit = SweepInputUnit(request, system);
        // The sweep edits the job in reference units, so From and To are converted from the units
        // they were typed in.
        request.from = ReadCaseValue(unit, request.from);
        request.to = ReadCaseValue(unit, request.to);
        rows_ = RunSweep(job_, request, weather_.get());
    } catch (const VelmoraError& e) {
        status_->setText(q(e.what()));
        return;
    }
    // Stored only after a successful run, so request_ always matches rows_.
    request_ = request;
    showRows();
}

// The table and plot of the steps run, in the window's units.
void SweepDialog::showRows() {
    const UnitSystem system = UnitSystemSetting::Instance().System();
    plot_->SetSweep(request_, rows_, lib_, system);
    // Row 0 of cells is the header; cells row r belongs to step rows_[r - 1].
    const auto cells = SweepCells(request_, rows_, lib_, CellPrecision::Shown, system);
    table_->clear();
    table_->setRowCount(static_cast<int>(cells.size()) - 1);
    table_->setColumnCount(static_cast<int>(cells.front().size()));
    QStringList head;
    for (const std::string& h : cells.front()) head << q(h);
    table_->setHorizontalHeaderLabels(head);
    int refused = 0;
    for (size_t r = 1; r < cells.size(); ++r) {
        const bool no = rows_[r - 1].refused;
        refused += no;
        for (size_t c = 0; c < cells[r].size(); ++c) {
            auto* item = new QTableWidgetItem(q(cells[r][c]));
            if (no) item->setBackground(kRefusedRow);
            // The reason can be long, so the tooltip shows it in full.
            if (static_cast<int>(c) == kReasonColumn) item->setToolTip(item->text());
            table_->setItem(static_cast<int>(r) - 1, static_cast<int>(c), item);
        }
    }
    table_->resizeColumnsToContents();
    // After sizing to contents, the reason column is set to three times the status column; for
    // example, 60 pixels give 180.
    table_->setColumnWidth(kReasonColumn, table_->columnWidth(kStatusColumn) * 3);
    // %n picks the plural form from refused; when no step is refused the status is cleared.
    status_->setText(refused ? tr("%n step(s) refused: the reason is in the row.", "", refused) : QString());
    // The rebuilt table has no selection, so Take stays off until a row is chosen again.
    take_->setEnabled(false);
}

void SweepDialog::takeSelected() {
    const int r = table_->currentRow();
    // Repeats the test that enables Take, in case the rows changed since.
    if (r < 0 || r >= static_cast<int>(rows_.size()) || rows_[static_cast<size_t>(r)].refused) return;
    if (OnTakeJob) OnTakeJob(rows_[static_cast<size_t>(r)].spec);
}

}  // namespace velmora::gui

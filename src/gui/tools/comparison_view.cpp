/*
 * Shows a set of jobs compared in a read-only table. SetJobs stores the jobs and refills the
 * reference box. fill then compares them against the chosen reference and shows the result at
 * display precision in the current unit system, and it runs again when the reference or unit
 * system changes. Copy and Export reuse the last comparison at exact precision, as tab-separated
 * text on the clipboard or a CSV file through a replaceable save chooser, and report the outcome
 * in the status label.
 */
#include "gui/tools/comparison_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cases/table_export.h"
#include "common/errors.h"
#include "common/safe_file.h"
#include "grid/table_text.h"
#include "gui/platform/unit_system_setting.h"

namespace velmora::gui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

UnitSystem system() { return UnitSystemSetting::Instance().System(); }

// The first two cells of a row are its caption and unit; the values follow.
constexpr int kFirstValueColumn = 2;

}  // namespace

ComparisonView::ComparisonView(const RefrigLib& lib, QWidget* parent)
    : QWidget(parent), lib_(lib), reference_(new QComboBox), table_(new QTableWidget),
      copy_(new QPushButton(tr("&Copy"))), export_(new QPushButton(tr("&Export CSV..."))), status_(new QLabel) {
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(tr("&Reference job:"));
    caption->setBuddy(reference_);
    top->addWidget(caption);
    top->addWidget(reference_, 1);
    top->addWidget(copy_);
    top->addWidget(export_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    status_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);
    // Refills on each reference change; SetJobs blocks this while it rebuilds the list.
    connect(reference_, &QComboBox::currentIndexChanged, this, [this] { fill(); });
    // The table, its copy and its export are in the units the window shows.
    connect(&UnitSystemSetting::Instance(), &UnitSystemSetting::systemChanged, this, [this] { fill(); });
    connect(copy_, &QPushButton::clicked, this, [this] { copyTable(); });
    connect(export_, &QPushButton::clicked, this, [this] { exportCsv(); });
    // Default chooser; an empty path is taken as a cancel.
    SaveFileChooser = [this] {
        return QFileDialog::getSaveFileName(this, tr("Export Comparison"), {}, tr("CSV files (*.csv)"));
    };
}

void ComparisonView::SetJobs(std::vector<CaseJob> jobs) {
    jobs_ = std::move(jobs);
    // The reference chosen stays while its job is there.
    const QString chosen = reference_->currentText();
    // Without the blocker, clearing and adding items would refill the table once per change.
    const QSignalBlocker block(reference_);
    reference_->clear();
    for (const CaseJob& j : jobs_) reference_->addItem(q(j.name));
    // findText gives -1 when the chosen job is gone or nothing was chosen; max makes that 0, the
    // first job.
    reference_->setCurrentIndex(std::max(0, reference_->findText(chosen)));
    fill();
}

void ComparisonView::fill() {
    table_->clear();
    comparison_ = {};
    // No jobs leave an empty table and an empty comparison; copy and export check for this first.
    if (jobs_.empty()) return;
    comparison_ = CompareJobs(jobs_, static_cast<size_t>(std::max(0, reference_->currentIndex())), lib_);
    const auto cells = ComparisonCells(comparison_, CellPrecision::Shown, system());
    // Row 0 of cells is the header, so the table has one row fewer.
    table_->setRowCount(static_cast<int>(cells.size()) - 1);
    table_->setColumnCount(static_cast<int>(cells.front().size()));
    QStringList head;
    for (const std::string& h : cells.front()) head << q(h);
    table_->setHorizontalHeaderLabels(head);
    for (size_t r = 1; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c) {
            auto* item = new QTableWidgetItem(q(cells[r][c]));
            // Caption and unit stay left-aligned; values are right-aligned.
            if (static_cast<int>(c) >= kFirstValueColumn) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r) - 1, static_cast<int>(c), item);
        }
    table_->resizeColumnsToContents();
    status_->clear();
}

void ComparisonView::copyTable() {
    if (jobs_.empty()) return;
    // The clipboard and the file get exact values, while the table shows rounded ones.
    QApplication::clipboard()->setText(q(TableToTsv(ComparisonCells(comparison_, CellPrecision::Exact, system()))));
    status_->setText(tr("The comparison is on the clipboard."));
}

void ComparisonView::exportCsv() {
    if (jobs_.empty()) return;
    const QString path = SaveFileChooser();
    if (path.isEmpty()) return;
    try {
        SafeWriteFile(path.toStdString(), TableToCsv(ComparisonCells(comparison_, CellPrecision::Exact, system())));
        status_->setText(tr("Saved %1.").arg(path));
    } catch (const VelmoraError& e) {
        status_->setText(q(e.what()));
    }
}

}  // namespace velmora::gui

#pragma once
// Jobs side by side in a table: one column per job, a row for every input
// and result, the differences to a reference job chosen in the box above;
// the table to the clipboard as tab-separated text, or to a CSV file.
#include <QWidget>
#include <functional>
#include <vector>

#include "cases/comparison.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora {
class RefrigLib;
}

namespace velmora::gui {

class ComparisonView : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonView(const RefrigLib& lib, QWidget* parent = nullptr);

    // The jobs to show; the first is the reference until another is chosen,
    // and a chosen one stays the reference while a job of its name is shown.
    void SetJobs(std::vector<CaseJob> jobs);
    const Comparison& Shown() const { return comparison_; }

    QTableWidget* Table() const { return table_; }
    QComboBox* ReferenceBox() const { return reference_; }
    QPushButton* CopyButton() const { return copy_; }
    QPushButton* ExportButton() const { return export_; }
    QLabel* StatusLabel() const { return status_; }

    // Tests and automation: replaces the save dialog (an empty answer is a cancel).
    std::function<QString()> SaveFileChooser;

private:
    void fill();
    void copyTable();
    void exportCsv();

    const RefrigLib& lib_;
    std::vector<CaseJob> jobs_;
    Comparison comparison_;
    QComboBox* reference_;
    QTableWidget* table_;
    QPushButton* copy_;
    QPushButton* export_;
    QLabel* status_;
};

}  // namespace velmora::gui

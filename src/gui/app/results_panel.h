#pragma once
// The results at a glance, under the fields: sensible and latent duty, heat
// ratio, air mass flow, condensate, and the water flow and outlet temperature
// (or the suction pressure of a refrigerant), read-only, in the units the
// user picks per row, each with a tooltip saying how it is found.
#include "gui/document/job_list.h"
#include <QWidget>
#include <vector>

class QLabel;

namespace velmora::gui {

class FmtEdit;
class FmtEditLabel;
class JobList;
class SpecDocument;

class ResultsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ResultsPanel(JobList& jobs, QWidget* parent = nullptr);

    void ShowResults();
    // The read-only value of a row by its key ("SensibleDuty", "Condensate"...).
    FmtEdit* ValueEdit(const QString& key) const;
    void LoadUnits();
    void SaveUnits() const;
    // The rows named by keys take the units the user picks for source (the
    // duties follow the Total Duty field, the water outlet the Water field).
    void FollowUnits(FmtEdit* source, const QStringList& keys);

private:
    struct Row {
        QString key;
        QLabel* caption;
        FmtEdit* value;
        FmtEditLabel* units;
    };
    JobList& jobs_;
    SpecDocument& doc() const { return *jobs_.Active(); }
    std::vector<Row> rows_;
};

}  // namespace velmora::gui

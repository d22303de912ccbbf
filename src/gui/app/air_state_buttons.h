#pragma once
// The four air-state buttons of the main window: each opens the moist air
// state tool on its field's state, and an accepted state is one step on the
// document through the field's own edit, so it meets the same rules as a
// typed entry.
#include "gui/document/job_list.h"
#include <QObject>

#include "spec/spec_field.h"

namespace velmora::gui {

class AirStateDlg;
class JobList;
class SpecDocument;
class SpecPanel;

class AirStateButtons : public QObject {
    Q_OBJECT
public:
    AirStateButtons(QWidget* window, JobList& jobs, SpecPanel& panel);

    // Opens the tool for one of the four air-state fields; true when a state
    // was accepted and taken.
    bool Open(SpecField field);

private:
    // The tool (caption "Moist Air State", item name and pressure not
    // editable, modal); its object name is "AirStateDlg".
    AirStateDlg* dialog_;
    QWidget* window_;
    JobList& jobs_;
    SpecDocument& doc() const { return *jobs_.Active(); }
};

}  // namespace velmora::gui

#pragma once
// The side dialogs behind the field buttons of the main window: each button
// opens its dialog loaded from the specification, and Accept is one undoable
// step on the document. A result the specification refuses is told and the
// dialog stays open with the user's entries; Cancel changes nothing.
#include "gui/document/job_list.h"
#include <QObject>
#include <QPointer>

#include "spec/spec_field.h"

class QWidget;

namespace velmora::gui {

class SelectLocationForm;
class JobList;
class SpecDocument;
class SpecPanel;

class DialogLauncher : public QObject {
    Q_OBJECT
public:
    // window: the dialogs' parent; panel: whose buttons open them.
    DialogLauncher(JobList& jobs, SpecPanel* panel, QWidget* window);

    // Whether a field's button opens a dialog of this launcher.
    static bool Serves(SpecField f);

    // The location picker, made on first use and kept.
    SelectLocationForm* LocationPicker();

private:
    void open(SpecField f);
    void openBarometer();
    void openAirflow();
    void openDuty();
    void openCoolant();

    JobList& jobs_;

    SpecDocument& doc() const { return *jobs_.Active(); }
    QWidget* window_;
    QPointer<SelectLocationForm> picker_;
};

}  // namespace velmora::gui

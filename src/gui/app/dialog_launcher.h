#pragma once
// The side dialogs behind the field buttons of the main window: each button
// opens its dialog loaded from the specification, and Accept is one undoable
// step on the document. A result the specification refuses is told and the
// dialog stays open with the user's entries; Cancel changes nothing.
#include <QObject>
#include <QPointer>

#include "spec/spec_field.h"

class QWidget;

namespace velmora::gui {

class TSelectLocationForm;
class TSpecDocument;
class TSpecPanel;

class TDialogLauncher : public QObject {
    Q_OBJECT
public:
    // window: the dialogs' parent; panel: whose buttons open them.
    TDialogLauncher(TSpecDocument& doc, TSpecPanel* panel, QWidget* window);

    // Whether a field's button opens a dialog of this launcher.
    static bool Serves(SpecField f);

    void PressureBtnClick();
    void AirflowBtnClick();
    void DutyBtnClick();
    void FluidBtnClick();

    // The location picker, made on first use and kept.
    TSelectLocationForm* LocationPicker();

private:
    void open(SpecField f);

    TSpecDocument& doc_;
    QWidget* window_;
    QPointer<TSelectLocationForm> picker_;
};

}  // namespace velmora::gui

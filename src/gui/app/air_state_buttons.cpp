#include "gui/app/air_state_buttons.h"

#include <QWidget>

#include "gui/document/spec_document.h"
#include "gui/app/spec_panel.h"
#include "gui/platform/messages.h"
#include "gui/tools/air_state_dlg.h"
#include "psy/air_state.h"
#include "spec/spec_edits.h"

namespace velmora::gui {
namespace {

const AirStateRec& stateOf(const Specification& s, SpecField f) {
    switch (f) {
    case SpecField::Ambient: return s.Ambient;
    case SpecField::SetPoint: return s.SetPoint;
    case SpecField::OnCoil: return s.OnCoil;
    default: return s.OffCoil;
    }
}

// The state handed back carries four decimals: the tool's state, not its
// one-decimal display.
constexpr const char* kStateFormat = "%0.4f";

}  // namespace

AirStateButtons::AirStateButtons(QWidget* window, JobList& jobs, SpecPanel& panel)
    : QObject(window), window_(window), jobs_(jobs) {
    dialog_ = new AirStateDlg(this, "AirStateDlg");
    dialog_->Caption = tr("Moist Air State");
    dialog_->SetItemName(tr("Moist Air"));
    dialog_->EditItemName = false;
    dialog_->EditPressure = false;
    dialog_->Modal = true;
    connect(&panel, &SpecPanel::buttonClicked, this, [this](SpecField f) {
        if (IsAirStateField(f)) Open(f);
    });
}

bool AirStateButtons::Open(SpecField field) {
    const Specification& s = doc().Spec();
    dialog_->SetItemName(SpecFieldKey(field));
    dialog_->SetPressure(s.BP);
    dialog_->SetTemperature(QString::fromStdString(FormatDbWb(stateOf(s, field), kStateFormat)));
    if (dialog_->Execute(nullptr, kNoFormPosition, kNoFormPosition) != 1) return false;
    const std::string text = FormatDbWb(dialog_->State(), kStateFormat);
    return Guarded(
        [&] {
            doc().Apply(tr(SpecFieldCaption(field)),
                       [&](Specification& spec) { return ApplyFieldEdit(spec, field, text); });
        },
        window_);
}

}  // namespace velmora::gui

#include "gui/app/air_state_buttons.h"

#include <QWidget>

#include "gui/app/spec_document.h"
#include "gui/app/spec_panel.h"
#include "gui/platform/messages.h"
#include "gui/tools/air_state_dlg.h"
#include "psy/air_state.h"
#include "spec/spec_edits.h"

namespace velmora::gui {
namespace {

const TAirStateRec& stateOf(const TSpecification& s, SpecField f) {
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

TAirStateButtons::TAirStateButtons(QWidget* window, TSpecDocument& doc, TSpecPanel& panel)
    : QObject(window), window_(window), doc_(doc) {
    AirStateDlg = new TAirStateDlg(this, "AirStateDlg");
    AirStateDlg->Caption = tr("Moist Air State");
    AirStateDlg->SetItemName(tr("Moist Air"));
    AirStateDlg->EditItemName = false;
    AirStateDlg->EditPressure = false;
    AirStateDlg->Modal = true;
    connect(&panel, &TSpecPanel::buttonClicked, this, [this](SpecField f) {
        if (IsAirStateField(f)) Open(f);
    });
}

bool TAirStateButtons::Open(SpecField field) {
    const TSpecification& s = doc_.Spec();
    AirStateDlg->SetItemName(SpecFieldKey(field));
    AirStateDlg->SetPressure(s.BP);
    AirStateDlg->SetTemperature(QString::fromStdString(FormatDbWb(stateOf(s, field), kStateFormat)));
    if (AirStateDlg->Execute(nullptr, kNoFormPosition, kNoFormPosition) != 1) return false;
    const std::string text = FormatDbWb(AirStateDlg->State(), kStateFormat);
    return Guarded(
        [&] {
            doc_.Apply(tr(SpecFieldCaption(field)),
                       [&](TSpecification& spec) { return ApplyFieldEdit(spec, field, text); });
        },
        window_);
}

}  // namespace velmora::gui

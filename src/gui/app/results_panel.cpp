#include "gui/app/results_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <cmath>
#include <optional>

#include "gui/document/spec_document.h"
#include "gui/platform/settings_store.h"
#include "gui/widgets/fmt_edit.h"
#include "gui/widgets/units_choice_settings.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_check.h"
#include "spec/spec_report.h"
#include "spec/suction_state.h"

namespace velmora::gui {
namespace {

constexpr const char* kUnitsSection = "ResultUnits";

struct RowDef {
    const char* key;
    const char* caption;
    UnitsType units;
    const char* format;  // for rows without units
    const char* tip;
    bool water;      // shown for chilled water only
    bool refrigerant; // shown for a refrigerant only
};

const RowDef kRows[] = {
    {"SensibleDuty", QT_TRANSLATE_NOOP("ResultsPanel", "Sensible"), utDutyPrim, nullptr,
     QT_TRANSLATE_NOOP("ResultsPanel", "Sensible duty: air mass flow × specific heat × the dry-bulb drop across "
                                        "the coil"),
     false, false},
    {"LatentDuty", QT_TRANSLATE_NOOP("ResultsPanel", "Latent"), utDutyPrim, nullptr,
     QT_TRANSLATE_NOOP("ResultsPanel", "Latent duty: total duty less sensible duty, the heat taken out by "
                                        "condensing water"),
     false, false},
    {"HeatRatio", QT_TRANSLATE_NOOP("ResultsPanel", "Heat Ratio"), utNone, "%0.3f",
     QT_TRANSLATE_NOOP("ResultsPanel", "Sensible heat ratio: sensible duty ÷ total duty"), false, false},
    {"DryAirMassflow", QT_TRANSLATE_NOOP("ResultsPanel", "Dry Air Mass"), utMassFlow, nullptr,
     QT_TRANSLATE_NOOP("ResultsPanel", "Dry-air mass flow through the coil: the duties are per kg of dry air"), false,
     false},
    {"AirMassflow", QT_TRANSLATE_NOOP("ResultsPanel", "Moist Air Mass"), utMassFlow, nullptr,
     QT_TRANSLATE_NOOP("ResultsPanel", "Moist-air mass flow entering the coil (dry air and its water vapour): "
                                        "on-coil airflow × on-coil density"),
     false, false},
    {"Condensate", QT_TRANSLATE_NOOP("ResultsPanel", "Condensate"), utCondensateRate, nullptr,
     QT_TRANSLATE_NOOP("ResultsPanel", "Condensate: dry-air mass flow × the moisture removed per kg of dry air"),
     false, false},
    // A volume flow, as pumps are rated (l/s, US gpm); a kilogram of water is
    // taken as a litre.
    {"WaterFlow", QT_TRANSLATE_NOOP("ResultsPanel", "Water Flow"), utWaterFlow, nullptr,
     QT_TRANSLATE_NOOP("ResultsPanel", "Chilled-water flow: total duty ÷ (water specific heat × the water's "
                                        "temperature rise), a litre taken as a kilogram"),
     true, false},
    {"WaterOut", QT_TRANSLATE_NOOP("ResultsPanel", "Water Out"), utTemperature, nullptr,
     QT_TRANSLATE_NOOP("ResultsPanel", "Chilled-water outlet temperature"), true, false},
    {"SuctionPressure", QT_TRANSLATE_NOOP("ResultsPanel", "Suction"), utPressure, nullptr,
     QT_TRANSLATE_NOOP("ResultsPanel", "Saturation pressure of the refrigerant at the suction temperature"), false,
     true},
};

// The row's value in its base unit; nothing when it has none.
std::optional<double> valueOf(const RowDef& r, const Specification& s, const RefrigLib& lib) {
    const QString key = r.key;
    if (key == "SensibleDuty") return s.Qs;
    if (key == "LatentDuty") return s.LatentDuty();
    if (key == "HeatRatio") return s.SHR;
    if (key == "DryAirMassflow") return s.DryAirMassFlow();
    if (key == "AirMassflow") return s.ma;
    if (key == "Condensate") return s.CondensateFlow() * 1000;  // g/s
    if (key == "WaterFlow") return s.mw;  // kg/s as l/s
    if (key == "WaterOut") return s.Two;
    return SuctionOf(s, lib).pressure;
}

}  // namespace

ResultsPanel::ResultsPanel(JobList& jobs, QWidget* parent) : QWidget(parent), jobs_(jobs) {
    setObjectName("ResultsPanel");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    auto* title = new QLabel(tr("<b>Results</b>"), this);
    grid->addWidget(title, 0, 0, 1, 3);
    int at = 1;
    for (const RowDef& d : kRows) {
        Row r;
        r.key = d.key;
        r.caption = new QLabel(tr(d.caption), this);
        r.value = new FmtEdit(this);
        r.value->setObjectName(QString("Result") + d.key);
        r.value->setReadOnly(true);
        r.value->setFocusPolicy(Qt::ClickFocus);
        r.value->setAlignment(Qt::AlignRight);
        r.value->setFrame(false);
        r.value->setStyleSheet("QLineEdit { background: transparent; }");
        r.value->SetFormatType(ft_Fixed);
        r.value->SetSigDigs(5);
        r.value->SetFormatStr(d.format ? d.format : "%0.3f");
        r.units = new FmtEditLabel(this);
        r.units->setObjectName(QString("ResultUnits") + d.key);
        r.value->SetUnitsType(d.units);
        if (d.units != utNone) r.value->SetUnitsLabel(r.units);
        r.value->setToolTip(tr(d.tip));
        r.caption->setToolTip(tr(d.tip));
        grid->addWidget(r.caption, at, 0);
        grid->addWidget(r.value, at, 1);
        grid->addWidget(r.units, at, 2);
        ++at;
        rows_.push_back(r);
        connect(r.value, &CustomEdit::unitsEdited, this, [this] { ShowResults(); });
    }
    grid->setColumnStretch(1, 1);
    connect(&jobs_, &JobList::changed, this, [this] { ShowResults(); });
    ShowResults();
}

FmtEdit* ResultsPanel::ValueEdit(const QString& key) const {
    for (const Row& r : rows_)
        if (r.key == key) return r.value;
    return nullptr;
}

void ResultsPanel::ShowResults() {
    const Specification& s = doc().Spec();
    const bool water = s.Coolant == coolChilledWater;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const RowDef& d = kRows[i];
        const Row& r = rows_[i];
        const bool shown = (!d.water || water) && (!d.refrigerant || !water);
        r.caption->setVisible(shown);
        r.value->setVisible(shown);
        r.units->setVisible(shown);
        if (!shown) continue;
        const std::optional<double> v = valueOf(d, s, doc().refrigLib());
        // An undefined quotient is no number.
        if (!v || !std::isfinite(*v)) r.value->setText(QString::fromUtf8(kUndefinedText));
        else r.value->SetValue(*v);
    }
}

void ResultsPanel::FollowUnits(FmtEdit* source, const QStringList& keys) {
    connect(source, &CustomEdit::unitsEdited, this, [this, source, keys] {
        for (const QString& k : keys)
            if (FmtEdit* e = ValueEdit(k); e && e->unitsType() == source->unitsType())
                e->SetUnitsValue(source->UnitsValue());
        ShowResults();
    });
}

void ResultsPanel::LoadUnits() {
    for (Row& r : rows_) {
        if (r.value->unitsType() == utNone) continue;
        UnitsChoiceSettings(kUnitsSection).Load(r.value, r.key, 0);
    }
    ShowResults();
}

void ResultsPanel::SaveUnits() const {
    for (const Row& r : rows_) {
        if (r.value->unitsType() == utNone) continue;
        UnitsChoiceSettings(kUnitsSection).Save(r.value, r.key);
    }
}

}  // namespace velmora::gui

/*
 * Turns a specification into the report model that every renderer draws from. BuildReportModel
 * gathers the project entries that are not empty, the checker's warnings, a dry-coil note, four
 * sections and the air-state table. Each section helper stores values in reference units together
 * with a ReportUnit from report_units, and conversion and formatting happen later, in
 * ReportValueText. A non-finite value is stored as no value and shows as kUndefinedText. The
 * fourth section is the refrigerant side for direct expansion and the water side otherwise.
 */
#include "spec/report_model.h"

#include <cmath>

#include "calc/pipe_flow.h"
#include "calc/pipe_table.h"
#include "refrig/refrig_lib.h"
#include "refrig/refrigerant.h"
#include "spec/report_units.h"
#include "spec/spec_check.h"
#include "spec/spec_report.h"
#include "spec/suction_state.h"
#include "units/number_text.h"

namespace velmora {
namespace {

namespace ru = report_units;

// At or above this magnitude, after conversion and scale, a value is printed with "%0.6g" instead
// of its unit's fixed format: 2e15 prints as "2e+15" rather than sixteen digits and three
// decimals.
constexpr double kLargestFixedValue = 1e15;
// siteSection appends the enthalpy datum of the report's unit system to this text.
constexpr const char* kPropertyModel = "Real-gas moist air (enhancement and compressibility factors); ";
// Each system's enthalpy datum; differences (duties) are the same in both.
constexpr const char* kSiEnthalpyDatum = "enthalpy 0 at 0 °C dry air and 0 °C liquid water";
constexpr const char* kIpEnthalpyDatum = "enthalpy 0 at 0 °F dry air and 32 °F liquid water";

// A NaN or infinite value is dropped here, so every renderer shows it as undefined. The text stays
// empty, so ReportValueText formats the number.
ReportItem item(std::string key, std::string label, std::optional<double> value, ReportUnit unit) {
    if (value && !std::isfinite(*value)) value.reset();
    return {std::move(key), std::move(label), value, {}, unit};
}
// A text item has no value and the plain Text unit, so ReportUnitLabel gives an empty label and
// the renderers show the text in place of a number.
ReportItem textItem(std::string key, std::string label, std::string text) {
    return {std::move(key), std::move(label), std::nullopt, std::move(text), ru::Text()};
}

// Builds eight property columns and five state rows. Value i of each row belongs to column i, so
// the columns and the values array must keep the same order.
ReportStateTable stateTable(const Specification& s, UnitSystem u) {
    ReportStateTable t;
    t.columns = {{"db", "Dry bulb", ru::Temperature(u)},      {"wb", "Wet bulb", ru::Temperature(u)},
                 {"td", "Dew point", ru::Temperature(u)},     {"rh", "RH", ru::RelativeHumidity()},
                 {"wa", "Humidity ratio", ru::HumidityRatio(u)}, {"ha", "Enthalpy", ru::Enthalpy(u)},
                 {"va", "Specific volume", ru::SpecificVolume(u)}, {"ro", "Density", ru::Density(u)}};
    // names[i] gives the key and label for states[i]; both arrays must list the states in the same
    // order.
    const std::pair<const char*, const char*> names[] = {{"Ambient", "Outdoor (OA)"},
                                                         {"SetPoint", "Room (SP)"},
                                                         {"OnCoil", "On coil (ai)"},
                                                         {"OffCoil", "Off coil (ao)"},
                                                         {"ADP", "App. dew point (ADP)"}};
    const AirStateRec* states[] = {&s.Ambient, &s.SetPoint, &s.OnCoil, &s.OffCoil, &s.ADP};
    for (size_t i = 0; i < std::size(states); ++i) {
        const AirStateRec& r = *states[i];
        // Same order as t.columns; a non-finite property becomes an empty cell.
        const double values[] = {r.db, r.wb, r.td, r.rh, r.wa, r.ha, r.va, r.ro};
        ReportStateRow row{names[i].first, names[i].second, {}};
        for (double v : values) row.values.push_back(std::isfinite(v) ? std::optional<double>(v) : std::nullopt);
        t.rows.push_back(std::move(row));
    }
    return t;
}

ReportSection siteSection(const Specification& s, UnitSystem u) {
    ReportSection sec{"Site and basis", {}};
    const SiteInfo& site = s.Site;
    std::string place = site.Place.empty() ? "not recorded with the job" : site.Place;
    // The location database is named only beside a recorded place, never beside the fallback text.
    if (!site.Place.empty() && !site.Database.empty()) place += " (" + site.Database + " locations)";
    sec.items.push_back(textItem("Place", "Place", place));
    sec.items.push_back(item("SiteAltitude", "Altitude", s.SiteAltitude, ru::Altitude(u)));
    sec.items.push_back(item("BP", "Barometric pressure", s.BP, ru::Pressure(u)));
    sec.items.push_back(textItem("OutdoorSource", "Outdoor state",
                                 site.OutdoorSource.empty() ? "typed by the designer" : site.OutdoorSource));
    // The datum depends on the unit system, so an SI and an IP report of the same job state
    // different enthalpy zeros.
    sec.items.push_back(textItem("PropertyModel", "Property model",
                                 std::string(kPropertyModel) + (u == UnitSystem::IP ? kIpEnthalpyDatum : kSiEnthalpyDatum)));
    return sec;
}

ReportSection airSection(const Specification& s, UnitSystem u) {
    ReportSection sec{"Airflow", {}};
    sec.items.push_back(item("Qai", "On-coil airflow", s.Qai, ru::AirFlow(u)));
    sec.items.push_back(item("Qao", "Off-coil airflow", s.Qao, ru::AirFlow(u)));
    sec.items.push_back(item("ma", "Moist-air mass flow", s.ma, ru::MassFlow(u)));
    sec.items.push_back(item("DryAirMassFlow", "Dry-air mass flow", s.DryAirMassFlow(), ru::MassFlow(u)));
    sec.items.push_back(item("FreshAir", "Fresh air", s.FreshAir, ru::Fraction()));
    return sec;
}

ReportSection coilSection(const Specification& s, UnitSystem u) {
    // The title itself marks a dry coil; BuildReportModel also adds the reason as a note.
    ReportSection sec{s.IsDryCoil() ? "Coil schedule (dry coil)" : "Coil schedule", {}};
    sec.items.push_back(item("Qt", "Total duty", s.Qt, ru::Duty(u)));
    // IP adds a second row with the same Qt, shown in tons.
    if (u == UnitSystem::IP) sec.items.push_back(item("QtTons", "Total duty", s.Qt, ru::DutyTons()));
    sec.items.push_back(item("Qs", "Sensible duty", s.Qs, ru::Duty(u)));
    sec.items.push_back(item("Ql", "Latent duty", s.LatentDuty(), ru::Duty(u)));
    sec.items.push_back(item("SHR", "Sensible heat ratio", s.SHR, ru::Ratio()));
    sec.items.push_back(item("ADP", "Apparatus dew point", s.ADP.db, ru::Temperature(u)));
    sec.items.push_back(item("BF", "Bypass factor", s.BF, ru::Fraction()));
    // Derived from the bypass factor: a BF of 0.15 gives 0.85.
    sec.items.push_back(item("ContactFactor", "Contact factor", 1 - s.BF, ru::Fraction()));
    sec.items.push_back(item("Condensate", "Condensate", s.CondensateFlow(), ru::Condensate(u)));
    // The face-area and face-velocity rows appear only when FaceArea tests true.
    if (s.FaceArea) {
        sec.items.push_back(item("FaceArea", "Face area", s.FaceArea, ru::Area(u)));
        sec.items.push_back(item("FaceVelocity", "Face velocity", s.FaceVelocity(), ru::AirVelocity(u)));
    }
    return sec;
}

ReportSection waterSection(const Specification& s, const PipeTable* pipes, UnitSystem u) {
    ReportSection sec{"Water side", {}};
    sec.items.push_back(item("Twi", "Water in", s.Twi, ru::Temperature(u)));
    sec.items.push_back(item("Two", "Water out", s.Two, ru::Temperature(u)));
    sec.items.push_back(item("cpw", "Heat capacity", s.cpw, ru::SpecificHeat(u)));
    // One litre of water is taken as one kilogram.
    sec.items.push_back(item("mw", "Water flow", s.mw, ru::WaterFlow(u)));
    // The pipe rows are skipped when there is no table, the table is empty, or the flow is missing
    // or not above zero. The !(x > 0) form also rejects NaN.
    if (!pipes || pipes->Empty() || !s.mw || !(*s.mw > 0)) return sec;
    // The size the table picks for this water flow.
    const PipeSize& p = pipes->Sizes()[*pipes->Choose(*s.mw)];
    // IP names the pipe by its NPS, with the DN beside it.
    const std::string size = u == UnitSystem::IP && !p.nps.empty() ? "NPS " + p.nps + " (DN " + p.name + ")"
                                                                   : p.name + " mm nominal";
    sec.items.push_back(textItem("PipeSize", "Pipe", "steel, " + size + " (for information)"));
    // Without an inside diameter the report has the pipe name but no velocity or friction rows.
    if (!p.insideDiameter) return sec;
    // The flow is evaluated at the mean water temperature: water in at 7 and out at 12 gives 9.5.
    const std::optional<PipeFlow> f = WaterInPipe(*s.mw, *p.insideDiameter, (s.Twi + s.Two) / 2);
    // When WaterInPipe yields nothing, both rows are still listed and show as undefined.
    sec.items.push_back(item("PipeVelocity", "Pipe velocity", f ? std::optional(f->velocity) : std::nullopt,
                             ru::WaterVelocity(u)));
    // The catalogue's pressure is in kPa; the drop is shown per metre.
    constexpr double kPaPerKPa = 1000;
    // The drop is divided by 1000 before it is given its unit: 250 becomes 0.25.
    sec.items.push_back(item("PipePressureDrop", "Pipe friction",
                             f ? std::optional(f->pressureDrop / kPaPerKPa) : std::nullopt,
                             ru::PressureDropPerMetre(u)));
    return sec;
}

ReportSection refrigerantSection(const Specification& s, const RefrigLib& lib, UnitSystem u) {
    ReportSection sec{"Refrigerant side", {}};
    const SuctionState suction = SuctionOf(s, lib);
    // The library's full name is used when it has the fluid; otherwise the name stored in the
    // specification is shown.
    const std::string name = lib.IsAvailable(s.Refrigerant) ? lib.Fluid(s.Refrigerant).FullName() : s.Refrigerant;
    sec.items.push_back(textItem("Refrigerant", "Refrigerant", name));
    // Glide counts only when it is present and non-zero. Only then is the suction labelled as a
    // dew temperature and the bubble, glide and basis rows added.
    const bool glides = suction.glide && *suction.glide != 0;
    sec.items.push_back(item("Suction", glides ? "Suction, dew" : "Suction",
                             suction.dewTemperature, ru::Temperature(u)));
    sec.items.push_back(item("SuctionPressure", "Suction pressure", suction.pressure, ru::SuctionPressure(u)));
    if (glides) {
        sec.items.push_back(item("BubbleTemperature", "Suction, bubble", suction.bubbleTemperature, ru::Temperature(u)));
        sec.items.push_back(item("Glide", "Glide", suction.glide, ru::TemperatureDifference(u)));
        sec.items.push_back(textItem("SuctionBasis", "Basis", "suction temperature is the dew point"));
    }
    return sec;
}

}  // namespace

ReportModel BuildReportModel(const Specification& s, const RefrigLib& lib, const PipeTable* pipes,
                             const std::string& fileName, const std::string& caption, UnitSystem u) {
    ReportModel m;
    m.system = u;
    m.title = "Velmora Specification";
    m.caption = caption;
    m.fileName = fileName;
    const ProjectInfo& p = s.Project;
    // This array sets the order of the project lines. Comments are kept apart in m.comments
    // because they may span several lines.
    const std::pair<const char*, const std::string*> entries[] = {{"Project", &p.Name}, {"Number", &p.Number},
                                                                  {"Date", &p.Date},    {"Author", &p.Author},
                                                                  {"Company", &p.Company}};
    for (const auto& [label, value] : entries)
        if (!value->empty()) m.project.emplace_back(label, *value);
    m.comments = p.Comments;
    // The checker's problems come first. For direct expansion, the suction state's warning follows
    // them.
    for (const SpecProblem& problem : CheckSpecification(s, u)) m.warnings.push_back(problem.message);
    const bool dx = s.Coolant == coolDirectExpansion;
    if (dx) {
        // Computed with the unit system, so the warning text uses the report's units.
        const SuctionState suction = SuctionOf(s, lib, u);
        if (!suction.warning.empty()) m.warnings.push_back(suction.warning);
    }
    if (s.IsDryCoil()) m.notes.push_back(DryCoilReason(s, u));
    // The order is site, airflow, coil, then coolant side. ReportHtml treats index 0 as the site
    // and sets the rest side by side.
    m.sections.push_back(siteSection(s, u));
    m.sections.push_back(airSection(s, u));
    m.sections.push_back(coilSection(s, u));
    m.sections.push_back(dx ? refrigerantSection(s, lib, u) : waterSection(s, pipes, u));
    m.states = stateTable(s, u);
    return m;
}

std::string ReportUnitLabel(const ReportUnit& u) {
    // A unit's own label wins. Otherwise a plain number (utNone) has no label, and anything else
    // takes the catalogue's label. The suffix is always appended, so a TemperatureDifference in SI
    // reads just "K".
    const std::string label = u.label ? std::string(u.label) : u.type == utNone ? std::string() : GetUnitsLabel(u.type, u.index);
    return label + u.suffix;
}

std::string ReportValueText(std::optional<double> value, const ReportUnit& u) {
    // Converts to the display unit, then applies the scale, then formats. In IP a friction value
    // in the pressure list's unit is multiplied by 100 to read per 100 ft.
    if (!value || !std::isfinite(*value)) return kUndefinedText;
    double v = *value;
    if (u.type != utNone) {
        const UnitsConversion c = GetUnitsConversion(u.type, u.index, 0);
        v = ToDisplayUnits(v, c.factor, c.offset);
    }
    v *= u.scale;
    // A value below the limit uses the unit's format, so 12.345 with "%0.1f" gives "12.3".
    return std::fabs(v) < kLargestFixedValue ? FormatFloat(u.format, v) : FormatFloat("%0.6g", v);
}

// A text item shows its text, whatever its value.
std::string ReportValueText(const ReportItem& i) { return i.text.empty() ? ReportValueText(i.value, i.unit) : i.text; }

}  // namespace velmora

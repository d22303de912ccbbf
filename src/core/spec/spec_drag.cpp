#include "spec/spec_drag.h"

#include <cmath>

#include "psy/air_state.h"
#include "spec/spec_edits.h"
#include "units/number_text.h"

namespace velmora {

AirStateRec ChartState(double P, double db, double W) {
    AirStateRec r;
    SetState(r, P, db, W, pairDbWa);
    if (r.wb > db) SetState(r, P, db, db, pairDbWb);
    return r;
}

namespace {

// The line's dry-bulb difference counts against three times its moisture
// difference in g/kg when choosing the coordinate a fraction is taken along.
constexpr double kLineAxisWeight = 3000;

// Fraction of the way from a to b at (db, W), along the dry bulb when that
// difference dominates; false when a and b are one point.
bool fractionAlong(const AirStateRec& a, const AirStateRec& b, double db, double W, double& f) {
    const double ddb = b.db - a.db, dw = b.wa - a.wa;
    if (std::fabs(ddb) > kLineAxisWeight * std::fabs(dw)) f = (db - a.db) / ddb;
    else f = (W - a.wa) / dw;
    return std::isfinite(f);
}

}  // namespace

DragOutcome DragPoint(Specification& spec, std::string_view label, double db, double W, UnitSystem system) {
    const auto shown = [system](double t) { return ShowQuantityText(system, utTemperature, 0, t, "%0.0f", "°C", "%0.0f"); };
    DragOutcome out;
    if (!std::isfinite(db) || !std::isfinite(W)) return out;
    const double wb = WetBulb(spec.BP, db, W, pairDbWa);
    if (!std::isfinite(wb)) return out;
    if (!(db >= kDragDryBulbMin && db <= kDragDryBulbMax && W >= kDragHumidityMin && W <= kDragHumidityMax)) {
        out.reason = "Points are dragged between " + shown(kDragDryBulbMin) + " and " + shown(kDragDryBulbMax) +
                     " dry bulb.";
        return out;
    }
    if (label == "adp" && db > kDragADPMax) {
        out.reason = "The apparatus dew point is dragged below " + shown(kDragADPMax) + ".";
        return out;
    }
    Specification s = spec;
    auto state = [&](double t, double w) { return ChartState(s.BP, t, w); };
    EditPolicy policy = EditPolicy::RefuseNewErrors;
    SpecField moves = SpecField::ADP;
    double f = 0;
    if (label == "OA" || label == "SP") {
        (label == "OA" ? s.Ambient : s.SetPoint) = state(db, W);
        moves = label == "OA" ? SpecField::Ambient : SpecField::SetPoint;
        if (label == "OA") s.Site.OutdoorSource.clear();  // the user's own state now
        s.CalcOnCoil();
        s.CalcOffCoil();
        policy = EditPolicy::AcceptWithProblems;
    } else if (label == "ai") {
        if (!fractionAlong(s.SetPoint, s.Ambient, db, W, f)) {
            out.reason = "The outdoor and room states are one point: there is no mixing line to slide along.";
            return out;
        }
        // The fraction comes from the mouse; the point itself is mixed as the
        // calculation mixes, so that a saved and reopened file shows it again.
        s.FreshAir = Clamp(0, f, 1);
        moves = SpecField::FreshAir;
        s.CalcOnCoil();
        s.CalcOffCoil();
        policy = EditPolicy::AcceptWithProblems;
    } else if (label == "ao") {
        // A dry coil's line runs at the on-coil humidity: only the dry bulb
        // says how far along it the point lies.
        const bool alongLine = s.IsDryCoil() ? std::isfinite(f = (db - s.ADP.db) / (s.OnCoil.db - s.ADP.db))
                                             : fractionAlong(s.ADP, s.OnCoil, db, W, f);
        if (!alongLine) {
            out.reason = "The on-coil state sits on the apparatus dew point: there is no coil line to slide along.";
            return out;
        }
        s.BF = Clamp(0, f, 1);
        moves = SpecField::BF;
        s.CalcOffCoil();
    } else if (label == "adp") {
        SetState(s.ADP, s.BP, wb, wb, pairDbWb);
        s.CalcOffCoil();
    } else {
        return out;
    }
    // The inlet airflow stays as the user gave it, as a typed edit keeps it.
    s.CalcMassFlow();
    s.CalcDuties();
    try {
        if (label == "adp") RequireCoolingADP(s);
        out.problems = CommitEdit(spec, s, moves, policy).problems;
        out.moved = true;
    } catch (const EditRefused& e) {
        out.reason = e.what();
    } catch (const CalcError& e) {
        out.reason = e.what();
    }
    return out;
}

}  // namespace velmora

#include "cases/sweep_series.h"

#include <limits>

#include "common/errors.h"
#include "spec/suction_state.h"

namespace velmora {

std::vector<double> SweepXValues(const SweepRequest& r, const std::vector<SweepRow>& rows, UnitSystem system,
                                 std::string* unit) {
    const CaseUnit u = SweepInputUnit(r, system);
    if (unit) *unit = u.label;
    std::vector<double> x;
    x.reserve(rows.size());
    for (const SweepRow& row : rows) x.push_back(u.Shown(row.value));
    return x;
}

SweepSeries SweepQuantitySeries(const std::vector<SweepRow>& rows, std::string_view key, const RefrigLib& lib,
                                UnitSystem system) {
    const CaseQuantity* quantity = nullptr;
    for (const CaseQuantity& q : CaseQuantities())
        if (key == q.key) quantity = &q;
    if (!quantity) throw CalcError("A sweep has no quantity '" + std::string(key) + "'...");
    const CaseUnit unit = CaseQuantityUnit(*quantity, system);
    SweepSeries s{quantity->caption, quantity->key, unit.label, {}};
    s.y.reserve(rows.size());
    // Only the suction's own quantities need the refrigerant worked out.
    const bool needsSuction = std::string_view(quantity->key).find("Suction") != std::string_view::npos;
    for (const SweepRow& row : rows) {
        double v = std::numeric_limits<double>::quiet_NaN();
        if (!row.refused) {
            const std::optional<double> value = quantity->value(row.spec, needsSuction ? SuctionOf(row.spec, lib) : SuctionState{});
            if (value) v = unit.Shown(*value);
        }
        s.y.push_back(v);
    }
    return s;
}

}  // namespace velmora

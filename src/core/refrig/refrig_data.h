#pragma once
// One refrigerant's data as the refrigerant data file holds it: the scalars,
// the seventeen coefficient lists of the classic forms, and the optional
// lists of the reduced-temperature forms that take over where a file gives
// them. File units: temperatures °C, pressures Pa (PCrit kPa), enthalpies
// J/kg, specific volumes m³/kg.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// The coefficient lists in file order: the seventeen classic lists, then the
// optional reduced-temperature lists.
enum RefrigList {
    rlDp, rlBp, rlLh, rlTh, rlVh, rlSh, rlVv, rlSv, rlIc, rlSc, rlLv, rlCl, rlCv, rlUl, rlUv, rlKl, rlKv,
    rlDpx, rlBpx, rlLhx, rlVhx, rlLvx, rlVvx,
    kRefrigListCount
};

// Reduced-temperature forms, with θ = 1 − T/Tc in kelvin (Tc = TCrit):
//   dpx, bpx  ln(p/Pa) = c0 + (Tc/T)(c1 θ + c2 θ^1.5 + c3 θ^2.5 + c4 θ^5)
//   lhx, vhx  h/(J/kg) = c0 + c1 θ^(1/3) + c2 θ^(2/3) + c3 θ + c4 θ² + c5 θ³
//   lvx       ρ_liq/(kg/m³) = c0 + c1 θ^(1/3) + c2 θ^(2/3) + c3 θ + c4 θ²
//   vvx       ln(v_vap/(m³/kg)) = c0 + c1 θ^(1/3) + c2 θ^(2/3) + c3 θ^(4/3) + c4 θ³ + c5 θ^6
// Three Antoine terms and cubic enthalpies drift by a percent towards the
// critical point; these forms follow the saturation curve up to a few kelvin
// below it.
using PressureForm = std::array<double, 5>;
using EnthalpyForm = std::array<double, 6>;
using LiquidDensityForm = std::array<double, 5>;
using VapourVolumeForm = std::array<double, 6>;

struct RefrigData {
    int32_t InternalNumber = 0;
    std::string RNumber = "R22";
    std::string Formula = "CHClF2";
    std::string ChemicalName = "chlorodifluoromethane";
    std::string CASNumber;
    int32_t Components = 1;
    std::string RefState = "IIR";
    std::string SourceFile = "R22.FLD";
    std::string FluidType = "Halocarbon-Methane Series";
    double TCrit = 96.1;
    double PCrit = 4990;
    double DCrit = 523.842;
    double wm = 86.468;
    double TTrip = -157.42;
    double TBoil = -40.8;
    double TMax = 60;
    double TMin = -60;
    std::array<double, 3> dp{21.39916, -2103.23, 254.0905};
    std::array<double, 3> bp{21.39916, -2103.23, 254.0905};
    std::array<double, 4> lh{200005.4, 1169.513, 1.346602, 0.01149432};
    std::array<double, 4> th{-184.4358, 0.0008925503, 6.406324e-10, -2.462772e-15};
    std::array<double, 5> vh{251040.6, 373.4119, -1.685585, -0.01689365, 154002.2};
    std::array<double, 6> sh{0.002846625, 6.958993e-07, 1.108134e-05, -5.134816e-08, 1.497383e-07, -7.479003e-10};
    std::array<double, 6> vv{-11.92094, 2418.916, 1.009912, 0.000931342, -1.615272e-05, -2.761813e-07};
    std::array<double, 6> sv{0.005239268, -4.672763e-06, 2.254271e-05, -1.07398e-07, 3.083406e-07, -7.039037e-10};
    std::array<double, 8> ic{1.135672, -0.001607226, -5.582052e-06, -4.64092e-06, -1.812148e-07, 2.579754e-08,
                             2.212816e-09, -0.0004593027};
    std::array<double, 4> sc{0.0002879333, -2.264442e-06, 1.550121e-05, -7.615213e-08};
    std::array<double, 4> lv{0.0007803834, 2.02297e-06, 1.027511e-08, 1.380161e-10};
    std::array<double, 5> cl{1169.949, 2.800445, 0.01805555, 9.210114e-05, 8.627718e-06};
    std::array<double, 5> cv{739.9727, 4.333812, 0.0249997, 0.0001732778, 1.181484e-05};
    std::array<double, 4> ul{215.9089, -2.368515, 0.01461229, -9.02754e-05};
    std::array<double, 4> uv{11.36384, 0.04225998, 8.919252e-05, 1.776812e-06};
    std::array<double, 4> kl{94.74255, -0.4489948, 5.499795e-05, -4.30647e-06};
    std::array<double, 4> kv{9.414686, 0.0641507, 0.0002790965, 7.05162e-06};
    // Absent in files written before these forms: the classic lists serve.
    std::optional<PressureForm> dpx, bpx;
    std::optional<EnthalpyForm> lhx, vhx;
    std::optional<LiquidDensityForm> lvx;
    std::optional<VapourVolumeForm> vvx;
};

// The built-in R22 record, shared and never changed.
const RefrigData& BuiltInR22();

}  // namespace velmora

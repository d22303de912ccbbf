#include "psy/saturation_table.h"

namespace velmora::psy {

SaturationTable::SaturationTable() {
    for (int s = 0; s < kSegments; ++s) {
        const bool ice = s < kIceSegments;
        const double mid = kTMin + (s + 0.5) * kWidth;
        std::array<SaturationTerms, kCoeffs> at{};
        for (int j = 0; j < kCoeffs; ++j) at[j] = SaturationTermsAt(mid + ChebyshevNode(j) * kWidth / 2, ice);
        auto fit = [&](double SaturationTerms::*term) {
            std::array<double, kCoeffs> values{};
            for (int j = 0; j < kCoeffs; ++j) values[j] = at[j].*term;
            return ChebyshevFit(values);
        };
        Segment& g = segments_[s];
        g = {fit(&SaturationTerms::lne), fit(&SaturationTerms::m), fit(&SaturationTerms::b), fit(&SaturationTerms::c),
             {}};
        for (int i = 0; i < kCoeffs; ++i) g.lm[i] = g.lne[i] + g.m[i];
    }
}

}  // namespace velmora::psy

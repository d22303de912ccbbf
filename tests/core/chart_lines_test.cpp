// The chart's background lines: clipped to the view, never beyond the
// library's domain, labelled inside the view.
#include <gtest/gtest.h>

#include <cmath>

#include "psy/chart_lines.h"

using namespace velmora;

TEST(ChartLines, ClippingCutsAtTheEdgesAndSplitsPieces) {
    const ChartBox box{0, 10, 0, 10};
    struct Case {
        std::vector<double> x, y;
        size_t pieces;
    };
    const Case cases[] = {
        {{1, 5, 9}, {1, 5, 9}, 1},                       // inside
        {{-5, 5}, {5, 5}, 1},                            // enters from the left
        {{-5, 15}, {20, 20}, 0},                         // passes above
        {{-5, 5, 15, 5, -5}, {5, 5, 5, 5, 5}, 2},        // leaves and comes back
        {{1, NAN, 3, 4}, {1, NAN, 3, 4}, 1},             // a gap drops the broken segment
        {{2, 2}, {-1, 11}, 1},                           // vertical, cut at both ends
    };
    for (const Case& c : cases) {
        std::vector<std::vector<double>> px, py;
        ClipPolyline(c.x, c.y, box, px, py);
        EXPECT_EQ(px.size(), c.pieces);
        for (size_t p = 0; p < px.size(); ++p)
            for (size_t i = 0; i < px[p].size(); ++i) EXPECT_TRUE(box.Contains(px[p][i], py[p][i]));
    }
}

TEST(ChartLines, EveryFamilyStaysInItsViewAndDomain) {
    const ChartBox boxes[] = {{5, 35, 3, 15}, {-60, 100, 0, 300}, {-40, -20, 0, 1}, {80, 100, 0, 300}};
    for (const ChartBox& box : boxes) {
        const ChartLine sat = SaturationCurve(101.325, box);
        for (size_t p = 0; p < sat.db.size(); ++p)
            for (size_t i = 0; i < sat.db[p].size(); ++i) {
                EXPECT_TRUE(box.Contains(sat.db[p][i], sat.w[p][i]));
                EXPECT_LT(sat.db[p][i], 100) << "no saturation beyond boiling";
            }
        for (int f = 0; f < kChartLineFamilyCount; ++f)
            for (const ChartLine& l : ChartLines(static_cast<ChartLineFamily>(f), 101.325, box)) {
                for (size_t p = 0; p < l.db.size(); ++p)
                    for (size_t i = 0; i < l.db[p].size(); ++i)
                        EXPECT_TRUE(box.Contains(l.db[p][i], l.w[p][i])) << f;
                if (l.hasLabel) {
                    EXPECT_TRUE(box.Contains(l.labelDb, l.labelW)) << f << " " << l.label;
                }
            }
    }
    // An ordinary view has nine humidity lines, labelled, and a scale of enthalpies.
    const ChartBox view{5, 35, 3, 15};
    const auto rh = ChartLines(ChartLineFamily::RelativeHumidity, 101.325, view);
    EXPECT_EQ(rh.size(), 9u);
    const auto h = ChartLines(ChartLineFamily::Enthalpy, 101.325, view);
    ASSERT_GT(h.size(), 4u);
    int unit = 0;
    for (const ChartLine& l : h) unit += l.label.find("kJ/kg") != std::string::npos;
    EXPECT_EQ(unit, 1);
}

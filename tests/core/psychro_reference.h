#pragma once
// The real-gas reference states of tests/data/psychro (CoolProp's HumidAir
// model): one row per state, read by the accuracy test and the accuracy
// benchmark alike.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::test {

struct ReferenceState {
    double P, t, rh, W, h, wb, td, vHumid;  // kPa, °C, fraction, kg/kg, kJ/kg, °C, °C, m³/kg
};

// The rows of one reference file (Pa and J/kg in the file); none when it
// cannot be read. Rows with fewer than nine columns are left out.
inline std::vector<ReferenceState> ReadReferenceStates(const std::string& path) {
    constexpr double kPerKilo = 1000;
    constexpr size_t kColumns = 9;
    std::vector<ReferenceState> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<double> c;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) c.push_back(std::stod(cell));
        if (c.size() < kColumns) continue;
        rows.push_back({c[0] / kPerKilo, c[1], c[2], c[3], c[4] / kPerKilo, c[5], c[6], c[8]});
    }
    return rows;
}

}  // namespace velmora::test

// Reads the reference tables that tools/econ_oracle.py writes to tests/economy/cases/. Numbers
// are stored as repr strings so infinities, NaN and every double survive exactly.
#pragma once

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace referencecases {

// The whole table file `name`.json; an unreadable file fails the test.
inline nlohmann::json Load(const std::string& name) {
    std::ifstream in(std::string(QUAVELO_TEST_DIR) + "/economy/cases/" + name + ".json");
    EXPECT_TRUE(in.good()) << name;
    if (!in.good()) return nlohmann::json::object();
    return nlohmann::json::parse(in);
}

inline double Num(const nlohmann::json& j) {
    return std::strtod(j.get<std::string>().c_str(), nullptr);
}

// A stage level or none (JSON null) as -1.
inline int LevelOrNone(const nlohmann::json& j) {
    return j.is_null() ? -1 : j.get<int>();
}

} // namespace referencecases

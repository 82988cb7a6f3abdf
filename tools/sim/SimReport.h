// What the sim records each simulated hour and writes out: the stdout table, progress.csv and a
// hand-written progress.svg (hours across, level on the left axis, log10 income/s on the right).
#pragma once

#include <optional>
#include <string>
#include <vector>

class ContinentsController;

namespace Sim {

struct SimRow {
    double timeHours = 0.0;
    bool final = false;
    // One per continent of the settings, in order; empty when not created.
    std::vector<std::optional<int>> levels;
    double money = 0.0;
    double incomePerSecond = 0.0;
    int passagesBought = 0;
    int passagesDisplayed = 0;
    int resets = 0;
    double doubloons = 0.0;
};

class SimReport {
public:
    explicit SimReport(std::vector<std::string> continentIds) : _ids(std::move(continentIds)) {}

    static SimRow Capture(const ContinentsController& controller, double timeHours);
    void Add(SimRow row) { _rows.push_back(std::move(row)); }
    const std::vector<SimRow>& Rows() const { return _rows; }

    std::vector<std::string> Header() const;
    // The row's cells as printed (the same strings go to the CSV).
    std::vector<std::string> Cells(const SimRow& row) const;
    std::string Table() const;
    std::string Csv() const;
    std::string Svg() const;

private:
    std::vector<std::string> _ids;
    std::vector<SimRow> _rows;
};

// "2,000" style grouping of a non-negative whole number.
std::string GroupThousands(double value);

} // namespace Sim

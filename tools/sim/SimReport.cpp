// The sim's table, CSV and SVG.
#include "sim/SimReport.h"

#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "economy/IdleSummary.h"
#include "passages/PassageComponent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Sim {

// Turns the state of a running simulation into rows of figures and renders those rows as an
// aligned text table, CSV or an SVG chart. Capture takes a snapshot without storing it and leaves
// the final flag false, so the caller sets that flag if needed and passes the row to Add. The
// table and CSV share Header and Cells, whose column orders must stay in step, while the chart
// reads the stored rows directly. The ids given to the constructor must match the settings'
// continents in number and order, because levels are paired with them by position.
SimRow SimReport::Capture(const ContinentsController& controller, double timeHours) {
    SimRow row;
    row.timeHours = timeHours;
    for (const auto& settings : controller.Settings().ContinentsSettings()) {
        const ContinentComponent* c = controller.Find(settings->ContinentId());
        // Pushed before the null check so that a continent not yet created still holds its place
        // and later levels stay under the right id.
        row.levels.push_back(c ? std::optional<int>(c->Record().Level) : std::nullopt);
        if (c == nullptr) continue;
        row.incomePerSecond += c->CalculateIncomePerSecond();
        for (const PassageComponent* p : c->ActivePassages()) {
            ++row.passagesDisplayed;
            row.passagesBought += p->Passage().IsBought ? 1 : 0;
        }
    }
    row.money = const_cast<ContinentsController&>(controller).WorldInfo().Money();
    // Resets and doubloons come from static saves, not from the controller, so they reflect the
    // save at the moment of the call.
    row.resets = Modules::Saves::Saves::TotalResetsCount().Value();
    row.doubloons = Modules::Saves::Saves::Doubloon().Value();
    return row;
}

std::vector<std::string> SimReport::Header() const {
    std::vector<std::string> h{"time_h"};
    for (const auto& id : _ids) h.push_back(id);
    for (const char* name : {"money", "income_s", "passages", "resets", "doubloons"})
        h.emplace_back(name);
    return h;
}

// The final flag is left out here; Table and Csv each add it in their own form.
std::vector<std::string> SimReport::Cells(const SimRow& row) const {
    std::vector<std::string> cells{fmt::format("{:.1f}", row.timeHours)};
    for (const auto& level : row.levels) cells.push_back(level ? std::to_string(*level) : "-");
    // The summary line's formats, so a headless run on the sim's save reads the same figures.
    cells.push_back(IdleSummary::Money(row.money));
    cells.push_back(IdleSummary::IncomePerSecond(row.incomePerSecond));
    cells.push_back(fmt::format("{}/{}", row.passagesBought, row.passagesDisplayed));
    cells.push_back(std::to_string(row.resets));
    cells.push_back(fmt::format("{}", row.doubloons));
    return cells;
}

std::string SimReport::Table() const {
    std::vector<std::vector<std::string>> lines{Header()};
    for (const SimRow& r : _rows) {
        lines.push_back(Cells(r));
        // Done before the widths are measured, so the first column grows to fit the suffix.
        if (r.final) lines.back().front() += " final";
    }
    // Sized from the header, so no row may have more cells than it.
    std::vector<std::size_t> width(lines.front().size(), 0);
    for (const auto& l : lines)
        for (std::size_t i = 0; i < l.size(); ++i) width[i] = std::max(width[i], l[i].size());
    std::string out;
    for (const auto& l : lines) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (i > 0) out += "  ";
            // Figures right-aligned, the time column left-aligned.
            out += i == 0 ? fmt::format("{:<{}}", l[i], width[i])
                          : fmt::format("{:>{}}", l[i], width[i]);
        }
        out += '\n';
    }
    return out;
}

std::string SimReport::Csv() const {
    std::string out;
    auto line = [&out](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
        out += '\n';
    };
    std::vector<std::string> header = Header();
    // A separate 0/1 column keeps the time cell purely numeric, unlike the table's suffix.
    header.emplace_back("final");
    line(header);
    for (const SimRow& r : _rows) {
        std::vector<std::string> cells = Cells(r);
        cells.emplace_back(r.final ? "1" : "0");
        line(cells);
    }
    return out;
}

std::string SimReport::Svg() const {
    constexpr double W = 800, H = 420, L = 60, R = 60, T = 30, B = 50;
    const double plotW = W - L - R, plotH = H - T - B;
    double maxHours = 0.0;
    double lo = 0.0, hi = 1.0;
    bool anyIncome = false;
    for (const SimRow& r : _rows) {
        maxHours = std::max(maxHours, r.timeHours);
        if (r.incomePerSecond > 0) {
            const double v = std::log10(r.incomePerSecond);
            // The first positive income replaces the default 0 to 1 range, which would otherwise
            // stretch the axis.
            if (!anyIncome) lo = hi = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            anyIncome = true;
        }
    }
    // Keeps x() from dividing by zero when there are no rows or all are at hour 0.
    if (maxHours <= 0) maxHours = 1;
    lo = std::floor(lo);
    // Whole-decade bounds at least one apart, so yIncome never divides by zero. Incomes of 50 and
    // 3000 have logs of about 1.7 and 3.5, giving 1 to 4; a lone 100 gives 2 to 3.
    hi = std::max(std::ceil(hi), lo + 1);
    auto x = [&](double h) { return L + plotW * h / maxHours; };
    // SVG y grows downwards, hence the 1 minus. With plotH at 340, level 0 lands at y 370, 24 at
    // 200 and 48 at 30. The 48 must agree with the tick loop below.
    auto yLevel = [&](double level) { return T + plotH * (1.0 - level / 48.0); };
    auto yIncome = [&](double v) { return T + plotH * (1.0 - (v - lo) / (hi - lo)); };

    std::string s =
        fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                    "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"12\">\n"
                    "<rect width=\"{0}\" height=\"{1}\" fill=\"white\"/>\n",
                    W, H);
    s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" "
                     "stroke=\"#888\"/>\n",
                     L, T, plotW, plotH);
    for (int k = 0; k <= 4; ++k) {
        const double h = maxHours * k / 4.0;
        s += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{:.1f}</text>\n",
                         x(h), H - B + 18, h);
    }
    s += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">hours</text>\n",
                     L + plotW / 2, H - 10);
    for (int level = 0; level <= 48; level += 12)
        s += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n", L - 6,
                         yLevel(level) + 4, level);
    s += fmt::format("<text x=\"14\" y=\"{:.1f}\" transform=\"rotate(-90 14 {:.1f})\" "
                     "text-anchor=\"middle\" fill=\"#1f5fbf\">level</text>\n",
                     T + plotH / 2, T + plotH / 2);
    // One tick per power of ten, so a label of 3 marks 1000 per second.
    for (double v = lo; v <= hi + 1e-9; v += 1.0)
        s += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\">{:g}</text>\n", W - R + 6, yIncome(v) + 4,
                         v);
    s += fmt::format("<text x=\"{0:.1f}\" y=\"{1:.1f}\" transform=\"rotate(90 {0:.1f} {1:.1f})\" "
                     "text-anchor=\"middle\" fill=\"#c0392b\">log10 income/s</text>\n",
                     W - 14, T + plotH / 2);

    static const char* LEVEL_COLOURS[] = {"#1f5fbf", "#2e9e4f", "#8e44ad"};
    for (std::size_t i = 0; i < _ids.size(); ++i) {
        std::string points;
        // Rows without a level are skipped, so a line starts when its continent first appears.
        // Points join in the order the rows were added, so rows need to be added in time order.
        for (const SimRow& r : _rows)
            if (i < r.levels.size() && r.levels[i])
                points += fmt::format("{:.1f},{:.1f} ", x(r.timeHours), yLevel(*r.levels[i]));
        if (points.empty()) continue;
        // Colour follows the continent's index, so skipping an empty line doesn't shift the
        // others; a fourth continent reuses the first colour.
        s += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" "
                         "points=\"{}\"><title>{} level</title></polyline>\n",
                         LEVEL_COLOURS[i % 3], points, _ids[i]);
    }
    std::string income;
    // Zero income has no finite logarithm. The test matches the one in the range loop, so each
    // plotted point falls between lo and hi.
    for (const SimRow& r : _rows)
        if (r.incomePerSecond > 0)
            income += fmt::format("{:.1f},{:.1f} ", x(r.timeHours),
                                  yIncome(std::log10(r.incomePerSecond)));
    if (!income.empty())
        s += fmt::format("<polyline fill=\"none\" stroke=\"#c0392b\" stroke-width=\"2\" "
                         "points=\"{}\"><title>income/s</title></polyline>\n",
                         income);
    s += "</svg>\n";
    return s;
}

std::string GroupThousands(double value) {
    // Negative values become 0, and rounding comes before grouping, so 999.6 gives "1,000".
    std::string digits = fmt::format("{:.0f}", std::max(0.0, value));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one at i
        // = 1 with six left and at i = 4 with three left, giving "1,234,567". The i > 0 test
        // prevents a leading comma on "123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace Sim

// The summary line.
#include "economy/IdleSummary.h"

#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "passages/PassageComponent.h"

#include <fmt/format.h>

namespace IdleSummary {

// Formats the idle state as one line of text. Line totals income over the continents first,
// because world figures come before the per-continent ones, then appends each continent and
// finally the doubloons.
std::string Money(double value) {
    return fmt::format("{:.2f}", value);
}

// The third decimal keeps small incomes visible: 0.004 prints as 0.004, where two decimals would
// give 0.00.
std::string IncomePerSecond(double value) {
    return fmt::format("{:.3f}", value);
}

std::string Line(const ContinentsController& controller, double gameTimeSeconds) {
    double income = 0.0;
    for (const ContinentComponent* c : controller.Continents())
        income += c->CalculateIncomePerSecond();
    const auto& world = const_cast<ContinentsController&>(controller).WorldInfo();
    std::string line = fmt::format("game_time={:.1f}s money={} income/s={}", gameTimeSeconds,
                                   Money(world.Money()), IncomePerSecond(income));
    for (const ContinentComponent* c : controller.Continents()) {
        int bought = 0;
        // Each bought passage adds 1, so two active passages with one bought print as 1/2.
        for (const PassageComponent* p : c->ActivePassages()) bought += p->Passage().IsBought;
        line += fmt::format(" {} L{} exp_left={} passages {}/{}", c->Record().Id, c->Record().Level,
                            Money(c->Record().RemainingExp), bought, c->ActivePassages().size());
    }
    line += fmt::format(" doubloons={}", Modules::Saves::Saves::Doubloon().Value());
    return line;
}

} // namespace IdleSummary

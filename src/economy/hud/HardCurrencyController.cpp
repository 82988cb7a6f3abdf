// The hard-currency label.
#include "economy/hud/HardCurrencyController.h"

#include "core/Saves.h"
#include "platform/ui/text.h"

#include <array>
#include <charconv>
#include <cmath>

// Subscribes to one of two saved balances, chosen by `_source`, and writes it to the label as
// digits. Right after subscribing it calls the handler with the current value, so the label is
// filled before the first change arrives. Both handlers end in Show, whose 64-bit parameter serves
// the integer and the floating-point balance alike.
void HardCurrencyController::OnEnable() {
    if (_source == Source::Doubloons) {
        auto& pref = Modules::Saves::Saves::Doubloon();
        pref.OnChanged.Remove(this, &HardCurrencyController::OnDoubloonsChanged);
        pref.OnChanged.Add(this, &HardCurrencyController::OnDoubloonsChanged);
        OnDoubloonsChanged(pref.Value());
        return;
    }
    auto& pref = Modules::Saves::Saves::HardCurrency();
    pref.OnChanged.Remove(this, &HardCurrencyController::OnChanged);
    pref.OnChanged.Add(this, &HardCurrencyController::OnChanged);
    OnChanged(pref.Value());
}

// Detaches from both balances without looking at `_source`.
void HardCurrencyController::OnDisable() {
    Modules::Saves::Saves::HardCurrency().OnChanged.Remove(this,
                                                           &HardCurrencyController::OnChanged);
    Modules::Saves::Saves::Doubloon().OnChanged.Remove(this,
                                                       &HardCurrencyController::OnDoubloonsChanged);
}

void HardCurrencyController::OnChanged(const std::int32_t& value) {
    Show(value);
}

// Rounds down: 12.9 shows as 12, so a part of a doubloon is not shown as a whole one.
void HardCurrencyController::OnDoubloonsChanged(const double& value) {
    // Whole doubloons; the preference refuses NaN and infinity.
    Show(static_cast<std::int64_t>(std::floor(value)));
}

void HardCurrencyController::Show(std::int64_t value) {
    if (_hardCurrencyLabel == nullptr) return;
    // The longest 64-bit value takes 20 characters, 19 digits and a sign, so the conversion fits.
    std::array<char, 24> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    _hardCurrencyLabel->SetText(std::string_view(buffer.data(), result.ptr - buffer.data()));
}

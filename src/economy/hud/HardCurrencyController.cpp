// The hard-currency label.
#include "economy/hud/HardCurrencyController.h"

#include "core/Saves.h"
#include "platform/ui/text.h"

#include <array>
#include <charconv>

void HardCurrencyController::OnEnable() {
    auto& pref = Modules::Saves::Saves::HardCurrency();
    pref.OnChanged.Remove(this, &HardCurrencyController::OnChanged);
    pref.OnChanged.Add(this, &HardCurrencyController::OnChanged);
    OnChanged(pref.Value());
}

void HardCurrencyController::OnDisable() {
    Modules::Saves::Saves::HardCurrency().OnChanged.Remove(this,
                                                           &HardCurrencyController::OnChanged);
}

void HardCurrencyController::OnChanged(const std::int32_t& value) {
    if (_hardCurrencyLabel == nullptr) return;
    std::array<char, 16> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    _hardCurrencyLabel->SetText(std::string_view(buffer.data(), result.ptr - buffer.data()));
}

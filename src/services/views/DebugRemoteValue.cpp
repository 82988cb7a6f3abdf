// The debug panel's remote values.
#include "services/views/DebugRemoteValue.h"

#include "platform/log.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

namespace QuaveloAnalytics {

// Enables the remote value and writes its text and readiness to the label once per enable, so an
// update arriving later shows only after the next enable.
void DebugRemoteValue::OnEnable() {
    _settings.Enable();
    if (_label == nullptr) return;
    try {
        // The format is known only at run time; a bad one is logged and leaves the label
        // unchanged.
        _label->SetText(fmt::format(fmt::runtime(_stringFormat), _settings.Value(),
                                    _settings.IsReady() ? "True" : "False"));
    } catch (const fmt::format_error& e) {
        platform::Log::Errorf("remote", "DebugRemoteValue: bad format \"{}\": {}", _stringFormat,
                              e.what());
    }
}

void DebugRemoteValue::OnDisable() {
    _settings.Disable();
}

} // namespace QuaveloAnalytics

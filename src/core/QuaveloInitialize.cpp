// First-launch vibration rule.
#include "core/QuaveloInitialize.h"

#include "core/Saves.h"

namespace Quavelo {

void Initialize::Awake() {
    using Modules::Saves::Saves;
    if (Saves::IsFirstApplicationStart()) Saves::VibrationSetting().SetValue(0);
}

} // namespace Quavelo

// The world map's doubloon label.
#include "economy/world_map/WorldMapInfoBar.h"

#include "core/DoubleConverter.h"
#include "core/Saves.h"
#include "platform/ui/text.h"

using Modules::Saves::Saves;

// Ties the label to the saved doubloon balance while the component is enabled. The direct call
// after subscribing fills in a balance that changed while nothing was listening, and _listening
// keeps a repeated enable from subscribing twice.
void WorldMapInfoBar::OnEnable() {
    if (!_listening) {
        Saves::Doubloon().OnChanged.Add(this, &WorldMapInfoBar::OnDoubloonChanged);
        _listening = true;
    }
    OnDoubloonChanged(Saves::Doubloon().Value());
}

void WorldMapInfoBar::OnDisable() {
    if (!_listening) return;
    Saves::Doubloon().OnChanged.Remove(this, &WorldMapInfoBar::OnDoubloonChanged);
    _listening = false;
}

void WorldMapInfoBar::OnDoubloonChanged(const double& value) {
    if (_doubloonsLabel != nullptr)
        _doubloonsLabel->SetText(DoubleConverter::FormatDouble(value, 100.0));
}

// A doubloon chest: shown and hidden by its generator, paid once through Purchases.
#include "economy/Purchases.h"
#include "events/DoubloonsGenerator.h"
#include "platform/object.h"
#include "platform/object_template.h"

void DoubloonsChest::Show() {
    _shown = true;
    gameObject().SetActive(true);
}

void DoubloonsChest::Hide() {
    _shown = false;
    gameObject().SetActive(false);
}

void DoubloonsChest::Collect() {
    if (!_shown) return;
    Purchases::CollectChest(*this);
}

void DoubloonsChest::FinishCollect() {
    if (_goalFx != nullptr) {
        // Played from the chest; the effect finds its own way to the counter.
        platform::Instantiate(*_goalFx, nullptr, transform().position());
    }
    Hide();
    OnCollected.Raise(this);
}

// The world-map root: the card list and the camera switch.
#include "economy/world_map/WorldMap.h"

#include "core/GameEvents.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "platform/object.h"

namespace {
const WorldMap* gLive = nullptr;
// Lets WorldMapContinentControllers return a reference, and callers loop over it, even when no map
// is alive.
const WorldMap::CardList NO_CARDS;
} // namespace

// Cards are kept as handles, so one destroyed before the map reads as null and FindCard skips it.
WorldMap::WorldMap(Parts parts) : _parts(std::move(parts)) {
    for (WorldMapContinentController* card : _parts.worldMapContinentControllers)
        _cards.emplace_back(card);
}

const WorldMap::CardList& WorldMap::WorldMapContinentControllers() {
    return gLive != nullptr ? gLive->_cards : NO_CARDS;
}

WorldMapContinentController* WorldMap::FindCard(const std::string& continentId) const {
    for (const auto& ref : _cards)
        if (WorldMapContinentController* card = ref.Get();
            card != nullptr && card->ContinentId() == continentId)
            return card;
    return nullptr;
}

void WorldMap::Awake() {
    gLive = this;
}

void WorldMap::OnDestroy() {
    // If a new map wakes before the old one is destroyed, gLive already points to the new one, and
    // the old map must not clear it.
    if (gLive == this) gLive = nullptr;
}

void WorldMap::OnEnable() {
    if (_listening) return;
    GameEvents::OnBeforeCreateContinentMap.Add(this, &WorldMap::OnBeforeCreateContinentMap);
    _listening = true;
}

void WorldMap::OnDisable() {
    if (!_listening) return;
    GameEvents::OnBeforeCreateContinentMap.Remove(this, &WorldMap::OnBeforeCreateContinentMap);
    _listening = false;
}

// Turns the map's camera off just before a continent map is created; nothing in this class turns
// it back on.
void WorldMap::OnBeforeCreateContinentMap() {
    if (_parts.camera != nullptr) _parts.camera->SetActive(false);
}

// The world map's tutorial: a hand on the next continent's card once the money reaches its
// price; buying any continent completes.
#pragma once

#include "tutorial/views/HintTutorial.h"

#include <string>

namespace Quavelo {

// A second continent owned before the start completes it at once.
class BuyNewMapTutorial : public HintTutorial {
public:
    BuyNewMapTutorial(std::string continentId, std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;

private:
    void OnMoneyChanged(const double& money);
    void OnContinentBought(const std::string& continentId);
    void Refresh();
    double Price() const;

    std::string _continentId;
    bool _listening = false;
};

} // namespace Quavelo

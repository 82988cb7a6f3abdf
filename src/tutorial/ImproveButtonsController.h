// The evolve-slot keeper: per passage, the saved list of objects whose evolve step is offered
// for a rewarded video, at most UpgradeAdsButtonsCount of them, the first ones to ask. A slot is
// freed only by an evolve taken through the video.
#pragma once

#include "platform/component.h"

#include <memory>
#include <string>

namespace Quavelo {
class PassageImproveData;
}

class ImproveButtonsController : public platform::Component {
public:
    // Whether `objectID` shows the video face, admitting it while the passage's list has room.
    bool EvolveLogic(const std::string& passage, const std::string& objectID);
    void RemoveEvolveFromList(const std::string& passage, const std::string& objectID);

private:
    // The passage's record, or a fresh one when none can be read.
    static std::shared_ptr<Quavelo::PassageImproveData> Load(const std::string& passage);
    static void Save(const std::string& passage, const Quavelo::PassageImproveData& data);
};

// The tutorial asset: per tutorial whether it is pending from the first launch, the delay its
// hints wait, the steps played when it starts and what runs when it completes.
#pragma once

#include "core/ISequence.h"
#include "platform/content_json.h"
#include "tutorial/TutorialID.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
template <>
struct EnumNames<TutorialID> {
    static const std::vector<std::pair<TutorialID, std::string_view>>& All();
};
} // namespace platform

namespace Quavelo {

class ITutorialCondition {
public:
    virtual ~ITutorialCondition() = default;
    virtual bool IsValid() const = 0;
};

class ITutorialExecution {
public:
    virtual ~ITutorialExecution() = default;
    virtual void Execute() = 0;
    // The tutorial it acts on, when it names one (for the content check).
    virtual std::optional<TutorialID> Target() const { return std::nullopt; }
};

class TutorialContent {
public:
    TutorialID ID() const { return _tutorialID; }
    bool Active() const { return _active; }
    float Delay() const { return _delay; }
    const std::vector<std::unique_ptr<ITutorialCondition>>& Conditions() const {
        return _startConditions;
    }
    const std::vector<std::unique_ptr<ISequence>>& StartActions() const { return _startActions; }
    const std::vector<std::unique_ptr<ITutorialExecution>>& Executions() const {
        return _finishExecutions;
    }

    TutorialID _tutorialID = TutorialID::StartGame;
    bool _active = false;
    float _delay = 0.0f;
    std::vector<std::unique_ptr<ITutorialCondition>> _startConditions;
    std::vector<std::unique_ptr<ISequence>> _startActions;
    std::vector<std::unique_ptr<ITutorialExecution>> _finishExecutions;
};

class TutorialData {
public:
    static constexpr const char* ASSET = "Tutorial/TutorialData";

    const std::vector<TutorialContent>& Tutorial() const { return _tutorial; }
    // The first content with `id`; null when the data has none.
    const TutorialContent* Find(TutorialID id) const;

    std::vector<TutorialContent> _tutorial;
};

void ReadContent(const platform::ContentReader& r, TutorialContent& c);
// Also rejects an id listed twice, naming the second.
void ReadContent(const platform::ContentReader& r, TutorialData& d);

// Registers the tutorial's steps, executions and conditions with the content registries
// (idempotent).
void RegisterTutorialContentTypes();

// The shipped asset, loaded once; null (logged with the file) when it is missing or broken.
std::shared_ptr<const TutorialData> LoadTutorialData();
// A copy of its own for a player of the start actions (their steps keep state while they run).
std::shared_ptr<TutorialData> ReadTutorialData();

} // namespace Quavelo

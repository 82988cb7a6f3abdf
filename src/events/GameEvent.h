// One running passage event as the rest of the game sees it: its kind and what it pays. The
// passage's event controller owns it from the object's creation until the end is announced.
#pragma once

#include "events/PassageEventType.h"
#include "ui/PanelIds.h"

class GameEvent {
public:
    explicit GameEvent(PassageEventType type) : _passageEventType(type) {}
    virtual ~GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    PassageEventType EventType() const { return _passageEventType; }

protected:
    PassageEventType _passageEventType;
};

class GameEventClick : public GameEvent {
public:
    GameEventClick(PassageEventType type, int targetClickCount, double softCurrencyReward,
                   float lifeTime)
        : GameEvent(type),
          TargetClickCount(targetClickCount),
          SoftCurrencyReward(softCurrencyReward),
          LifeTime(lifeTime) {}

    int TargetClickCount = 0;
    double SoftCurrencyReward = 0.0;
    float LifeTime = 0.0f;
};

class GameEventCloud : public GameEvent {
public:
    GameEventCloud(int clickCount, float lifeTime, double reward)
        : GameEvent(PassageEventType::Cloud),
          _clickCount(clickCount),
          _lifeTime(lifeTime),
          _reward(reward) {}

    int _clickCount = 0;
    float _lifeTime = 0.0f;
    double _reward = 0.0;
};

class GameEventPass : public GameEvent {
public:
    GameEventPass(double rewardValue, float lifeTime)
        : GameEvent(PassageEventType::Pass), RewardValue(rewardValue), LifeTime(lifeTime) {}

    // Opens the soft-currency reward box with this event's reward; false (logged) when there is
    // no panel manager or the panel is no reward box.
    bool ShowPopup() const;

    const int popupPanelId = Modules::UI::ToInt(Modules::UI::PanelIds::SoftBox);
    double RewardValue = 0.0;
    float LifeTime = 0.0f;
};

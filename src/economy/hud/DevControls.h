// Development controls placed in the HUD for tuning runs (`--dev`): take levels, add doubloons,
// scale or clear the money, preview the offline reward, and complete the current level's experience
// so the level-up popup can be tried at once. Each acts on the current continent and does nothing
// without one.
#pragma once

#include "ui/ClickListener.h"

// Shows its object only in a development run.
class DevControls : public platform::Component {
public:
    void Awake() override;
};

class ChangeAccountLevelButton : public Modules::UI::ClickListener {
public:
    explicit ChangeAccountLevelButton(int count) : _count(count) {}

protected:
    void OnClick() override;

private:
    int _count;
};

class ChangeHardCurrency : public Modules::UI::ClickListener {
public:
    explicit ChangeHardCurrency(int count) : _count(count) {}

protected:
    void OnClick() override;

private:
    int _count;
};

class ChangeSoftCurrency : public Modules::UI::ClickListener {
public:
    // With `reset` the click clears the money instead of scaling it.
    ChangeSoftCurrency(double coeff, bool reset) : _coeff(coeff), _reset(reset) {}
    void Reset();

protected:
    void OnClick() override;

private:
    double _coeff;
    bool _reset;
};

// Opens the offline-reward popup with what the current continent would earn in `hours`.
class ShowOfflineRewardButton : public Modules::UI::ClickListener {
public:
    explicit ShowOfflineRewardButton(double hours) : _hours(hours) {}

protected:
    void OnClick() override;

private:
    double _hours;
};

// Lowers the remaining experience to 0: the level-up button becomes active.
class CompleteLevelExpButton : public Modules::UI::ClickListener {
protected:
    void OnClick() override;
};

// Contract of entries chosen by weight: the authored weight and a scratch value the chooser
// writes while it picks.
#pragma once

class IWeightRandomizer {
public:
    virtual ~IWeightRandomizer() = default;
    virtual float Weight() const = 0;
    virtual float CalculatedWeightValue() const = 0;
    virtual void SetCalculatedWeightValue(float value) = 0;
};

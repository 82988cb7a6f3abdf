// What a vehicle body's effects set answers to: set-up, leaving, arriving and a tap while under
// way.
#pragma once

class ITransportFxSystem {
public:
    virtual ~ITransportFxSystem() = default;
    virtual void OnInitialize() = 0;
    virtual void OnMoveStarted() = 0;
    virtual void OnMoveFinished() = 0;
    virtual void OnTapped() = 0;
};

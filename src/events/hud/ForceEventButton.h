// The development control that puts an event of one kind on the current passage at once, so
// scripts and screenshots need not wait for a drawn timer (`--dev` only, under Main/DevControls).
#pragma once

#include "events/PassageEventType.h"
#include "ui/ClickListener.h"

class ForceEventButton : public Modules::UI::ClickListener {
public:
    explicit ForceEventButton(PassageEventType type) : _type(type) {}

protected:
    void OnClick() override;

private:
    PassageEventType _type;
};

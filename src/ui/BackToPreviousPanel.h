// BackToPreviousPanel: steps back in the panel history when clicked.
#pragma once

#include "ui/ClickListener.h"

namespace DefaultTemplate {

class BackToPreviousPanel : public Modules::UI::ClickListener {
protected:
    void OnClick() override;
};

} // namespace DefaultTemplate

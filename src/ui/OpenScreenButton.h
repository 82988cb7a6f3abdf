// OpenScreenButton: opens its panel id through the history when clicked.
#pragma once

#include "ui/ClickListener.h"

namespace Modules::UI {

class OpenScreenButton : public ClickListener {
public:
    OpenScreenButton() = default;
    explicit OpenScreenButton(int id) : _id(id) {}
    int id() const { return _id; }

protected:
    void OnClick() override;

private:
    int _id = 0;
};

} // namespace Modules::UI

// The panel that sells a continent for doubloons: its price, a close button and a buy button
// that enters the new continent. Does nothing for a continent already owned.
#pragma once

#include "ui/GUIScreen.h"
#include "ui/IDataConsumer.h"

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
class ContinentSettings;

class UnlockContinentPanel : public Modules::UI::GUIScreen, public Modules::UI::IDataConsumer {
public:
    struct Parts {
        platform::ui::Text* priceLabe = nullptr;
        platform::ui::Button* closeButton = nullptr;
        platform::ui::Button* buyContinentButton = nullptr;
    };

    explicit UnlockContinentPanel(Parts parts);

    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    void SetSettings(const ContinentSettings* settings);
    bool Buy();
    void Close();

    void OnEnable() override;
    void OnDisable() override;

private:
    Parts _parts;
    const ContinentSettings* _continentSettings = nullptr;
    bool _listening = false;
};

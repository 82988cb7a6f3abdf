// Finding a screen by panel id under the panel manager.
#pragma once

namespace Modules::UI {
class UI;
class GUIScreen;
} // namespace Modules::UI

namespace Utils {

// The first GUIScreen among the manager's descendants (inactive ones included) with that id.
Modules::UI::GUIScreen* GetScreenById(const Modules::UI::UI& ui, int id);

} // namespace Utils

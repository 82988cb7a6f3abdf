// The "VIDEO" / "AD" screen: a canvas on top with a full-screen backdrop that catches pointers.
#include "services/views/VideoOverlay.h"

#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/AdvertisingManager.h"

namespace QuaveloAdvertising {

// Builds a full-screen cover and keeps it in step with the advertising manager by polling. Build
// creates root, screen and label once, with the screen hidden; Update then asks IsShown for the
// current state, picks the wording and switches the screen.
VideoOverlay* VideoOverlay::Build(platform::Scene& scene) {
    platform::GameObject* root = platform::GameObject::Create("VideoOverlay", scene);
    root->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    root->AddComponent<platform::ui::Canvas>()->sortingOrder = SORTING_ORDER;

    platform::GameObject* screen = platform::GameObject::Create("Screen", root->transform());
    screen->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    // The backdrop is a raycast target, so no pointer reaches the game below it.
    screen->AddComponent<platform::ui::Image>()->color = {0.05f, 0.06f, 0.08f, 0.92f};

    platform::GameObject* label = platform::GameObject::Create("Label", screen->transform());
    auto* rect = label->AddComponent<platform::ui::RectTransform>();
    rect->SetSizeDelta({900.0f, 240.0f});
    auto* text = label->AddComponent<platform::ui::Text>();
    text->SetText("VIDEO");
    text->fontSize = 160.0f;
    text->bold = true;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->raycastTarget = false;

    // Hidden is the screen, not the root: the component sits on the root, which stays active while
    // nothing plays.
    screen->SetActive(false);
    return root->AddComponent<VideoOverlay>(screen, text);
}

bool VideoOverlay::IsShown() const {
    const AdvertisingManager* ads = AdvertisingManager::Instance();
    // The null test comes first, so a missing manager reads as not shown. Update relies on this
    // when it dereferences Instance() without a test of its own.
    return ads != nullptr && ads->IsShowingAd() && AdvertisingManager::VideoDuration() > 0.0f;
}

void VideoOverlay::Update() {
    if (_screen == nullptr) return;
    const bool shown = IsShown();
    if (shown) {
        const bool interstitial = AdvertisingManager::Instance()->IsShowingInterstitial();
        // Text is set when the kind changes or the screen is about to appear, not on every frame.
        // This must run before SetActive below, while activeSelf() still tells the previous state.
        if (_label != nullptr && (interstitial != _interstitial || !_screen->activeSelf()))
            _label->SetText(interstitial ? "AD" : "VIDEO");
        _interstitial = interstitial;
    }
    if (_screen->activeSelf() != shown) _screen->SetActive(shown);
}

} // namespace QuaveloAdvertising

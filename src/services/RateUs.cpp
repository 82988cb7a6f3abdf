// The review routine: request a flow, then launch it; failures are logged by their code's name.
#include "services/RateUs.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/review.h"
#include "platform/scene.h"

#include <memory>

namespace Modules::RateUs {
namespace {
// Runs the store's review flow from one process-wide instance. Awake registers the first instance
// and destroys later ones. RequestReview starts the Review routine, which waits for the request
// and then for the launch; _running spans both steps, so every exit has to clear it.
constexpr const char* TAG = "RateUs";
RateUs* gInstance = nullptr;
} // namespace

RateUs* RateUs::Instance() {
    return gInstance;
}

void RateUs::Awake() {
    if (gInstance != nullptr && gInstance != this) {
        platform::Log::Info(TAG, "a second RateUs removes itself");
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    _registered = true;
    platform::SceneManager::KeepAcrossSceneLoads(&gameObject());
}

void RateUs::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the registered instance.
    if (_registered && gInstance == this) gInstance = nullptr;
}

void RateUs::RequestReview() {
    if (_running) {
        platform::Log::Info(TAG, "a review flow is already running; request ignored");
        return;
    }
    // Set before the routine starts: a routine that ended at once would clear the flag first, and
    // setting it afterwards would block later requests.
    _running = true;
    StartRoutine(Review());
}

platform::Routine RateUs::Review() {
    std::shared_ptr<platform::ReviewOperation> request =
        platform::GetReviewSdk().RequestReviewFlow();
    if (!request) {
        platform::Log::Error(TAG, "RateUs: no review flow from the store");
        _running = false;
        co_return;
    }
    // The lambda holds its own shared_ptr, keeping the operation alive while the routine is
    // suspended.
    auto requested = platform::WaitUntil([request] { return request->IsDone(); });
    co_await requested;
    if (!request->Ok()) {
        platform::Log::Errorf(TAG, "RateUs: {}", request->Error());
        _running = false;
        co_return;
    }
    std::shared_ptr<platform::ReviewOperation> launch = platform::GetReviewSdk().LaunchReviewFlow();
    auto launched = platform::WaitUntil([launch] { return launch->IsDone(); });
    co_await launched;
    // A failed launch is only logged; the flag is still cleared, so a later request can try again.
    if (!launch->Ok()) platform::Log::Errorf(TAG, "RateUs: {}", launch->Error());
    _running = false;
}

} // namespace Modules::RateUs

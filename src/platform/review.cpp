// The review seam and its stand-in, whose operations finish on the frame after they start.
#include "platform/review.h"

#include "platform/log.h"
#include "platform/time.h"

namespace platform {
namespace {
constexpr const char* TAG = "review";
ReviewSdk* gSdk = nullptr;

// Copies the code when it starts, so a later SetRequestOutcome or Reset leaves operations under
// way unchanged.
class NextFrameOperation : public ReviewOperation {
public:
    explicit NextFrameOperation(std::string code)
        : _frame(Time::frameCount()), _code(std::move(code)) {}
    // Started in frame 10, it is done from frame 11 on.
    bool IsDone() const override { return Time::frameCount() > _frame; }
    // Does not look at IsDone, so it already gives the final outcome in the starting frame.
    bool Ok() const override { return _code == "NoError"; }
    const std::string& Error() const override { return _code; }

private:
    std::int64_t _frame;
    std::string _code;
};
} // namespace

void SetReviewSdk(ReviewSdk* sdk) {
    gSdk = sdk;
}

ReviewSdk& GetReviewSdk() {
    return gSdk != nullptr ? *gSdk : ReviewStandIn::Instance();
}

ReviewStandIn& ReviewStandIn::Instance() {
    static ReviewStandIn standIn;
    return standIn;
}

void ReviewStandIn::Reset() {
    _requestCode = "NoError";
    _launchCode = "NoError";
    _requests = 0;
    _launches = 0;
}

std::shared_ptr<ReviewOperation> ReviewStandIn::RequestReviewFlow() {
    ++_requests;
    Log::Info(TAG, "request flow");
    return std::make_shared<NextFrameOperation>(_requestCode);
}

std::shared_ptr<ReviewOperation> ReviewStandIn::LaunchReviewFlow() {
    ++_launches;
    Log::Info(TAG, "launch flow");
    return std::make_shared<NextFrameOperation>(_launchCode);
}

} // namespace platform

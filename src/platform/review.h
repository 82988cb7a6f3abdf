// The in-app review seam: request a review flow, then launch it; each completes later with
// (ok, error code name). The stand-in completes on the next frame with a settable code, logs
// "review: request flow" / "review: launch flow" and opens nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class ReviewOperation {
public:
    virtual ~ReviewOperation() = default;
    virtual bool IsDone() const = 0;
    virtual bool Ok() const = 0;
    // The error code's name ("NoError" when ok).
    virtual const std::string& Error() const = 0;
};

class ReviewSdk {
public:
    virtual ~ReviewSdk() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow() = 0;
};

void SetReviewSdk(ReviewSdk* sdk);
ReviewSdk& GetReviewSdk();

class ReviewStandIn : public ReviewSdk {
public:
    static ReviewStandIn& Instance();

    // "NoError", "PlayStoreNotFound", "InvalidRequest" or "InternalError".
    void SetRequestOutcome(std::string code) { _requestCode = std::move(code); }
    void SetLaunchOutcome(std::string code) { _launchCode = std::move(code); }
    void Reset();
    int RequestCount() const { return _requests; }
    int LaunchCount() const { return _launches; }

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow() override;

private:
    std::string _requestCode = "NoError";
    std::string _launchCode = "NoError";
    int _requests = 0;
    int _launches = 0;
};

} // namespace platform

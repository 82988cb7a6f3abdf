// The guard every rewarded popup keeps: one opening pays at most once, a video still playing
// blocks both buttons, and a video result that arrives for an earlier opening is dropped.
#pragma once

#include <cstdint>

class RewardedClaim {
public:
    using Ticket = std::uint64_t;

    // A new opening: nothing claimed, no video pending, earlier tickets go stale.
    void Open() {
        ++_opening;
        _claimed = false;
        _videoPending = false;
    }
    // A video still playing belongs to the closed opening only; the claim stays as it was.
    void Close() {
        ++_opening;
        _videoPending = false;
    }

    // Whether a button press may act now.
    bool CanPress() const { return !_claimed && !_videoPending; }
    bool IsClaimed() const { return _claimed; }
    bool IsVideoPending() const { return _videoPending; }

    // Marks a video pending; the ticket names this opening for the video's result.
    Ticket BeginVideo() {
        _videoPending = true;
        return _opening;
    }
    // Whether a video result with `ticket` belongs to this opening; when it does the video is
    // no longer pending.
    bool EndVideo(Ticket ticket) {
        if (ticket != _opening) return false;
        _videoPending = false;
        return true;
    }
    // Whether `ticket` still names this opening, pending or not.
    bool IsCurrent(Ticket ticket) const { return ticket == _opening; }

    // True the first time per opening, then false.
    bool TryClaim() {
        if (_claimed) return false;
        _claimed = true;
        return true;
    }

private:
    bool _claimed = false;
    bool _videoPending = false;
    Ticket _opening = 0;
};

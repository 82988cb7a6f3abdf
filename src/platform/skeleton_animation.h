// Track-based 2D animation without bones, in place of a skeletal runtime: named animations with
// a duration, named event marks and optional sprite frames, played and queued on tracks
// 0..N-1. Completion and named events reach listeners as they would from a skeleton. Ticks on
// game time whether or not anything draws.
//
// content/skeletons/<name>.json:
// {"animations": [{"name": "idle", "duration": 1.0, "events": [{"time": 0.4, "name": "paddle"}],
//                  "frames": ["boat_a", "boat_b"], "fps": 8}]}
#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ContentReader;

struct SkeletonData {
    struct EventMark {
        float time = 0.0f; // seconds into the animation
        std::string name;
    };
    struct Animation {
        std::string name;
        float duration = 1.0f;
        std::vector<EventMark> events; // ascending by time
        std::vector<std::string> frames;
        float fps = 10.0f;
    };
    std::vector<Animation> animations;
    const Animation* Find(std::string_view name) const;
};

void ReadContent(const ContentReader& r, SkeletonData& out);

class SkeletonAnimation;

class TrackEntry {
public:
    float TrackTime() const { return _trackTime; }
    void SetTrackTime(float time) { _trackTime = time < 0.0f ? 0.0f : time; }
    float AnimationEnd() const { return _animation ? _animation->duration : 0.0f; }
    const std::string& AnimationName() const;
    bool Loop() const { return _loop; }
    int TrackIndex() const { return _track; }
    float Delay() const { return _delay; }

private:
    friend class SkeletonAnimation;
    const SkeletonData::Animation* _animation = nullptr;
    float _trackTime = 0.0f;
    float _delay = 0.0f;
    int _track = 0;
    bool _loop = false;
    bool _used = false;
};

class SkeletonAnimation : public Component {
public:
    static constexpr int MAX_TRACKS = 4;
    // Entries one track can hold: the current one and those queued after it.
    static constexpr int MAX_QUEUED = 4;

    float TimeScale = 1.0f;

    // "skeletons/captain"; false (and logged) when the asset is refused.
    bool Load(const std::string& resourcePath);
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return _data.get(); }

    // Replaces whatever the track plays. Null (and logged) for an unknown animation or track.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queued to start `delay` seconds after the track's last entry ends (at once on an empty
    // track). Null when the track's queue is full.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track);

    // Sprite frame the first track with frames shows now ("" when none).
    const std::string& CurrentFrame() const { return _frame; }

    // The entry that finished a pass (each lap of a loop), and a named event mark crossed.
    ::platform::Event<TrackEntry*> Complete;
    ::platform::Event<TrackEntry*, std::string_view> Event;

    void Step(float dt);
    void Update() override;

private:
    struct Track {
        std::array<TrackEntry, MAX_QUEUED> entries; // [0] is current
        int count = 0;
        // Bumped whenever the current entry is replaced, so a listener's change is noticed.
        std::uint32_t serial = 0;
    };
    void PopFront(Track& t);
    void UpdateFrame();

    std::shared_ptr<const SkeletonData> _data;
    std::array<Track, MAX_TRACKS> _tracks{};
    std::string _frame;
};

} // namespace platform

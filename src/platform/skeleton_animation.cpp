// Stepping tracks of a bone-less skeleton animation and reading its data.
#include "platform/skeleton_animation.h"

#include "platform/assets.h"
#include "platform/content_json.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Plays named animations on a few independent tracks, each a small fixed queue whose slot 0 is
// current. ReadContent checks and fills the data, and SetData installs it and empties the tracks,
// because entries hold raw pointers into that data. SetAnimation and AddAnimation fill slots, Step
// advances time, raises marks and completions and hands over to queued entries, and UpdateFrame
// derives the sprite name. A track's serial changes whenever its current entry does, which is how
// Step notices that a listener has altered the track it is stepping.
const SkeletonData::Animation* SkeletonData::Find(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const std::string& TrackEntry::AnimationName() const {
    // Static, so the returned reference stays valid for an entry that has no animation.
    static const std::string none;
    return _animation ? _animation->name : none;
}

void ReadContent(const ContentReader& r, SkeletonData& out) {
    r.ExpectObject();
    const ContentReader list = r.Child("animations");
    list.ExpectArray();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const ContentReader a = list.Element(i);
        SkeletonData::Animation anim;
        a.Field("name", anim.name);
        a.Field("duration", anim.duration);
        // Written as a negated comparison so that NaN is refused too. Step divides by the
        // duration, so it has to be above zero.
        if (!(anim.duration > 0.0f)) a.Child("duration").Fail("a duration must be positive");
        // Searches the animations read so far, so the name must be read first. Find returns the
        // first match, which would leave a second one of that name unreachable.
        if (out.Find(anim.name)) a.Child("name").Fail("a second animation of this name");
        if (a.HasValue("events")) {
            const ContentReader events = a.Child("events");
            events.ExpectArray();
            for (std::size_t e = 0; e < events.Size(); ++e) {
                const ContentReader ev = events.Element(e);
                SkeletonData::EventMark mark;
                ev.Field("time", mark.time);
                ev.Field("name", mark.name);
                ev.Done();
                if (mark.time < 0.0f || mark.time > anim.duration)
                    ev.Child("time").Fail("an event lies within the animation");
                anim.events.push_back(std::move(mark));
            }
            // Stable, so marks with equal times keep their file order, which is also the order
            // Step raises them in.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
        }
        a.Consume("events");
        a.Optional("frames", anim.frames);
        a.Optional("fps", anim.fps);
        if (!(anim.fps > 0.0f)) a.Child("fps").Fail("frames per second must be positive");
        a.Done();
        out.animations.push_back(std::move(anim));
    }
    r.Consume("animations");
    r.Done();
}

bool SkeletonAnimation::Load(const std::string& resourcePath) {
    try {
        // When loading throws, SetData is not reached, so the previous data and whatever is
        // playing stay in place.
        SetData(Assets::Library().Load<SkeletonData>(resourcePath));
        return true;
    } catch (const ContentError& e) {
        Log::Errorf("skeleton", "'{}': {}", name(), e.what());
        return false;
    }
}

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    _data = std::move(data);
    // Entries still point into the old data at this point, so they are dropped before anything
    // reads them again.
    ClearTracks();
}

// A refused call leaves the track as it was. The returned pointer addresses slot 0 rather than
// this animation: after a hand-over it describes the next entry.
TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonData::Animation* anim = _data ? _data->Find(name) : nullptr;
    if (anim == nullptr || track < 0 || track >= MAX_TRACKS) {
        Log::Warningf("skeleton", "'{}': no animation \"{}\" on track {}", this->name(), name,
                      track);
        return nullptr;
    }
    Track& t = _tracks[static_cast<std::size_t>(track)];
    // A count of one also discards everything queued behind the old entry.
    t.count = 1;
    ++t.serial;
    TrackEntry& e = t.entries[0];
    e = TrackEntry();
    e._animation = anim;
    e._loop = loop;
    e._track = track;
    e._used = true;
    UpdateFrame();
    return &e;
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop,
                                            float delay) {
    if (track < 0 || track >= MAX_TRACKS) return SetAnimation(track, name, loop);
    Track& t = _tracks[static_cast<std::size_t>(track)];
    if (t.count == 0) {
        TrackEntry* e = SetAnimation(track, name, loop);
        // On an empty track the entry is current from now on and the delay counts down in Step.
        // Its first frame already shows during the wait.
        if (e) e->_delay = std::max(0.0f, delay);
        return e;
    }
    const SkeletonData::Animation* anim = _data ? _data->Find(name) : nullptr;
    if (anim == nullptr) {
        Log::Warningf("skeleton", "'{}': no animation \"{}\"", this->name(), name);
        return nullptr;
    }
    // The current entry counts too, so with a limit of 4 at most three can wait behind it.
    if (t.count == MAX_QUEUED) {
        Log::Warningf("skeleton", "'{}': track {} queue is full; \"{}\" dropped", this->name(),
                      track, name);
        return nullptr;
    }
    // The serial stays unchanged because the current entry does, so a listener may queue from
    // inside Step without cutting it short.
    TrackEntry& e = t.entries[static_cast<std::size_t>(t.count++)];
    e = TrackEntry();
    e._animation = anim;
    e._loop = loop;
    e._track = track;
    e._delay = std::max(0.0f, delay);
    e._used = true;
    return &e;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || track >= MAX_TRACKS) return;
    _tracks[static_cast<std::size_t>(track)].count = 0;
    ++_tracks[static_cast<std::size_t>(track)].serial;
    UpdateFrame();
}

void SkeletonAnimation::ClearTracks() {
    for (Track& t : _tracks) {
        t.count = 0;
        ++t.serial;
    }
    UpdateFrame();
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) {
    if (track < 0 || track >= MAX_TRACKS) return nullptr;
    Track& t = _tracks[static_cast<std::size_t>(track)];
    return t.count > 0 ? &t.entries[0] : nullptr;
}

// Copies the waiting entries down one slot. Each brings its own delay, which Step counts down only
// once the entry is current.
void SkeletonAnimation::PopFront(Track& t) {
    for (int i = 1; i < t.count; ++i)
        t.entries[static_cast<std::size_t>(i - 1)] = t.entries[static_cast<std::size_t>(i)];
    --t.count;
    ++t.serial;
}

void SkeletonAnimation::Step(float dt) {
    // A negative or non-finite scale counts as zero, so time stands still and never runs
    // backwards.
    const float scale = std::isfinite(TimeScale) ? std::max(0.0f, TimeScale) : 0.0f;
    if (!(dt > 0.0f) || scale == 0.0f) return;
    for (int ti = 0; ti < MAX_TRACKS; ++ti) {
        Track& t = _tracks[static_cast<std::size_t>(ti)];
        float left = dt * scale;
        // A few hand-overs per step: a long frame may finish a short entry and start the next.
        for (int guard = 0; guard < MAX_QUEUED + 2 && t.count > 0 && left > 0.0f; ++guard) {
            TrackEntry& e = t.entries[0];
            if (e._delay > 0.0f) {
                const float wait = std::min(e._delay, left);
                e._delay -= wait;
                left -= wait;
                if (e._delay > 0.0f) break;
            }
            const float end = e.AnimationEnd();
            const float from = e._trackTime;
            float to = from + left;
            const bool handOver = t.count > 1 || !e._loop;
            // A queued entry takes over when this one ends its pass.
            const float passEnd = e._loop ? (std::floor(from / end) + 1.0f) * end : end;
            if (handOver && to >= passEnd) {
                // Time beyond the pass goes to the next entry: from 2.3 with 1.0 left, this one
                // stops at 3 and about 0.3 carries over.
                left = to - passEnd;
                to = passEnd;
            } else {
                left = 0.0f;
            }
            // Events and completions crossed in (from, to], laps included.
            float lap = std::floor(from / end) * end;
            const std::uint32_t serial = t.serial;
            while (lap <= to) {
                for (const auto& mark : e._animation->events) {
                    const float at = lap + mark.time;
                    // The window excludes its start, so a mark is not repeated by the next step. A
                    // mark at time 0 is exempt while the entry is at 0, or it would be missed on
                    // the first pass.
                    if ((at <= from && !(from == 0.0f && at == 0.0f)) || at > to) continue;
                    Event.Raise(&e, mark.name);
                    if (t.serial != serial) break;
                }
                // A listener replaced or cleared the entry: it ends here.
                if (t.serial != serial) break;
                // Comes after the lap's marks, so a mark placed exactly at the duration is raised
                // before Complete.
                if (lap + end <= to && lap + end > from) Complete.Raise(&e);
                if (!e._loop) break;
                lap += end;
            }
            // Slot 0 may now hold another entry, and the write below would overwrite its time.
            if (t.serial != serial) break;
            // A looping time keeps growing across laps instead of wrapping.
            e._trackTime = e._loop ? to : std::min(to, end);
            // The count is read afresh, so an entry queued by a one-shot's Complete listener takes
            // over within this same step.
            if (handOver && e._trackTime >= passEnd && t.count > 1) {
                PopFront(t);
            } else {
                break;
            }
        }
    }
    UpdateFrame();
}

void SkeletonAnimation::UpdateFrame() {
    static const std::string none;
    const std::string* frame = &none;
    for (const Track& t : _tracks) {
        if (t.count == 0) continue;
        const TrackEntry& e = t.entries[0];
        if (!e._animation || e._animation->frames.empty()) continue;
        const auto n = e._animation->frames.size();
        const auto i = static_cast<std::size_t>(std::max(0.0f, e._trackTime * e._animation->fps));
        // Two frames at 8 fps and time 0.3 give index 2: a loop wraps to frame 0, a one-shot holds
        // frame 1.
        frame = &e._animation->frames[e._loop ? i % n : std::min(i, n - 1)];
        break;
    }
    if (_frame == *frame) return;
    _frame = *frame;
    // With no frame to show, the renderer keeps its last sprite.
    if (_frame.empty()) return;
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->sprite = _frame;
}

void SkeletonAnimation::Update() {
    Step(Time::deltaTime());
}

} // namespace platform

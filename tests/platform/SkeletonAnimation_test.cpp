// Skeleton tracks: set and queue, completion per pass, named events in long frames, track time,
// time scale, clearing, and a listener that replaces the entry it is told about.
#include "platform/skeleton_animation.h"

#include "platform/content_json.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using platform::SkeletonData;
using platform::TrackEntry;

namespace {

// The tests' expected values are worked out from these durations, mark times and the frame rate,
// so changing a number here means reworking the sums below.
const char* CAPTAIN = R"({"animations": [
  {"name": "idle", "duration": 1.0},
  {"name": "row", "duration": 0.5, "events": [{"time": 0.25, "name": "paddle"}], "frames": ["a", "b"], "fps": 4},
  {"name": "accelerate", "duration": 0.4, "events": [{"time": 0.1, "name": "paddle"}, {"time": 0.3, "name": "paddle"}]}
]})";

class SkeletonAnimation : public testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        auto data = std::make_shared<SkeletonData>();
        platform::ReadContent(platform::ContentReader(nlohmann::json::parse(CAPTAIN), "s.json"),
                              *data);
        skeleton =
            platform::GameObject::Create("Captain")->AddComponent<platform::SkeletonAnimation>();
        skeleton->SetData(data);
        // Completions and named events go into the same log, so a comparison with it checks their
        // order relative to each other as well as their number.
        skeleton->Complete.Add(
            this, "t", [this](TrackEntry* e) { log.push_back("complete:" + e->AnimationName()); });
        skeleton->Event.Add(this, "t", [this](TrackEntry* e, std::string_view name) {
            log.push_back(std::string(name) + "@" + e->AnimationName());
        });
    }
    // Built before SetUp creates the object and destroyed after the log, as members go in reverse
    // order. The skeleton pointer is only borrowed; the fixture never deletes it.
    platform::Engine engine;
    platform::SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(SkeletonAnimation, QueuedEntryStartsWhenTheOneBeforeEnds) {
    skeleton->SetAnimation(0, "accelerate", false);
    TrackEntry* next = skeleton->AddAnimation(0, "row", true);
    ASSERT_NE(next, nullptr);
    skeleton->Step(0.35f);
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "accelerate");
    skeleton->Step(0.2f); // 0.05 into row
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "row");
    // The steps add up to 0.55 s and accelerate takes 0.4 s of that, so the remaining 0.15 s must
    // carry over into row instead of being lost at the switch.
    EXPECT_NEAR(skeleton->GetCurrent(0)->TrackTime(), 0.15f, 1e-4f);
    // Both accelerate marks (0.1 and 0.3) fall inside the first step and are reported one by one.
    // Row's own mark at 0.25 is not reached at 0.15, so it must be absent.
    EXPECT_EQ(log, (std::vector<std::string>{"paddle@accelerate", "paddle@accelerate",
                                             "complete:accelerate"}));
}

TEST_F(SkeletonAnimation, LoopCompletesEachPassAndFiresEventsPerCrossing) {
    skeleton->SetAnimation(0, "row", true);
    skeleton->Step(1.3f); // marks at .25 .75 1.25, passes end at .5 1.0
    // One long step has to report marks and pass ends in time order: 0.25, 0.5, 0.75, 1.0, 1.25.
    // Grouping all marks before all completions would fail here.
    EXPECT_EQ(log, (std::vector<std::string>{"paddle@row", "complete:row", "paddle@row",
                                             "complete:row", "paddle@row"}));
    EXPECT_EQ(skeleton->CurrentFrame(), "b"); // 1.3 s at 4 fps: frame 5 of a two-frame loop
}

TEST_F(SkeletonAnimation, TrackTimeTimeScaleAndClear) {
    TrackEntry* e = skeleton->SetAnimation(1, "idle", true);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->AnimationEnd(), 1.0f);
    e->SetTrackTime(0.6f);
    skeleton->TimeScale = 0.5f;
    skeleton->Step(0.2f);
    // The step is scaled before it is added: 0.6 + 0.2 * 0.5 = 0.7.
    EXPECT_NEAR(e->TrackTime(), 0.7f, 1e-5f);
    skeleton->TimeScale = 0.0f;
    skeleton->Step(1.0f);
    EXPECT_NEAR(e->TrackTime(), 0.7f, 1e-5f);
    skeleton->ClearTrack(1);
    EXPECT_EQ(skeleton->GetCurrent(1), nullptr);
    EXPECT_EQ(skeleton->SetAnimation(0, "nope", true), nullptr);
    // The name is valid here, so the null comes from the track number; tracks 0 and 1 are accepted
    // above.
    EXPECT_EQ(skeleton->SetAnimation(9, "idle", true), nullptr);
}

TEST_F(SkeletonAnimation, OneShotCompletesOnceAndHoldsItsEnd) {
    skeleton->SetAnimation(0, "accelerate", false);
    // Ten steps make 1.0 s, well past the 0.4 s duration, so a completion repeated on later steps
    // would show up in the count.
    for (int i = 0; i < 10; ++i) skeleton->Step(0.1f);
    int completes = 0;
    for (const auto& l : log) completes += l == "complete:accelerate";
    EXPECT_EQ(completes, 1);
    // The finished entry stays current with its time held at the duration, not at the 1.0 s that
    // was stepped.
    EXPECT_NEAR(skeleton->GetCurrent(0)->TrackTime(), 0.4f, 1e-5f);
}

TEST_F(SkeletonAnimation, ListenerThatReplacesTheEntryEndsItsMarks) {
    skeleton->Event.Add(this, "swap", [this](TrackEntry*, std::string_view) {
        skeleton->SetAnimation(0, "idle", true);
    });
    skeleton->SetAnimation(0, "accelerate", false);
    // This step spans both marks and the end of accelerate. The mark at 0.1 swaps in idle, so
    // neither the mark at 0.3 nor the completion may be reported, and idle has no marks of its own
    // to add.
    skeleton->Step(0.4f);
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_EQ(log, (std::vector<std::string>{"paddle@accelerate"}))
        << "the second mark belonged to the replaced entry";
}

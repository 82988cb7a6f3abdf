// Scripted input for headless and window runs (--script FILE): a JSON array of steps
// {"frame": N, <action>} with the actions "tap", "press", "release" (a target), "drag"
// ({"from": target, "by": [dx, dy], "frames": K}), "video" ("grant" | "fail" |
// "unavailable" | "closed") and "focus" ({"lost": S}: the app loses focus at that frame and gets it
// back the next frame, with the wall clock S seconds later; no game time passes in the gap). A
// target is "ui:<object path>", "scene:<object path>" or [x, y] in device pixels; paths resolve to
// the centre of the object's screen rectangle (through the camera for scene objects) when the step
// runs, and the step sends an ordinary pointer through the event system. A malformed step or a
// target that does not resolve stops the run (exit code 2).
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quavelo {

class ScriptedInput {
public:
    static constexpr int EXIT_SCRIPT_ERROR = 2;
    // The pointer id scripted fingers use (the mouse's).
    static constexpr int POINTER_ID = -1;

    enum class Video { Grant, Fail, Unavailable, Closed };

    struct Target {
        enum class Kind { Ui, Scene, Point } kind = Kind::Point;
        std::string path;
        platform::Vector2 point{0.0f};
    };
    struct Step {
        std::int64_t frame = 0;
        enum class Action { Tap, Press, Release, Drag, Video, Focus } action = Action::Tap;
        Target target;
        platform::Vector2 by{0.0f};
        int frames = 1;
        Video video = Video::Grant;
        double focusLostSeconds = 0.0;
    };

    // Reads and checks the whole script; on a fault returns "<file>: step <i>: <what>".
    static std::optional<std::string> Parse(std::string_view json, const std::string& file,
                                            std::vector<Step>& out);
    // Loads FILE; the error text as Parse gives it (or the file's read error).
    std::optional<std::string> Load(const std::string& path);
    void SetSteps(std::vector<Step> steps);

    // Runs the steps due at `frame` (the runner's frame counter, 0 = the first frame after
    // start-up), before that frame runs. 0 to go on, EXIT_SCRIPT_ERROR after a fault (printed
    // to stderr, naming the step).
    int Tick(std::int64_t frame);
    bool Finished() const;

    // Where a target points now, in device pixels; none when it does not resolve.
    static std::optional<platform::Vector2> Resolve(const Target& target);

    // How the rewarded-video stand-in answers, as the last "video" step set it.
    static Video VideoAnswer();

private:
    struct Pending {
        std::int64_t frame;
        int phase; // 0 down, 1 move, 2 up, 3 focus lost, 4 focus back
        platform::Vector2 position;
        std::size_t step;
        double seconds = 0.0;
    };
    static void SendFocus(bool focused, double absentSeconds);
    void Send(int phase, platform::Vector2 position);

    std::string _file;
    std::vector<Step> _steps;
    std::vector<Pending> _pending;
    std::size_t _next = 0;
};

} // namespace Quavelo

// Scripted input for headless and window runs (--script FILE): a JSON array of steps
// {"frame": N, <action>} with the actions "tap", "press", "release" (a target), "drag"
// ({"from": target, "by": [dx, dy], "frames": K}), "video" ("grant" | "fail" |
// "unavailable" | "closed") and "focus" ({"lost": S}: the app loses focus at that frame and gets it
// back the next frame, with the wall clock S seconds later; no game time passes in the gap). A
// target is "ui:<object path>", "scene:<object path>" or [x, y] in device pixels; paths resolve to
// the centre of the object's screen rectangle (through the camera for scene objects) when the step
// runs, and the step sends an ordinary pointer through the event system. A malformed step or a
// target that does not resolve stops the run (exit code 2).
//
// Tutorial scripts: the targets "hint" (the pointing hand drawn now) and "hint:<Tutorial>" (that
// tutorial's hand, drawn now); steps written {"after": K, ...} instead of a frame run in file
// order, each K frames after the previous one ended; {"after": K, "wait": C, "max_frames": M}
// waits for "hint", "hint:<Tutorial>", "started:<Tutorial>", "completed:<Tutorial>" or
// "shown:<ui:|scene: target>" (M defaults to 36000; a timeout stops the run with exit 2);
// {"after": K, "quit": true} asks for a normal quit. A script mixes no "frame" into "after".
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

    static constexpr std::int64_t DEFAULT_WAIT_FRAMES = 36000;

    struct Target {
        // Hint: `path` is the tutorial's name, empty for whichever hand is drawn.
        enum class Kind { Ui, Scene, Point, Hint } kind = Kind::Point;
        std::string path;
        platform::Vector2 point{0.0f};
    };
    struct Wait {
        enum class Kind { Hint, Started, Completed, Shown } kind = Kind::Hint;
        std::string text; // as written, for messages
        std::string name; // the tutorial's name (hint: empty = any)
        Target target;    // shown:
        std::int64_t maxFrames = DEFAULT_WAIT_FRAMES;
    };
    struct Step {
        std::int64_t frame = 0;
        // In a script written with "after": frames after the previous step ended.
        std::int64_t after = -1;
        enum class Action {
            Tap,
            Press,
            Release,
            Drag,
            Video,
            Focus,
            Wait,
            Quit
        } action = Action::Tap;
        Target target;
        platform::Vector2 by{0.0f};
        int frames = 1;
        Video video = Video::Grant;
        double focusLostSeconds = 0.0;
        Wait wait;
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
    // The index of the first step not yet run (none when every step ran).
    std::optional<std::size_t> FirstUnrunStep() const;
    // What a run that ended before the script did reports: "<file>: step <i> (<action>) not run".
    std::string UnrunMessage() const;
    // Whether a "quit" step asked for the quit.
    bool QuitRequested() const { return _quit; }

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
    static bool WaitMet(const Wait& wait);
    // Schedules the events of pointer step `index` at `frame`; the frame its last event goes.
    std::optional<std::int64_t> Schedule(const Step& s, std::size_t index, std::int64_t frame);
    int Fail(const std::string& what);
    int TickSequential(std::int64_t frame);
    void Send(int phase, platform::Vector2 position);

    std::string _file;
    std::vector<Step> _steps;
    std::vector<Pending> _pending;
    std::size_t _next = 0;
    bool _sequential = false;
    // Sequential scripts: the frame the previous step ended, and when the waiting step began.
    std::int64_t _lastEnd = 0;
    std::int64_t _waitSince = -1;
    bool _quit = false;
};

} // namespace Quavelo

// SIGINT and SIGTERM for a game run: the first asks for the normal quit (saves and preferences
// written at the end of the frame); a second one, when that quit is stuck, ends the process at
// once with the signal's default action.
#pragma once

namespace platform {

void InstallStopSignals();
// True once a stop signal arrived.
bool StopRequested();
// Tests: forget an earlier signal.
void ClearStopRequest();

} // namespace platform

#pragma once

// A seam for the tool's own end-to-end tests, which must catch a run at one
// exact point (to signal it there, say). When the environment variable
// names a file, the run creates that file on reaching the point and waits
// there until the test removes it, for a minute at most. Unset, it does
// nothing.
void PauseWhileTestAsks(const char* variableName);

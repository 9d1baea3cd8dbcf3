#pragma once

// The requests a program makes of the simulated processor it runs on when
// it was started under Callgrind; outside Callgrind they do nothing.

// True when this process runs on Valgrind's simulated processor.
bool RunningOnValgrind();

// Switches the counting of events on, from zero. Callgrind counts only
// while it is on; its caches and branch predictors are simulated all along,
// so the code that runs before a counted pass warms them.
void StartCountingEvents();

// Switches the counting off again. With a label, what was counted since
// the start is written out as one profile file whose trigger carries it;
// without one (a pass that faulted) it is dropped.
void StopCountingEvents(const char* label);

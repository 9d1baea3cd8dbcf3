#pragma once

// Raises the calling thread one step above its normal priority, for timing
// runs that should not be pre-empted by ordinary work. On Linux that lowers
// the thread's nice value by one. Calling it again keeps the same raised
// priority; nothing lowers it again.
//
// An ordinary user may not raise a priority on Linux (unlike on Windows):
// when the system refuses for lack of privilege the thread stays at normal
// priority and this is said once on standard error. Any other failure
// raises "SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed".
void RaiseThreadPriorityAboveNormal();

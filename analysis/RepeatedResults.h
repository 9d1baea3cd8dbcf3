#pragma once

#include "platform/TStrings.h"

// Keeps the topmost line of every candidate name and deletes the later
// ones; the remaining lines keep their order. Lines without a name (no
// tab, or nothing before it) are not results of a candidate and are never
// taken for repeats of each other, so no stray text is lost.
void RemoveRepeatedNames(TStrings& lines);

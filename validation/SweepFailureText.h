#pragma once

#include "validation/ValidationOutcome.h"

#include <string>

// Why a candidate failed the sweep, in one line for a person: the case
// (both alignments, the length, the first difference, MaxLen, which string
// ends at a page end), then both results with the strings around their first
// differing byte, which is marked, or the fault with its data address, how
// far past or before which string's bytes it lies and the faulting
// instruction as file + offset, or the rule of the calling convention that
// the call broke, or the byte it wrote into a string. When the case passed
// on the thread that asked for the run, the line says so and suggests one
// worker.
std::string DescribeSweepFailure(const std::string& candidateName, const SweepFinding& finding,
                                 bool notReproducedOnOneThread);

// A sweep case whose call never came back: the case, with the strings where
// `placed` says they lay, and `what` happened ("it did not return within
// 10 s").
std::string DescribeUnfinishedSweepCase(const std::string& candidateName, const SweepFinding& placed,
                                        const std::string& what);

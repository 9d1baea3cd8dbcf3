#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Which rows of the candidate list a duel names: each name or shell pattern
// in turn, a pattern's rows in the list's order, a row that an earlier name
// already took not again. The first row is the baseline.
//
// Throws Exception when a name or pattern matches no row, and when fewer
// than two candidates are left.
std::vector<std::size_t> ResolveDuelCandidates(const std::vector<std::string>& namesOrPatterns);

// Runs the fifteen tests and the sweep of every loaded row, and throws Exception with the
// first failure's report, as Validate words it. The built-in rows are the
// program's own code, which its tests prove; checking them again would
// cost each duel some seconds of every processor. The shared pseudo-random source
// is left in the state it had, so the commands after the duel see the
// strings they would have seen without it.
void ValidateDuelCandidates(const std::vector<std::size_t>& rows, uint32_t workers);

#pragma once

#include <string>

// This user's machine id for results servers: a random UUID kept in the
// configuration folder (strlcomp-bench/machine-id), so that two machines
// with the same processor tell apart. The first call makes the file; a run
// that never submits never calls it, and writes no configuration. Raises
// EFileError when the file can be neither read nor made, and Exception
// when it holds no UUID.
std::string SubmittingMachineId();

// Where that file is; empty when the user has no home folder.
std::string MachineIdFileName();

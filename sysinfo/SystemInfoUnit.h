#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The texts that say where a result was obtained: the build, the program's
// version, the operating system and the processor. Each is computed when
// asked for; only the measured clock rate is kept for the process.
// Processor queries go through QueryCpuid (TarvenixCPUID.h), so a replayed
// recording drives the processor texts too.

// --- the build ---

// The compiler and its version as one word, e.g. "GCC-12.2.0".
std::string CompilerNameText();

// Three settings of this build, letter and sign, separated by single blanks:
//   A  assertions compiled in (A+) or left out by NDEBUG (A-)
//   S  a sanitizer instruments the code (S+) or none does (S-)
//   O  the optimiser ran (O+) or not (O-)
// A release build reads "A- S- O+".
std::string CompilerSettingsText();

// The instruction set the build was made for, "x86-64" or "i386": the two
// builds run side by side on one machine, and their results must not mix.
std::string BuildArchitectureText();

// --- versions ---

struct VersionNumbers {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Release = 0;
    int32_t Build = 0;
};

// The fixed version numbers stamped into the ELF file at `path` (32- or
// 64-bit): the product version when `productVersion` is true, else the file
// version, as "Major.Minor.Release.Build". A file that cannot be read, is no
// ELF file or carries no version note gives "No version info"; a note too
// short to hold the numbers gives an empty text. The numbers stay 0 unless
// read; a damaged file never makes the reader read outside it.
std::string ReadVersionNumbers(const std::string& path, bool productVersion, VersionNumbers& numbers);

// "Major.Minor.Release" of the running executable's file version; "0.0.0"
// without version information.
std::string ProgramVersionText();

// --- the operating system ---

// The distribution's name, " (Linux.", the kernel's major.minor.patch, ") "
// and the kernel's version string. Raises EOSError when the kernel cannot
// be asked.
std::string OsNameText();

// --- the processor ---

// The vendor's display name of HostCpu and " MMX", " SSE", " SSE2",
// " SSE3" for those of its features that are present.
std::string VendorFeaturesText();

// The time-stamp counter's rate in hertz, measured on the first call by
// 0.75 s of spinning on the performance counter and kept for the process
// once a measurement succeeded. Raises EOSError when the clock fails.
double MeasureCpuHz();
uint64_t ReadTimeStampCounter();

struct CpuCounts {
    uint32_t LogicalCount = 0;    // logical processors the system reports
    uint32_t ThreadsPerCore = 1;  // logical processors sharing one core
    uint32_t CoresPerPackage = 1; // cores in one physical package
};

// Fill `counts`, starting from (reported processors, 1, 1): the AMD way from
// leaves 1 and 0x80000008, and every other vendor's from leaves 4 and 1.
// Either raises EOSError when the sibling test cannot run its workers.
void CountCpusAmd(CpuCounts& counts);
void CountCpusGeneric(CpuCounts& counts);

// Answers whether any of the counts.LogicalCount logical processors has an
// odd initial APIC identifier (so that sibling threads are in use), as
// ReadInitialApicIds finds them. A processor whose identifier nobody can
// tell counts as odd: CPUID's own counts, which report siblings whenever
// this is asked, stand. Waits at most 1000 ms for the workers; a worker that
// cannot be started or bound, or a time-out, raises EOSError. Every thread
// handle is closed on every path.
bool SiblingThreadsActive(const CpuCounts& counts);

// The initial APIC identifier of each logical processor, in processor
// order: read by a worker bound to each processor that the process may use,
// and for the others, which a narrowed affinity (`taskset`, a container's
// cpuset) keeps it from, taken from the recording while one is replayed
// (it answers alike on every processor) and otherwise from the kernel's
// record. Empty where neither tells. Raises as SiblingThreadsActive.
std::vector<std::optional<uint32_t>> ReadInitialApicIds(uint32_t logicalCount);

// The worker: leaf 1 on the processor it runs on, bits 24 to 31 of Ebx into
// its slot.
void ReadApicIdThread(uint32_t& slot);

// The model name that older processors without a brand string are known
// by, from the identification string, family and model (family 15 with its
// extended fields); empty when unknown.
std::string CpuModelName(const std::string& identification, uint32_t family, uint32_t model);

// Brand string or model name, the identification fields in hexadecimal, the
// clock rate in MHz (measured on the first call) and the processor counts.
std::string CpuDescriptionText();
// The same with a point before the clock rate's decimal whatever the
// user's locale, for files that other tools read.
std::string CpuDescriptionPlainText();

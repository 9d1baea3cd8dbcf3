#include "validation/SweepCases.h"

#include "candidates/MixedBits.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

template <uint32_t First, uint32_t Last>
constexpr std::array<uint32_t, Last - First + 1> LengthRange()
{
    std::array<uint32_t, Last - First + 1> lengths{};
    for (uint32_t i = 0; i < lengths.size(); ++i)
        lengths[i] = First + i;
    return lengths;
}

constexpr auto ShortLengths = LengthRange<0, 256>();
// Across a page and across the largest strings a routine may meet in one go.
constexpr uint32_t LongLengths[] = {4095, 4096, 4097, 4160, 65535, LongestSweepLength};

constexpr auto AllAlignments = LengthRange<0, 63>();
// The boundaries of words, vectors and cache lines, and either side of them.
constexpr uint32_t SampledAlignments[] = {0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33, 48, 62, 63};
// Where a string ends at a page end its place follows from its length; the
// alignment list then only repeats the lengths with other picks.
constexpr auto Repeat4 = LengthRange<0, 3>();
constexpr auto Repeat8 = LengthRange<0, 7>();
constexpr auto Repeat64 = AllAlignments;
constexpr uint32_t Once[] = {0};

// The bytes that trip sign and width mistakes, both ways round, and an
// ordinary pair. A 0 in one string ends that string at the difference.
constexpr std::array<std::array<unsigned char, 2>, 9> BytePairs = {{
    {0x7F, 0x80}, {0x80, 0x7F}, {0x00, 0xFF}, {0xFF, 0x00}, {0x01, 0xFF},
    {0xFF, 0x01}, {0x80, 0xFF}, {0xFF, 0x80}, {'a', 'b'},
}};

// One family of cases: every length with every pair of alignments, the
// length running fastest.
struct SweepFamily {
    SweepPlacement Placement;
    std::span<const uint32_t> Lengths;
    std::span<const uint32_t> Alignments1;
    std::span<const uint32_t> Alignments2;
    int64_t CasesPerChunk;

    int64_t Cases() const
    {
        return static_cast<int64_t>(Lengths.size() * Alignments1.size() * Alignments2.size());
    }
};

constexpr SweepFamily Families[] = {
    {SweepPlacement::Inside, ShortLengths, AllAlignments, AllAlignments, 257 * 16},
    {SweepPlacement::Str1AtPageEnd, ShortLengths, Repeat8, AllAlignments, 257 * 16},
    {SweepPlacement::Str2AtPageEnd, ShortLengths, AllAlignments, Repeat8, 257 * 16},
    {SweepPlacement::BothAtPageEnd, ShortLengths, Repeat64, Once, 257 * 16},
    {SweepPlacement::BothAtPageStart, ShortLengths, SampledAlignments, SampledAlignments, 257 * 16},
    {SweepPlacement::Inside, LongLengths, SampledAlignments, SampledAlignments, 24},
    {SweepPlacement::Str1AtPageEnd, LongLengths, Repeat4, SampledAlignments, 24},
    {SweepPlacement::Str2AtPageEnd, LongLengths, SampledAlignments, Repeat4, 24},
    {SweepPlacement::BothAtPageEnd, LongLengths, Repeat64, Once, 24},
};

constexpr bool EndsAtPage1(SweepPlacement placement)
{
    return placement == SweepPlacement::Str1AtPageEnd || placement == SweepPlacement::BothAtPageEnd;
}

constexpr bool EndsAtPage2(SweepPlacement placement)
{
    return placement == SweepPlacement::Str2AtPageEnd || placement == SweepPlacement::BothAtPageEnd;
}

// The first difference and MaxLen of case `index` of length `length`: the
// last byte, no difference or any position; MaxLen below, at and above the
// length, just before and just after the difference, the smallest bounds and
// those that a signed or narrower count gets wrong.
void PickDifferenceAndBound(int64_t index, uint32_t length, SweepCase& sweepCase)
{
    const auto k = static_cast<uint64_t>(index);
    const auto& pair = BytePairs[k % BytePairs.size()];
    sweepCase.Byte1 = pair[0];
    sweepCase.Byte2 = pair[1];
    const uint64_t differenceKind = k / BytePairs.size() % 6;
    if (length == 0 || differenceKind == 1)
        sweepCase.Difference = NoDifference;
    else if (differenceKind == 0)
        sweepCase.Difference = length - 1;
    else
        sweepCase.Difference = static_cast<uint32_t>(MixedBits(k) % length);
    const uint32_t difference = sweepCase.Difference == NoDifference ? length / 2 : sweepCase.Difference;
    const uint32_t bounds[] = {length + 1, length,      length == 0 ? 0 : length - 1,
                               difference, difference + 1, 0,
                               1,          0x7FFFFFFFu, 0x80000000u,
                               0xFFFFFFFFu};
    sweepCase.MaxLen = bounds[k / (BytePairs.size() * 6) % std::size(bounds)];
}

// Where each family's cases start among all of them, and the chunks.
struct SweepLayout {
    std::vector<int64_t> FamilyStart;
    std::vector<SweepChunk> Chunks;

    SweepLayout()
    {
        int64_t first = 0;
        for (const SweepFamily& family : Families) {
            FamilyStart.push_back(first);
            for (int64_t done = 0; done < family.Cases(); done += family.CasesPerChunk)
                Chunks.push_back({first + done, std::min(family.CasesPerChunk, family.Cases() - done)});
            first += family.Cases();
        }
        FamilyStart.push_back(first);
    }
};

const SweepLayout& SweepCaseLayout()
{
    static const SweepLayout layout;
    return layout;
}

}  // namespace

uint32_t SweepCase::Terminator1() const
{
    return Difference != NoDifference && Byte1 == 0 ? Difference : Length;
}

uint32_t SweepCase::Terminator2() const
{
    return Difference != NoDifference && Byte2 == 0 ? Difference : Length;
}

uint32_t SweepCase::Readable1() const
{
    return std::min(Terminator1() + 1, MaxLen);
}

uint32_t SweepCase::Readable2() const
{
    return std::min(Terminator2() + 1, MaxLen);
}

int SweepCase::ExpectedSign() const
{
    if (Difference == NoDifference || Difference >= MaxLen)
        return 0;
    return Byte1 > Byte2 ? 1 : -1;
}

int64_t SweepCaseCount()
{
    return SweepCaseLayout().FamilyStart.back();
}

SweepCase SweepCaseAt(int64_t index)
{
    const std::vector<int64_t>& starts = SweepCaseLayout().FamilyStart;
    const auto family = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
    const SweepFamily& f = Families[family];
    const int64_t inFamily = index - starts[family];
    const auto lengths = static_cast<int64_t>(f.Lengths.size());
    const auto alignments2 = static_cast<int64_t>(f.Alignments2.size());
    SweepCase sweepCase{};
    sweepCase.Placement = f.Placement;
    sweepCase.Length = f.Lengths[static_cast<std::size_t>(inFamily % lengths)];
    sweepCase.Align2 = f.Alignments2[static_cast<std::size_t>(inFamily / lengths % alignments2)];
    sweepCase.Align1 = f.Alignments1[static_cast<std::size_t>(inFamily / lengths / alignments2)];
    if (EndsAtPage1(f.Placement))
        sweepCase.Align1 = 0;
    if (EndsAtPage2(f.Placement))
        sweepCase.Align2 = 0;
    PickDifferenceAndBound(index, sweepCase.Length, sweepCase);
    return sweepCase;
}

unsigned char SweepPatternByte(uint32_t position)
{
    return static_cast<unsigned char>(1 + position * 37u % 255u);
}

int SweepChunkCount()
{
    return static_cast<int>(SweepCaseLayout().Chunks.size());
}

SweepChunk SweepChunkAt(int chunk)
{
    return SweepCaseLayout().Chunks[static_cast<std::size_t>(chunk)];
}

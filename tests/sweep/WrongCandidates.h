#pragma once

#include <cstddef>
#include <cstdint>

// Candidates for the sweep's tests: each is right on the fifteen tests'
// strings, which all lie 64-byte aligned and far from any page end, and
// wrong in one way that only other alignments, lengths, bounds or page ends
// show. The correct byte loop they build on is CorrectByteLoop.
extern "C" {
int32_t CorrectByteLoop(const char* str1, const char* str2, std::size_t maxLen);
int32_t ReadsWordsPastStr1(const char* str1, const char* str2, std::size_t maxLen);
int32_t ReadsWordsPastStr2(const char* str1, const char* str2, std::size_t maxLen);
int32_t ReadsByteAtMaxLen(const char* str1, const char* str2, std::size_t maxLen);
int32_t ReadsByteBeforeStr1(const char* str1, const char* str2, std::size_t maxLen);
int32_t SkipsByteAfterAlignmentHead(const char* str1, const char* str2, std::size_t maxLen);
int32_t SignedWhenAlignmentsDiffer(const char* str1, const char* str2, std::size_t maxLen);
int32_t TakesMaxLenAsInt(const char* str1, const char* str2, std::size_t maxLen);
int32_t WritesIntoStr2(const char* str1, const char* str2, std::size_t maxLen);
int32_t PageSafeVectorCompare(const char* str1, const char* str2, std::size_t maxLen);
int32_t WrongOffFirstThread(const char* str1, const char* str2, std::size_t maxLen);
// In WrongCandidates.S: CorrectByteLoop with one rule of the calling
// convention broken.
int32_t ClobbersFirstCalleeSaved(const char* str1, const char* str2, std::size_t maxLen);
int32_t LeavesDirectionFlagSet(const char* str1, const char* str2, std::size_t maxLen);
}

// Makes the calling thread the first caller of WrongOffFirstThread.
void CallWrongOffFirstThreadHere();

/*
 * Turns the finding of a failed sweep case into a one-line message. The case is worked out again
 * from its number with SweepCaseAt, and the bytes quoted come from that case, so the strings'
 * memory is not read here. Only the addresses, the candidate's result and the fault or rule data
 * are taken from the finding. DescribeSweepFailure joins CaseText with the text FindingText picks
 * for the kind of failure, while DescribeUnfinishedSweepCase puts the caller's own words in that
 * place.
 */
#include "validation/SweepFailureText.h"

#include "candidates/CheckedCall.h"
#include "platform/CodeAddress.h"
#include "platform/SignalText.h"
#include "validation/FailureText.h"
#include "validation/SweepCases.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Bytes shown before and after the first difference.
constexpr uint32_t BytesBefore = 12;
constexpr uint32_t BytesAfter = 4;

// Adds an s for every count but 1: "1 byte", "3 bytes", "0 bytes".
std::string Plural(std::uintptr_t count, const char* unit)
{
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

std::string PlacementText(SweepPlacement placement)
{
    switch (placement) {
    case SweepPlacement::Inside:
        return "both strings inside readable memory";
    case SweepPlacement::Str1AtPageEnd:
        return "Str1 ends at a page end";
    case SweepPlacement::Str2AtPageEnd:
        return "Str2 ends at a page end";
    case SweepPlacement::BothAtPageEnd:
        return "both strings end at a page end";
    case SweepPlacement::BothAtPageStart:
        return "both strings start a page after an inaccessible one";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::string ByteText(unsigned char byte)
{
    // Four characters and the terminator fit: 10 becomes 0x0A.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::string CaseText(const SweepCase& c, const SweepFinding& finding)
{
    // The alignments come from the real addresses, not from Align1 and Align2, which are 0 for a
    // string that ends at a page end. An address 5 bytes past a 64-byte boundary gives 5.
    std::string text = "Str1 at alignment " + std::to_string(finding.Str1 % 64) + ", Str2 at alignment " +
                       std::to_string(finding.Str2 % 64) + ", length " + std::to_string(c.Length) + ", ";
    if (c.Difference == NoDifference)
        text += "no difference";
    else
        text += "first difference at byte " + std::to_string(c.Difference) + " (" + ByteText(c.Byte1) + " in Str1, " +
                ByteText(c.Byte2) + " in Str2)";
    text += ", MaxLen " + std::to_string(c.MaxLen) + ", " + PlacementText(c.Placement);
    return text;
}

// A string of the case around `focus` (never past its terminator), the
// byte there in brackets: ..."\x26\x4B"[\x7F]"\x12"...
std::string MarkedExcerpt(const SweepCase& c, bool first, uint32_t focus)
{
    const uint32_t terminator = first ? c.Terminator1() : c.Terminator2();
    const unsigned char differing = first ? c.Byte1 : c.Byte2;
    // Rebuilds bytes from up to, but not including, to by the rules of the case: the terminator
    // first, then the differing byte, then the shared pattern.
    const auto bytes = [&](uint32_t from, uint32_t to) {
        std::string text;
        for (uint32_t i = from; i < to; ++i)
            text += static_cast<char>(i == terminator ? 0 : i == c.Difference ? differing : SweepPatternByte(i));
        return text;
    };
    const uint32_t from = focus > BytesBefore ? focus - BytesBefore : 0;
    // Cut off so that the terminator is the last byte shown. With focus 20 and terminator 100 the
    // excerpt covers bytes 8 to 24 and has dots on both sides; with terminator 22 it ends at byte
    // 22, without closing dots.
    const uint32_t to = std::min(focus + 1 + BytesAfter, terminator + 1);
    // The focus byte is quoted alone, then loses its outer quotes below so that the brackets take
    // their place.
    const std::string marked = QuotedExcerpt(bytes(focus, focus + 1), 0);
    return (from > 0 ? "..." : "") + QuotedExcerpt(bytes(from, focus), 0) + "[" +
           marked.substr(1, marked.size() - 2) + "]" + QuotedExcerpt(bytes(focus + 1, to), 0) +
           (to <= terminator ? "..." : "");
}

std::string WrongResultText(const SweepCase& c, int32_t result)
{
    // An expected sign of 0 covers equal strings and a difference that MaxLen keeps out of reach.
    // Otherwise the value is the byte difference: 0x41 against 0x43 gives -2.
    const int32_t reference = c.ExpectedSign() == 0 ? 0 : static_cast<int32_t>(c.Byte1) - c.Byte2;
    // Without a difference the mark goes on the last byte compared: for Length 10, MaxLen 4 marks
    // byte 3 and MaxLen 50 the terminator at byte 10. MaxLen 0 is handled apart because 0 - 1
    // would wrap around to a huge position.
    const uint32_t focus = c.Difference == NoDifference ? std::min(c.Length, c.MaxLen == 0 ? 0 : c.MaxLen - 1)
                                                        : c.Difference;
    return "the reference gives " + std::to_string(reference) + ", the candidate " + std::to_string(result) +
           "; Str1 " + MarkedExcerpt(c, true, focus) + ", Str2 " + MarkedExcerpt(c, false, focus);
}

// Where a faulting access lies against the two strings: past the last byte
// that may be read, or before the first, of the nearer string.
std::string FaultPlaceText(const SweepCase& c, const SweepFinding& finding)
{
    struct Near {
        std::uintptr_t Distance;
        std::string Text;
    };
    std::vector<Near> near;
    const auto consider = [&](const char* name, std::uintptr_t start, uint32_t readable, uint32_t terminator) {
        const std::uintptr_t address = finding.DataAddress;
        const std::string last = readable == 0                ? std::string(" (MaxLen 0 lets no byte be read)")
                                 : readable == terminator + 1 ? std::string(" (its terminator)")
                                                              : " (byte MaxLen - 1)";
        // The first byte beyond the readable ones has distance 0 but is reported as "1 byte past".
        // Testing this side first also sends a string with no readable bytes here when the address
        // is its start, and keeps each unsigned subtraction from wrapping.
        if (address >= start + readable)
            near.push_back({address - (start + readable), Plural(address - (start + readable) + 1, "byte") +
                                                              " past " + name + "'s last byte that may be read" +
                                                              last});
        else if (address < start)
            near.push_back({start - address, Plural(start - address, "byte") + " before " + name + "'s first byte"});
        else
            near.push_back({0, "inside " + std::string(name) + ", at its byte " + std::to_string(address - start)});
    };
    consider("Str1", finding.Str1, c.Readable1(), c.Terminator1());
    consider("Str2", finding.Str2, c.Readable2(), c.Terminator2());
    // Both calls above add one entry, so there is a smallest one; on equal distances Str1's text
    // wins, as it comes first.
    const Near& nearer = std::min_element(near.begin(), near.end(), [](const Near& a, const Near& b) {
                             return a.Distance < b.Distance;
                         })[0];
    // Beyond 1 MiB, as with an address near null, a byte count would tell the reader nothing.
    return nearer.Distance > 1u << 20 ? std::string("far from both strings") : nearer.Text;
}

std::string FaultText(const SweepCase& c, const SweepFinding& finding)
{
    return "a processor fault (" + SignalText(finding.Signal) + ") at data address " + HexText(finding.DataAddress) +
           ", " + FaultPlaceText(c, finding) + ", by the instruction at " +
           DescribeCodeAddress(finding.InstructionAddress);
}

std::string FindingText(const SweepCase& c, const SweepFinding& finding)
{
    switch (finding.Kind) {
    case SweepFailureKind::WrongResult:
        return WrongResultText(c, finding.Result);
    case SweepFailureKind::Fault:
        return FaultText(c, finding);
    case SweepFailureKind::BrokenCallRules:
        return "the call " + DescribeBrokenCallRules(finding.BrokenRules);
    case SweepFailureKind::WroteString:
        return "the call wrote into Str" + std::to_string(finding.WrittenString) + " at its byte " +
               std::to_string(finding.WrittenOffset);
    case SweepFailureKind::None:
        break;
    }
    return {};
}

}  // namespace

// The finding must be of a failed case: its Case is used as an index, and the -1 of a finding
// without failure is outside SweepCaseAt's range.
std::string DescribeSweepFailure(const std::string& candidateName, const SweepFinding& finding,
                                 bool notReproducedOnOneThread)
{
    const SweepCase c = SweepCaseAt(finding.Case);
    std::string text = candidateName + " failed the sweep after the fifteen tests, case " +
                       std::to_string(finding.Case) + " of " + std::to_string(SweepCaseCount()) + " (" +
                       CaseText(c, finding) + "): " + FindingText(c, finding);
    if (notReproducedOnOneThread)
        text += NotReproducedText();
    return text;
}

// Only the case number and the two string addresses of placed are used; its Kind is not looked at.
std::string DescribeUnfinishedSweepCase(const std::string& candidateName, const SweepFinding& placed,
                                        const std::string& what)
{
    return candidateName + " failed the sweep after the fifteen tests, case " + std::to_string(placed.Case) +
           " of " + std::to_string(SweepCaseCount()) + " (" + CaseText(SweepCaseAt(placed.Case), placed) + "): " + what;
}

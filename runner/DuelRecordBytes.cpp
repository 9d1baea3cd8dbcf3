/*
 * Packs a duel's measurements into a flat byte string and unpacks them again. The bytes hold raw
 * values without names or type marks, so writer and reader must go through the same fields in the
 * same order and with the same types; a change to one needs the same change in the other. Counts
 * precede the processors and the rounds, while the number of pairs in a round follows from the
 * candidates the receiver already has.
 */
#include "runner/DuelRecordBytes.h"

#include "platform/Exceptions.h"

#include <cstring>
#include <type_traits>

namespace {

template <typename Value>
void Put(std::string& bytes, const Value& value)
{
    // Raw bytes of a type such as std::string would carry a pointer that means nothing to the
    // receiver.
    static_assert(std::is_trivially_copyable_v<Value>);
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : Bytes(bytes) {}
    template <typename Value>
    Value Take()
    {
        Value value{};
        // Offset never passes the size, so the subtraction cannot wrap. With 10 bytes and Offset
        // 8, a four-byte value finds 2 left and throws before anything is copied.
        if (Bytes.size() - Offset < sizeof value)
            throw Exception("The duel's child process sent an incomplete record");
        std::memcpy(&value, Bytes.data() + Offset, sizeof value);
        Offset += sizeof value;
        return value;
    }
    // A flag is taken as a byte first: any other value than 0 or 1 in a bool
    // is undefined, and a record cut in the wrong place would hold one.
    bool TakeFlag()
    {
        const uint8_t flag = Take<uint8_t>();
        static_assert(sizeof(bool) == sizeof flag);
        if (flag > 1)
            throw Exception("The duel's child process sent a damaged record");
        return flag == 1;
    }
    bool AtEnd() const { return Offset == Bytes.size(); }

private:
    // Only a reference, so the string must outlive the reader.
    const std::string& Bytes;
    std::size_t Offset = 0;
};

}  // namespace

std::string DuelRecordBytes(const DuelRecord& record)
{
    std::string bytes;
    Put(bytes, record.SliceRepetitions);
    Put(bytes, record.UnitsPerCount);
    Put(bytes, record.CounterFrequency);
    Put(bytes, record.Seconds);
    Put(bytes, record.Cancelled);
    Put(bytes, record.TargetReached);
    // The casts fix the width of each count: 32 bits here and 64 for the rounds, just as the
    // reader takes them.
    Put(bytes, static_cast<uint32_t>(record.Processors.size()));
    for (const int32_t processor : record.Processors)
        Put(bytes, processor);
    Put(bytes, static_cast<uint64_t>(record.Rounds.size()));
    for (const DuelRound& round : record.Rounds) {
        Put(bytes, round.Dropped);
        Put(bytes, round.RetimedSlices);
        for (const auto& pairs : round.Pairs)
            Put(bytes, pairs);
    }
    return bytes;
}

void ReadDuelRecordBytes(const std::string& bytes, DuelRecord& record)
{
    Reader reader(bytes);
    record.SliceRepetitions = reader.Take<decltype(record.SliceRepetitions)>();
    record.UnitsPerCount = reader.Take<decltype(record.UnitsPerCount)>();
    record.CounterFrequency = reader.Take<int64_t>();
    record.Seconds = reader.Take<double>();
    record.Cancelled = reader.TakeFlag();
    record.TargetReached = reader.TakeFlag();
    record.Processors.assign(reader.Take<uint32_t>(), 0);
    for (int32_t& processor : record.Processors)
        processor = reader.Take<int32_t>();
    const uint64_t rounds = reader.Take<uint64_t>();
    // Each round holds at least its flag; more rounds than bytes are none.
    if (rounds > bytes.size())
        throw Exception("The duel's child process sent an incomplete record");
    record.Rounds.assign(static_cast<std::size_t>(rounds), {});
    // The baseline has no pairs of its own: three candidates give two entries per round. Without
    // candidates the subtraction would wrap, hence the test.
    const std::size_t others = record.Candidates.empty() ? 0 : record.Candidates.size() - 1;
    for (DuelRound& round : record.Rounds) {
        round.Dropped = reader.TakeFlag();
        round.RetimedSlices = reader.Take<int>();
        round.Pairs.resize(others);
        for (auto& pairs : round.Pairs)
            pairs = reader.Take<std::array<DuelPair, SubBenchmarksPerBenchmark>>();
    }
    // Bytes left over mean that the sender had more pairs per round than expected here; too few
    // make Take throw earlier.
    if (!reader.AtEnd())
        throw Exception("The duel's child process sent a record of other candidates");
    EstimateStandings(record);
}

#include "validation/ValidationBatch.h"

#include "candidates/RandomSource.h"
#include "platform/WorkerPool.h"
#include "validation/SuiteParts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

// The runs of the candidates from one place of the batch's list on, all
// started from assumed states. The workers take the parts of all runs in one
// increasing order, so when a part fails, every part of that run before it
// has been taken already and will be finished, and no worker checks a part
// of that run after its first known failure; each worker keeps its own
// first failure per run, the lowest of them is the run's.
class ValidationBatch::Runs {
public:
    Runs(const std::vector<TStrLCompFunction>& candidates, std::size_t first, uint32_t state, uint32_t workers,
         CallRules rules)
        : First(first), Rules(rules)
    {
        for (std::size_t index = first; index < candidates.size(); ++index) {
            auto run = std::make_unique<CandidateRun>();
            run->Entry = candidates[index];
            run->StartState = state;
            // The next run starts where this one leaves the source when it passes.
            state = MakeSuiteDraws(state, run->Draws);
            run->Found.resize(workers);
            Candidates.push_back(std::move(run));
        }
        Total = static_cast<long long>(Candidates.size()) * SuitePartCount();
        Group = std::make_unique<WorkerGroup>(workers, [this](uint32_t worker) { Work(worker); });
    }

    ~Runs()
    {
        Cancelled = true;
        Group.reset();
    }

    bool Plans(std::size_t index, TStrLCompFunction candidate, uint32_t state) const
    {
        return index >= First && index - First < Candidates.size() && Candidates[index - First]->Entry == candidate &&
               Candidates[index - First]->StartState == state;
    }

    const SuiteDraws& DrawsOf(std::size_t index) const { return Candidates[index - First]->Draws; }

    PartFinding FirstFailure(std::size_t index)
    {
        const CandidateRun& run = *Candidates[index - First];
        {
            std::unique_lock lock(Mutex);
            SettledOne.wait(lock, [&] { return run.Settled.load() == SuitePartCount(); });
        }
        return *std::min_element(run.Found.begin(), run.Found.end(),
                                 [](const PartFinding& a, const PartFinding& b) { return a.Part < b.Part; });
    }

private:
    struct CandidateRun {
        TStrLCompFunction Entry = nullptr;
        uint32_t StartState = 0;
        SuiteDraws Draws = {};
        std::atomic<int> FirstFailure{INT_MAX};
        // Parts checked or passed over because an earlier one failed.
        std::atomic<int> Settled{0};
        std::vector<PartFinding> Found;
    };

    void Work(uint32_t worker)
    {
        const int partCount = SuitePartCount();
        PartFinding scratch;
        long long scratchRun = -1;
        while (!Cancelled.load(std::memory_order_relaxed)) {
            const long long next = NextPart.fetch_add(1, std::memory_order_relaxed);
            if (next >= Total)
                return;
            CandidateRun& run = *Candidates[static_cast<std::size_t>(next / partCount)];
            const int part = static_cast<int>(next % partCount);
            if (part <= run.FirstFailure.load(std::memory_order_relaxed)) {
                if (scratchRun != next / partCount) {
                    scratch = PartFinding{};
                    scratchRun = next / partCount;
                }
                if (!PartPasses(run.Entry, run.Draws, part, scratch, Rules)) {
                    run.Found[worker] = scratch;
                    int known = run.FirstFailure.load(std::memory_order_relaxed);
                    while (part < known && !run.FirstFailure.compare_exchange_weak(known, part)) {
                    }
                }
            }
            // The last part of a run tells the thread that waits for it;
            // the findings are written before, and read after the lock.
            if (run.Settled.fetch_add(1) + 1 == partCount) {
                std::lock_guard lock(Mutex);
                SettledOne.notify_all();
            }
        }
    }

    std::size_t First;
    CallRules Rules;
    std::vector<std::unique_ptr<CandidateRun>> Candidates;
    long long Total = 0;
    std::atomic<long long> NextPart{0};
    std::atomic<bool> Cancelled{false};
    std::mutex Mutex;
    std::condition_variable SettledOne;
    // Last, so that the workers start when everything else is in place.
    std::unique_ptr<WorkerGroup> Group;
};

ValidationBatch::ValidationBatch(std::vector<TStrLCompFunction> candidates, uint32_t workers, CallRules rules)
    : Candidates(std::move(candidates)), Workers(std::min(workers, UsableWorkerCount())), Rules(rules)
{
    StartFrom(0, RandomState());
}

ValidationBatch::~ValidationBatch() = default;

void ValidationBatch::StartFrom(std::size_t first, uint32_t state)
{
    Current.reset();
    Current = std::make_unique<Runs>(Candidates, first, state, Workers, Rules);
}

ValidationOutcome ValidationBatch::Next(TStrLCompFunction candidate)
{
    const uint32_t state = RandomState();
    if (NextIndex >= Candidates.size() || Candidates[NextIndex] != candidate)
        Candidates.insert(Candidates.begin() + static_cast<std::ptrdiff_t>(NextIndex), candidate);
    if (!Current->Plans(NextIndex, candidate, state))
        StartFrom(NextIndex, state);
    PartFinding first = Current->FirstFailure(NextIndex);
    RecheckOnThisThread(candidate, Current->DrawsOf(NextIndex), first, Workers > 1, Rules);
    ++NextIndex;
    return ConcludeRun(first, state);
}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BoundThread;

// Work spread over worker threads, each bound to a processor that the
// process may use (its affinity mask), at most one worker per processor.

// How many workers can run at once: the processors the process may use.
uint32_t UsableWorkerCount();

// Runs work(0) ... work(n - 1) at once, each on a worker thread of its own,
// where n is the number of workers asked for but at most
// UsableWorkerCount(). Each worker is a thread of its own, so a fault guard
// that a work sets up catches the faults of that worker only. When no
// worker thread can be started at all, work(0) runs on the creating thread
// before the constructor returns. An exception that leaves a work is
// dropped: the work records what it found.
class WorkerGroup {
public:
    WorkerGroup(uint32_t workers, std::function<void(uint32_t worker)> work);
    // Waits until every worker thread has ended.
    ~WorkerGroup();
    WorkerGroup(const WorkerGroup&) = delete;
    WorkerGroup& operator=(const WorkerGroup&) = delete;

    // Waits until every worker thread has ended, everything it held freed.
    void Wait();

private:
    std::vector<std::unique_ptr<BoundThread>> Threads;
    uint32_t Started = 0;
};

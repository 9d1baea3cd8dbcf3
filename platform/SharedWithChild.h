#pragma once

#include <cstddef>
#include <new>

// Memory that this process shares with the child processes it starts after
// making it (see ChildProcess.h): what the child writes there, the parent
// sees at once while the child still runs, and the other way round. It
// holds one T, which must be made of lock-free atomics only, since the two
// processes share no lock. Throws EOSError when no such memory can be had.

void* MapMemorySharedWithChild(std::size_t size);
void UnmapMemorySharedWithChild(void* memory, std::size_t size);

template <class T>
class SharedWithChild {
public:
    SharedWithChild() : Value(new (MapMemorySharedWithChild(sizeof(T))) T()) {}
    ~SharedWithChild()
    {
        Value->~T();
        UnmapMemorySharedWithChild(Value, sizeof(T));
    }
    SharedWithChild(const SharedWithChild&) = delete;
    SharedWithChild& operator=(const SharedWithChild&) = delete;

    T& operator*() const { return *Value; }
    T* operator->() const { return Value; }

private:
    T* Value;
};

// The id of this process, for a child to tell its parent through shared
// memory, and the end of such a child that does not answer: it is killed.
int OwnProcessId();
void KillChildProcess(int processId);

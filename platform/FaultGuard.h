#pragma once

#include <type_traits>

// Runs code that may hit a processor fault (invalid memory access, illegal
// instruction, arithmetic fault) and turns such a fault into an
// EProcessorFault exception thrown from the guard, so that the caller can
// record a failure and go on, fault after fault.
//
// The fault leaves the guarded body by a jump, not by unwinding: the frames
// between the guard and the fault must hold only trivially destructible
// objects (plain arrays, integers, pointers). The signal mask that the
// guarded code ran with when it faulted is restored on the jump.
//
// Guards are per thread and nest: a fault goes to the innermost guard of the
// thread it happens on. The handler runs on a stack of its own, so a guarded
// body that exhausts its stack is caught too. A fault outside any guard
// still ends the program as a crash would (same signal, core dump if
// enabled).

// Calls body(context) under the guard. Throws EProcessorFault on a fault.
void RunFaultGuarded(void (*body)(void* context), void* context);

// Convenience form for a callable; the callable itself may be non-trivial,
// as it lives in the caller's frame, outside the jumped-over region.
template <class Body>
void FaultGuarded(Body&& body)
{
    using Callable = std::remove_reference_t<Body>;
    RunFaultGuarded([](void* context) { (*static_cast<Callable*>(context))(); },
                    const_cast<void*>(static_cast<const void*>(&body)));
}

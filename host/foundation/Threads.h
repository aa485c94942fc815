// Starting a thread that the system may refuse (a small address space, a limit on processes):
// std::thread then throws, and an exception nobody catches ends the program. These start one and
// say whether it started, so that the caller does the work another way instead. Built on
// std::thread; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace host {

// Starts work on a new thread, held in thread (which must not be joinable). False when the
// system refuses one: work is not run and thread is left as it was. A refusal logs one line
// naming what, the cause and what happens instead (both texts are the caller's own, such as "the
// background queue" and "its work runs on the main thread"); further refusals for the same what
// are quiet until one of its starts succeeds.
bool startThread(std::thread& thread, const char* what, const char* instead, std::function<void()> work);

// As startThread, for a thread that is detached at once.
bool startDetachedThread(const char* what, const char* instead, std::function<void()> work);

// The software rasteriser (Mesa's llvmpipe) starts drawing threads of its own and, when one of
// them cannot start, waits for it for ever: the program would hang at its first frame. In an
// address space limited below kRoomyAddressSpace (ulimit -v), where that happens, it is asked to
// draw on the thread that draws (LP_NUM_THREADS=0) unless LP_NUM_THREADS is set already; other GL
// drivers ignore the setting. Call before the GL set-up. The second form takes the limit in bytes
// instead of the process's own (tests).
constexpr std::uint64_t kRoomyAddressSpace = 4ull << 30;
void fitRasteriserThreads();
void fitRasteriserThreads(std::uint64_t addressSpaceLimit);

// Tests: while set, every start above is refused as the system refuses one when it has no room
// for another thread (EAGAIN), so the callers' other ways are exercised. Either way the record of
// which refusals were logged starts anew.
void refuseThreadStartsForTests(bool refuse);

}  // namespace host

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

// The software rasteriser (Mesa's llvmpipe) starts drawing threads of its own, one per CPU, and
// when one of them cannot start it waits for it for ever: the program would hang at its first
// frame, deaf to a stop signal. So before the GL set-up its count is fitted to what the system
// allows, unless LP_NUM_THREADS is set already (other GL drivers ignore the setting): in an
// address space limited below kRoomyAddressSpace (ulimit -v) it draws on the thread that draws
// (LP_NUM_THREADS=0); where fewer threads can start than one per CPU and kThreadReserve more (a
// limit on processes: ulimit -u, a container's pids limit), it is given what is left after the
// reserve, down to none, and one log line says so. The reserve covers the threads the program and
// its libraries start while the rasteriser starts its own; those fall back when refused.
constexpr std::uint64_t kRoomyAddressSpace = 4ull << 30;
constexpr unsigned kThreadReserve = 16;
void fitRasteriserThreads();
// The same choice from what the first form measures (tests): the address-space limit in bytes
// (UINT64_MAX for none), how many more threads could start (threadRoom, counting up to cpus +
// kThreadReserve) and the CPU count.
void fitRasteriserThreads(std::uint64_t addressSpaceLimit, unsigned room, unsigned cpus);

// How many more threads the system lets start now, counting up to most: each is started and
// held until all are (or one is refused), then all end. Any thread.
unsigned threadRoom(unsigned most);

// Tests: while set, every start above (threadRoom's too) is refused as the system refuses one when
// it has no room for another thread (EAGAIN), so the callers' other ways are exercised. Either way
// the record of which refusals were logged starts anew.
void refuseThreadStartsForTests(bool refuse);

}  // namespace host

// The engine's printf-style log: writes "Canvas: ", the formatted message (at most 16,383
// characters, longer messages are cut) and a newline as one line through host::logWrite.
// Safe to call from any thread.
#pragma once

namespace canvas {

void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace canvas

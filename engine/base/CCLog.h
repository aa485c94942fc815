// The engine's printf-style log: writes "Canvas: ", the formatted message (at most 16,383
// characters, longer messages are cut) and a newline as one line through host::logWrite.
// CCLogDebug writes the same line as a diagnostic, which only the verbose log shows.
// Safe to call from any thread.
#pragma once

namespace canvas {

void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void CCLogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace canvas

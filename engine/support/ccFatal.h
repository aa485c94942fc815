// Stops the process for a programming error that ordinary input never reaches (the matrix
// stacks, the UTF-8 converter): one log line with the fixed text and the function, then abort.
#pragma once

namespace canvas {

[[noreturn]] void ccFatal(const char* function, const char* text);

}  // namespace canvas

// The benchmarks' output: one line per figure, "name value unit", with an optional note after it
// (the empty scene's frame time beside a frame time). Everything goes to standard output.
#pragma once

#include <string>

namespace bench {

void printFigure(const std::string& name, double value, const std::string& unit,
                 const std::string& note = std::string());

// "empty 1.23 ms": the note printed beside frame times.
std::string emptySceneNote(double emptyFrameMs);

}  // namespace bench

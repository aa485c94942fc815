// Runs another program to its end and answers what it cost: the wall time from just before the
// spawn to the reaped exit, its CPU time (wait4's usage) and its peak resident memory (its VmHWM,
// read while it runs); and, when asked, when a line of its standard output first held a text.
// The child gets the arguments as given (no shell) and inherits the environment.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  bool started = false;
  int exitStatus = -1;  // the exit code; -1 when the child did not exit normally (or never started)
  double wallMs = 0;
  double cpuMs = 0;      // user + system time of the child and its threads
  double peakRssMb = 0;  // its highest resident set
  double markMs = -1;    // from the spawn to the arrival of the first output line holding the mark
};

// Runs program with arguments (argv[0] is the program). quiet sends the child's standard output
// and error to /dev/null; otherwise they are this process's. With a mark, the child's standard
// output is read here instead (and dropped) to time the first line that holds the mark.
ChildRun runChild(const std::vector<std::string>& argv, bool quiet, const std::string& mark = "");

}  // namespace bench

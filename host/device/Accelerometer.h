// The device's accelerometer. A desktop has no sensor, so samples are injected (by tests, or by
// whatever feeds motion into the program) and handed to the one handler while it is set.
// Main thread.
#pragma once

#include <functional>

namespace host {

class Accelerometer {
 public:
  struct Sample {
    double x = 0, y = 0, z = 0;  // in g, device axes
    double timestamp = 0;        // seconds
  };
  using Handler = std::function<void(const Sample&)>;

  static Accelerometer& shared();

  // The receiver of samples; an empty handler stops the updates.
  void setHandler(Handler handler) { handler_ = std::move(handler); }
  bool hasHandler() const { return static_cast<bool>(handler_); }
  // The update interval asked for, in seconds (kept; injected samples are not paced).
  void setUpdateInterval(double seconds) { interval_ = seconds; }
  double updateInterval() const { return interval_; }

  // Delivers one sample; false when no handler listens.
  bool inject(const Sample& sample);

 private:
  Handler handler_;
  double interval_ = 0;
};

}  // namespace host

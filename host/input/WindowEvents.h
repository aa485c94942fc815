// What a window reports, in the window's pixels (origin top-left, y down), free of any windowing
// library's types: the window backend translates its events into these calls.
#pragma once

#include <cstdint>
#include <string>

namespace host {

enum class PointerPhase { Down, Move, Up, Cancel };
enum class WindowState { FocusGained, FocusLost, Minimised, Restored, LowMemory, Quit };
enum class EditingKey { Backspace, Return };

class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // One finger of a touch device, or the mouse (device -1, finger 0) while its button is held.
  virtual void pointer(PointerPhase phase, int64_t device, int64_t finger, float x, float y) = 0;
  // Committed text while text input is on (UTF-8).
  virtual void textInput(const std::string& text) = 0;
  // The text being composed by an input method; empty when the composition ends.
  virtual void textEditing(const std::string& text) = 0;
  // An editing key pressed while text input is on.
  virtual void editingKey(EditingKey key) = 0;
  virtual void windowState(WindowState state) = 0;
  // The drawable's new size in pixels.
  virtual void resized(int pixelWidth, int pixelHeight) = 0;
};

}  // namespace host

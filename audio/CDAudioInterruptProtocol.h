// What every audio object that one switch can mute or disable answers.
#pragma once

namespace Chime {

class CDAudioInterruptProtocol {
 public:
  virtual ~CDAudioInterruptProtocol() = default;
  virtual bool mute() = 0;
  virtual void setMute(bool mute) = 0;
  virtual bool enabled() = 0;
  virtual void setEnabled(bool enabled) = 0;
};

}  // namespace Chime

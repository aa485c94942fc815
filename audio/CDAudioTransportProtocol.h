// The transport of a small player: each operation answers whether it succeeded.
#pragma once

namespace Chime {

class CDAudioTransportProtocol {
 public:
  virtual ~CDAudioTransportProtocol() = default;
  virtual bool play() = 0;
  virtual bool pause() = 0;
  virtual bool stop() = 0;
  virtual bool rewind() = 0;
};

}  // namespace Chime

// The app's configuration defaults: "configuration.plist" from the app bundle, read once into a
// dictionary, answering string look-ups by key (service identifiers, the app's store id and
// title). Depends on the file utilities and the host's property-list reader. Main thread only.
#pragma once

#include <string>

#include "engine/base/CCObject.h"

namespace canvas {
class CCDictionary;
}

class QFConfigDefaults : public canvas::CCObject {
 public:
  // The reader, created by the first call that can read the file and kept until the end of the
  // run (QFSingleton.h); null while the file cannot be read (every call tries again).
  static QFConfigDefaults* sharedInstance();

  QFConfigDefaults();
  ~QFConfigDefaults() override;

  // Reads the bundle's "configuration.plist"; false (and a log line) when it cannot be read.
  virtual bool init();

  // The text under key when it is a string, else "".
  std::string getString(const std::string& key);
  // The text under key when it is a string, else defaultValue.
  std::string getString(const std::string& key, const std::string& defaultValue);

 private:
  canvas::CCDictionary* dictionary;  // retained
};

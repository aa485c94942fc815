// The device models the framework can name: the machine identifier the system reports (through
// uname) mapped to one of 45 models, each with its raw value (the case name) and display name.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DeviceType {
 public:
  enum Case {
    iPhone2G, iPhone3G, iPhone3GS, iPhone4, iPhone4S, iPhone5, iPhone5C, iPhone5S, iPhone6, iPhone6Plus,
    iPhone6S, iPhone6SPlus, iPhoneSE, iPhone7, iPhone7Plus, iPhone8, iPhone8Plus, iPhoneX, iPhoneXS,
    iPhoneXSMax, iPhoneXR, iPodTouch1G, iPodTouch2G, iPodTouch3G, iPodTouch4G, iPodTouch5G, iPodTouch6G,
    iPad, iPad2, iPad3, iPad4, iPad5, iPad6, iPadMini, iPadMiniRetina, iPadMini3, iPadMini4, iPadAir,
    iPadAir2, iPadPro9Inch, iPadPro10p5Inch, iPadPro11Inch, iPadPro12Inch, simulator, notAvailable
  };

  DeviceType(Case c) : case_(c) {}

  // The model of the running device, from a fresh reading of the machine identifier:
  // the first case listing it, else notAvailable.
  static DeviceType current();
  // The case whose raw value is exactly rawValue (case-sensitive); nothing otherwise.
  static std::optional<DeviceType> fromRawValue(const std::string& rawValue);
  // The 45 cases in declaration order.
  static const std::vector<DeviceType>& allCases();

  Case value() const { return case_; }
  const std::string& rawValue() const;
  const std::string& displayName() const;

  bool operator==(const DeviceType& o) const { return case_ == o.case_; }
  bool operator!=(const DeviceType& o) const { return case_ != o.case_; }

  // The machine field of uname, each non-zero byte one character.
  static std::string machineIdentifier();
  // Replaces where the identifier comes from (tests); an empty function restores uname.
  static void setMachineIdentifierSource(std::function<std::string()> source);

 private:
  const std::vector<std::string>& machineIdentifiers() const;
  Case case_;
};

// The model of the device, as the platform's device object reports it.
DeviceType deviceType();

namespace std {
template <>
struct hash<DeviceType> {
  size_t operator()(const DeviceType& d) const { return hash<string>()(d.rawValue()); }
};
}  // namespace std

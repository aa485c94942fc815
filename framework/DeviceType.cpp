// The device-model table.
#include "framework/DeviceType.h"

#include <sys/utsname.h>

#include <cstring>
#include <mutex>

namespace {

// Each row holds a raw name, a display name and the machine strings the system reports for that
// model.
struct Row {
  std::string raw;
  std::string display;
  std::vector<std::string> machines;
};

// The rows are built once, on the first call. They are looked up by position as table()[case_], so
// row i belongs to the case whose value is i. The last row lists no machines, so current() never
// matches it; it serves only as the fallback.
const std::vector<Row>& table() {
  static const std::vector<Row> rows = {
      {"iPhone2G", "iPhone 2G", {"iPhone1,1"}},
      {"iPhone3G", "iPhone 3G", {"iPhone1,2"}},
      {"iPhone3GS", "iPhone 3GS", {"iPhone2,1"}},
      {"iPhone4", "iPhone 4", {"iPhone3,1", "iPhone3,2", "iPhone3,3"}},
      {"iPhone4S", "iPhone 4S", {"iPhone4,1"}},
      {"iPhone5", "iPhone 5", {"iPhone5,1", "iPhone5,2"}},
      {"iPhone5C", "iPhone 5C", {"iPhone5,3", "iPhone5,4"}},
      {"iPhone5S", "iPhone 5S", {"iPhone6,1", "iPhone6,2"}},
      {"iPhone6", "iPhone 6", {"iPhone7,2"}},
      {"iPhone6Plus", "iPhone 6 Plus", {"iPhone7,1"}},
      {"iPhone6S", "iPhone 6S", {"iPhone8,1"}},
      {"iPhone6SPlus", "iPhone 6S Plus", {"iPhone8,2"}},
      {"iPhoneSE", "iPhone SE", {"iPhone8,4"}},
      {"iPhone7", "iPhone 7", {"iPhone9,1", "iPhone9,3"}},
      {"iPhone7Plus", "iPhone 7 Plus", {"iPhone9,2", "iPhone9,4"}},
      {"iPhone8", "iPhone 8", {"iPhone10,1", "iPhone10,4"}},
      {"iPhone8Plus", "iPhone 8 Plus", {"iPhone10,2", "iPhone10,5"}},
      {"iPhoneX", "iPhone X", {"iPhone10,3", "iPhone10,6"}},
      {"iPhoneXS", "iPhone XS", {"iPhone11,2"}},
      {"iPhoneXSMax", "iPhone XS Max", {"iPhone11,4", "iPhone11,6"}},
      {"iPhoneXR", "iPhone XR", {"iPhone11,8"}},
      {"iPodTouch1G", "iPod Touch 1G", {"iPod1,1"}},
      {"iPodTouch2G", "iPod Touch 2G", {"iPod2,1"}},
      {"iPodTouch3G", "iPod Touch 3G", {"iPod3,1"}},
      {"iPodTouch4G", "iPod Touch 4G", {"iPod4,1"}},
      {"iPodTouch5G", "iPod Touch 5G", {"iPod5,1"}},
      {"iPodTouch6G", "iPod Touch 6G", {"iPod7,1"}},
      {"iPad", "iPad", {"iPad1,1", "iPad1,2"}},
      {"iPad2", "iPad 2", {"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}},
      {"iPad3", "iPad 3", {"iPad3,1", "iPad3,2", "iPad3,3"}},
      {"iPad4", "iPad 4", {"iPad3,4", "iPad3,5", "iPad3,6"}},
      {"iPad5", "iPad 5", {"iPad6,11", "iPad6,12"}},
      {"iPad6", "iPad 6", {"iPad7,5", "iPad7,6"}},
      {"iPadMini", "iPad Mini", {"iPad2,5", "iPad2,6", "iPad2,7"}},
      {"iPadMiniRetina", "iPad Mini Retina", {"iPad4,4", "iPad4,5", "iPad4,6"}},
      {"iPadMini3", "iPad Mini 3", {"iPad4,7", "iPad4,8", "iPad4,9"}},
      {"iPadMini4", "iPad Mini 4", {"iPad5,1", "iPad5,2"}},
      {"iPadAir", "iPad Air", {"iPad4,1", "iPad4,2", "iPad4,3"}},
      {"iPadAir2", "iPad Air 2", {"iPad5,3", "iPad5,4"}},
      {"iPadPro9Inch", "iPad Pro 9 Inch", {"iPad6,3", "iPad6,4"}},
      {"iPadPro10p5Inch", "iPad Pro 10.5 Inch", {"iPad7,3", "iPad7,4"}},
      {"iPadPro11Inch", "iPad Pro 11 Inch", {"iPad8,1", "iPad8,2", "iPad8,3", "iPad8,4"}},
      {"iPadPro12Inch", "iPad Pro 12 Inch",
       {"iPad6,7", "iPad6,8", "iPad7,1", "iPad7,2", "iPad8,5", "iPad8,6", "iPad8,7", "iPad8,8"}},
      {"simulator", "Simulator", {"i386", "x86_64"}},
      {"notAvailable", "Not Available", {}},
  };
  return rows;
}

// The mutex and the source are function-local statics, so they exist on first use whatever order
// files start up in.
std::mutex& sourceMutex() {
  static std::mutex m;
  return m;
}
std::function<std::string()>& source() {
  static std::function<std::string()> s;
  return s;
}

// The record is zeroed first, so the bytes after the terminator are zero. The loop drops every
// zero byte, which leaves only the name. If uname fails, the result is an empty string.
std::string unameMachine() {
  struct utsname record;
  std::memset(&record, 0, sizeof record);
  if (uname(&record) != 0) return std::string();
  std::string id;
  for (char byte : record.machine)
    if (byte != 0) id += byte;
  return id;
}

}  // namespace

const std::string& DeviceType::rawValue() const { return table()[case_].raw; }
const std::string& DeviceType::displayName() const { return table()[case_].display; }
const std::vector<std::string>& DeviceType::machineIdentifiers() const { return table()[case_].machines; }

// The cases are built once from the integer range iPhone2G through notAvailable, so every value in
// that range must be a valid case.
const std::vector<DeviceType>& DeviceType::allCases() {
  static const std::vector<DeviceType> cases = [] {
    std::vector<DeviceType> out;
    for (int i = iPhone2G; i <= notAvailable; ++i) out.emplace_back(static_cast<Case>(i));
    return out;
  }();
  return cases;
}

// An unknown raw name gives nullopt.
std::optional<DeviceType> DeviceType::fromRawValue(const std::string& rawValue) {
  for (const DeviceType& d : allCases())
    if (d.rawValue() == rawValue) return d;
  return std::nullopt;
}

// The reader is copied under the lock but called after the lock is released, so a slow reader
// never blocks setMachineIdentifierSource. With no source set, the reader is empty and uname is
// used.
std::string DeviceType::machineIdentifier() {
  std::function<std::string()> reader;
  {
    std::lock_guard<std::mutex> lock(sourceMutex());
    reader = source();
  }
  return reader ? reader() : unameMachine();
}

void DeviceType::setMachineIdentifierSource(std::function<std::string()> s) {
  std::lock_guard<std::mutex> lock(sourceMutex());
  // Passing an empty function brings back the uname lookup.
  source() = std::move(s);
}

// The first case that lists the machine string wins; for example, "iPad7,5" gives iPad6. An
// unknown string, or the empty result of a failed uname, gives notAvailable.
DeviceType DeviceType::current() {
  std::string id = machineIdentifier();
  for (const DeviceType& d : allCases())
    for (const std::string& m : d.machineIdentifiers())
      if (m == id) return d;
  return notAvailable;
}

// This is a shorthand for DeviceType::current(), so it reads the machine string again on every
// call.
DeviceType deviceType() { return DeviceType::current(); }

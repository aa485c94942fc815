// The device-model table: machine identifiers to models, raw values and display names.
#include <gtest/gtest.h>

#include "framework/DeviceType.h"

namespace {
// Scoped override of the machine identifier. While an instance lives, DeviceType reads the given
// string instead of the running machine's.
struct IdentifierSource {
  explicit IdentifierSource(std::string id) {
    // The lambda captures the string by copy, so the source stays valid after the constructor
    // argument is gone.
    DeviceType::setMachineIdentifierSource([id] { return id; });
  }
  // Clearing the source on destruction sends DeviceType back to reading the real machine, which
  // the uname test below relies on.
  ~IdentifierSource() { DeviceType::setMachineIdentifierSource(nullptr); }
};
}  // namespace

// Each row feeds one identifier and expects a model and its display name. Unknown, wrongly cased
// and empty identifiers all end at notAvailable, and both simulator architectures end at
// simulator.
TEST(DeviceType, MachineIdentifiersToModels) {
  struct Case {
    const char* id;
    DeviceType::Case model;
    const char* display;
  } cases[] = {
      {"iPhone10,6", DeviceType::iPhoneX, "iPhone X"},
      {"iPad6,11", DeviceType::iPad5, "iPad 5"},  // not iPadPro9Inch
      {"iPad8,6", DeviceType::iPadPro12Inch, "iPad Pro 12 Inch"},
      {"iPhone1,1", DeviceType::iPhone2G, "iPhone 2G"},
      {"iPad7,4", DeviceType::iPadPro10p5Inch, "iPad Pro 10.5 Inch"},
      {"x86_64", DeviceType::simulator, "Simulator"},
      {"i386", DeviceType::simulator, "Simulator"},
      {"arm64", DeviceType::notAvailable, "Not Available"},
      {"iPhone99,1", DeviceType::notAvailable, "Not Available"},
      {"iphone10,6", DeviceType::notAvailable, "Not Available"},  // case-sensitive
      {"", DeviceType::notAvailable, "Not Available"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so each row's override is removed before the next one is
    // installed.
    IdentifierSource source(c.id);
    DeviceType current = DeviceType::current();
    EXPECT_EQ(current, DeviceType(c.model)) << c.id;
    EXPECT_EQ(current.displayName(), c.display) << c.id;
    // The free function deviceType() must agree with DeviceType::current() for the same
    // identifier.
    EXPECT_EQ(deviceType(), current) << c.id;
  }
}

TEST(DeviceType, RawValuesAndAllCases) {
  // ASSERT rather than EXPECT, because the checks below read index 43 and the back of the list and
  // would go out of range on a shorter list.
  ASSERT_EQ(DeviceType::allCases().size(), 45u);
  EXPECT_EQ(DeviceType::allCases().front().rawValue(), "iPhone2G");
  EXPECT_EQ(DeviceType::allCases()[43].rawValue(), "simulator");
  EXPECT_EQ(DeviceType::allCases().back().rawValue(), "notAvailable");
  // fromRawValue matches only the exact raw spelling. A lowercased raw value or a display name
  // gives an empty result.
  EXPECT_EQ(DeviceType::fromRawValue("iPadPro10p5Inch"), DeviceType(DeviceType::iPadPro10p5Inch));
  EXPECT_FALSE(DeviceType::fromRawValue("ipadpro10p5inch"));
  EXPECT_FALSE(DeviceType::fromRawValue("iPad Pro 10.5 Inch"));
  // Every case must round-trip through its raw value, and its hash must equal the hash of that raw
  // string.
  for (const DeviceType& d : DeviceType::allCases()) {
    EXPECT_EQ(DeviceType::fromRawValue(d.rawValue()), d);
    EXPECT_EQ(std::hash<DeviceType>()(d), std::hash<std::string>()(d.rawValue()));
  }
}

TEST(DeviceType, ReadsTheRunningMachineFromUname) {
  // This machine's own identifier: a Linux build host is x86_64 (Simulator) or another
  // architecture that no row lists.
  std::string id = DeviceType::machineIdentifier();
  EXPECT_FALSE(id.empty());
  // With no override installed, current() reads the host's own identifier. Only x86_64 and i386
  // map to simulator, and any other architecture maps to notAvailable.
  EXPECT_EQ(DeviceType::current(), id == "x86_64" || id == "i386" ? DeviceType(DeviceType::simulator)
                                                                   : DeviceType(DeviceType::notAvailable));
}

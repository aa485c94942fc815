// The engine's application object: one at a time, the language and platform it reports, and a
// launch whose first scene cannot be built (the program then stops with a failure).
#include <gtest/gtest.h>

#include <csignal>

#include "AppFixture.h"
#include "host/foundation/PlistValue.h"

using namespace canvas;
using apptest::AppTest;

namespace {

TEST_F(AppTest, TheLanguageComesFromThePreferredLanguages) {
  host::AppHome::setRoot(home.path().string());
  host::UserDefaults::resetStandard();
  struct Case {
    const char* preferred;  // null: none stored
    const char* deviceLanguage;
    ccLanguageType expected;
  };
  const Case cases[] = {
      {"pt-BR", "en", kLanguagePortuguese}, {"zh-Hans", "en", kLanguageChinese}, {"de_DE", "en", kLanguageGerman},
      {"ar", "en", kLanguageArabic},        {"xx", "fr", kLanguageEnglish},      {nullptr, "ja", kLanguageJapanese},
      {nullptr, "hu-HU", kLanguageHungarian}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preferred ? c.preferred : c.deviceLanguage);
    host::DeviceProfile device = host::DeviceProfile::phone();
    device.language = c.deviceLanguage;
    host::DeviceProfile::setCurrent(device);
    if (c.preferred) {
      defaults().setObject("AppleLanguages", host::PlistValue(host::PlistValue::Array{host::PlistValue(c.preferred)}));
    } else {
      defaults().removeObjectForKey("AppleLanguages");
    }
    EXPECT_EQ(CCApplication::sharedApplication()->getCurrentLanguage(), c.expected);
  }
  EXPECT_EQ(CCApplication::sharedApplication()->getTargetPlatform(), kTargetIphone);
}

TEST_F(AppTest, ALaunchWithoutItsFirstSceneFails) {
  setFirstSceneFactory([] { return static_cast<CCScene*>(nullptr); });
  EXPECT_FALSE(launch());
  EXPECT_EQ(launcher->framesDrawn(), 0);
}

TEST(ApplicationDeathTest, ASecondApplicationIsAFatalError) {
  AppDelegate first;
  // The fixed text goes to the log (standard output), then the process aborts.
  EXPECT_EXIT({ AppDelegate second; }, ::testing::KilledBySignal(SIGABRT), "");
}

}  // namespace

// The application object: registration, the launch and the language and platform answers.
#include "engine/platform/linux/CCApplication.h"

#include <string>

#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/support/ccFatal.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/UserDefaults.h"

namespace canvas {
namespace {

// The source tag given to ccFatal by each registration check below.
constexpr const char* kSource = "engine/platform/linux/CCApplication";

}  // namespace

CCApplication* CCApplication::sm_pSharedApplication = nullptr;

// Registration happens in the constructor, so a delegate object exists only as the one shared
// application. Creating a second one while the first is registered is fatal.
CCApplication::CCApplication() {
  if (sm_pSharedApplication) ccFatal(kSource, "! sm_pSharedApplication");
  sm_pSharedApplication = this;
}

// Destroying any instance other than the registered one is fatal. Clearing the pointer lets a
// later application register.
CCApplication::~CCApplication() {
  if (this != sm_pSharedApplication) ccFatal(kSource, "this == sm_pSharedApplication");
  sm_pSharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication() {
  if (!sm_pSharedApplication) ccFatal(kSource, "sm_pSharedApplication");
  return sm_pSharedApplication;
}

// The frame driver is started only after a successful launch; a failed launch returns 1 without
// starting any loop.
int CCApplication::run() {
  if (!applicationDidFinishLaunching()) return 1;
  CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
  return 0;
}

void CCApplication::setAnimationInterval(double interval) {
  CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::getCurrentLanguage() {
  std::string preferred;
  const host::PlistValue languages = host::UserDefaults::standard().objectForKey("AppleLanguages");
  // An empty array or a value that is not an array falls back to the device profile's language.
  if (languages.type() == host::PlistValue::Type::Array && !languages.asArray()->empty()) {
    preferred = languages.asArray()->front().stringValue();
  } else {
    preferred = host::DeviceProfile::current().language;
  }
  // The language code is what precedes the first "-" or "_" ("pt-BR", "zh_Hans").
  const std::string code = preferred.substr(0, preferred.find_first_of("-_"));
  struct Entry {
    const char* code;
    ccLanguageType language;
  };
  // A linear scan over two-letter codes. For example, "pt-BR" cuts to "pt" and gives Portuguese. A
  // code with no separator is used whole, because find_first_of returns npos. An unlisted code
  // such as "sv" reaches the English default below.
  static const Entry kCodes[] = {{"zh", kLanguageChinese},   {"en", kLanguageEnglish},   {"fr", kLanguageFrench},
                                 {"it", kLanguageItalian},   {"de", kLanguageGerman},    {"es", kLanguageSpanish},
                                 {"nl", kLanguageDutch},     {"ru", kLanguageRussian},   {"ko", kLanguageKorean},
                                 {"ja", kLanguageJapanese},  {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese},
                                 {"ar", kLanguageArabic}};
  for (const Entry& e : kCodes) {
    if (code == e.code) return e.language;
  }
  return kLanguageEnglish;
}

TargetPlatform CCApplication::getTargetPlatform() {
  // Only the tablet idiom counts as iPad; every other idiom counts as iPhone.
  return host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet ? kTargetIpad : kTargetIphone;
}

}  // namespace canvas

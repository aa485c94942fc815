// The engine application's interface: the three life-cycle operations a game's delegate
// implements, and the frame interval, language and platform the application answers.
#pragma once

namespace canvas {

// Languages as the application reports them.
enum ccLanguageType {
  kLanguageEnglish = 0,
  kLanguageChinese,
  kLanguageFrench,
  kLanguageItalian,
  kLanguageGerman,
  kLanguageSpanish,
  kLanguageDutch,
  kLanguageRussian,
  kLanguageKorean,
  kLanguageJapanese,
  kLanguageHungarian,
  kLanguagePortuguese,
  kLanguageArabic
};

// The device family the application runs on (a phone or a tablet).
enum TargetPlatform { kTargetIphone = 4, kTargetIpad = 5 };

class CCApplicationProtocol {
 public:
  virtual ~CCApplicationProtocol() = default;
  // The delegate's launch: director, view, first scene. False stops the launch.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  virtual void setAnimationInterval(double interval) = 0;
  virtual ccLanguageType getCurrentLanguage() = 0;
  virtual TargetPlatform getTargetPlatform() = 0;
};

}  // namespace canvas

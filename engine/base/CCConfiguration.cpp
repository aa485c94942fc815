// Engine configuration: the value dictionary and its typed readers. The GPU probe, which needs
// GL, lives in CCConfigurationGPU.cpp.
#include "engine/base/CCConfiguration.h"

#include <cstring>

#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCString.h"
#include "engine/base/ccEngineVersion.h"

namespace canvas {
namespace {
// Null until the first sharedConfiguration call and again after purgeConfiguration.
CCConfiguration* g_sharedConfiguration = nullptr;
}  // namespace

CCConfiguration::CCConfiguration() = default;

// values_ can still be null when init never ran.
CCConfiguration::~CCConfiguration() {
  if (values_ != nullptr) values_->release();
}

CCConfiguration* CCConfiguration::sharedConfiguration() {
  if (g_sharedConfiguration == nullptr) {
    g_sharedConfiguration = new CCConfiguration();
    g_sharedConfiguration->init();
  }
  return g_sharedConfiguration;
}

void CCConfiguration::purgeConfiguration() {
  // A second purge finds the pointer null and does nothing.
  if (g_sharedConfiguration != nullptr) g_sharedConfiguration->release();
  g_sharedConfiguration = nullptr;
}

bool CCConfiguration::init() {
  CCDictionary* values = CCDictionary::create();
  // The new dictionary is retained before any earlier one is released, so calling init again
  // replaces every value, the "gl." entries included, until the next probe.
  values->retain();
  if (values_ != nullptr) values_->release();
  values_ = values;
  values_->setObject(CCString::create(ccEngineVersion()), "canvas.version");
  values_->setObject(CCBool::create(false), "canvas.compiled_with_profiler");
  values_->setObject(CCBool::create(true), "canvas.compiled_with_gl_state_cache");
  return true;
}

bool CCConfiguration::hasGLExtension(const std::string& name) const {
  // A null extension text, as before probing, answers false without searching.
  return glExtensions_ != nullptr && std::strstr(glExtensions_, name.c_str()) != nullptr;
}

const char* CCConfiguration::getText(const std::string& key, const char* defaultValue) const {
  // The returned text belongs to the CCString stored in the dictionary, so it lasts only while
  // that entry does.
  if (auto* s = dynamic_cast<CCString*>(values_->objectForKey(key))) return s->cString();
  return defaultValue;
}

bool CCConfiguration::getBool(const std::string& key, bool defaultValue) const {
  CCObject* value = values_->objectForKey(key);
  // A CCBool is tried before a CCString; any other stored type falls back to the default.
  if (auto* b = dynamic_cast<CCBool*>(value)) return b->getValue();
  if (auto* s = dynamic_cast<CCString*>(value)) return s->boolValue();
  return defaultValue;
}

double CCConfiguration::getNumber(const std::string& key, double defaultValue) const {
  CCObject* value = values_->objectForKey(key);
  // The double check comes first, then the integer, widened to double, then text parsing.
  if (auto* d = dynamic_cast<CCDouble*>(value)) return d->getValue();
  if (auto* i = dynamic_cast<CCInteger*>(value)) return i->getValue();
  if (auto* s = dynamic_cast<CCString*>(value)) return s->doubleValue();
  return defaultValue;
}

}  // namespace canvas

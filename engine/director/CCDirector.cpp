// The director: wiring, scenes, projection, the frame and the tear-down.
#include "engine/director/CCDirector.h"

#include <GLES2/gl2.h>

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

#include "engine/actions/CCActionManager.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCPoolStack.h"
#include "engine/base/CCProtocols.h"
#include "engine/director/CCDisplayLinkDirector.h"
#include "engine/draw/CCDrawingPrimitives.h"
#include "engine/keypad/CCKeypadDispatcher.h"
#include "engine/label_nodes/CCLabelAtlas.h"
#include "engine/matrix/mat4.h"
#include "engine/matrix/matrix.h"
#include "engine/matrix/vec.h"
#include "engine/nodes/CCScene.h"
#include "engine/nodes/CCTransitionScene.h"
#include "engine/platform/CCEGLViewProtocol.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/platform/linux/CCAccelerometerBridge.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/scheduler/CCScheduler.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/sprites/CCAnimationCache.h"
#include "engine/sprites/CCSpriteFrameCache.h"
#include "engine/support/CCNotificationCenter.h"
#include "engine/support/CCUserSettings.h"
#include "engine/support/ccFPSImage.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/label_nodes/CCLabelBMFont.h"
#include "engine/textures/CCTextureCache.h"
#include "engine/touch/CCTouchDispatcher.h"

namespace canvas {
namespace {

// The single director, created on first use by sharedDirector; the destructor clears it only when
// it points at the object being destroyed.
CCDirector* s_sharedDirector = nullptr;

// Size of fpsText_, the one scratch text shared by all three statistics labels; each
// formatStatistic call overwrites it before the next label is set.
constexpr size_t kStatisticsTextSize = 10;

// Seconds from an earlier reading to a later one, in float arithmetic as the frame clock uses.
float secondsBetween(const ccTimeValue& from, const ccTimeValue& to) {
  // The microsecond difference can be negative. Example: from 1.9 s to 2.1 s gives 1 + (100000 -
  // 900000) / 1e6 = 0.2.
  return static_cast<float>(to.tv_sec - from.tv_sec) +
         static_cast<float>(to.tv_usec - from.tv_usec) / 1000000.0f;
}

// Writes into the 10-byte statistics text; a longer result is cut at the buffer's end.
template <class T>
void formatStatistic(char* text, const char* format, T value) {
  // snprintf returns the length the full text would need, so 10 or more means the text was cut.
  // Example: "123456.789" with %.3f becomes "123456.78".
  int written = std::snprintf(text, kStatisticsTextSize, format, value);
  if (written >= static_cast<int>(kStatisticsTextSize)) text[kStatisticsTextSize - 1] = '\0';
}

void setLabelText(CCNode* label, const char* text) {
  // A node that is not a label protocol is left unchanged.
  if (CCLabelProtocol* l = dynamic_cast<CCLabelProtocol*>(label)) l->setString(text);
}

}  // namespace

// Members only get inert values here; init creates the scheduler, dispatchers, scene stack and
// buffers. The destructor checks each pointer for null, so it can also run on a director whose
// init never ran.
CCDirector::CCDirector()
    : scheduler_(nullptr),
      actionManager_(nullptr),
      touchDispatcher_(nullptr),
      keypadDispatcher_(nullptr),
      accelerometer_(nullptr),
      deltaTime_(0),
      purgeRequested_(false),
      openGLView_(nullptr),
      animationInterval_(1.0 / 60),
      oldAnimationInterval_(1.0 / 60),
      displayStats_(false),
      accumDt_(0),
      frameRate_(0),
      fpsLabel_(nullptr),
      spfLabel_(nullptr),
      drawsLabel_(nullptr),
      paused_(false),
      totalFrames_(0),
      frames_(0),
      secondsPerFrame_(0),
      runningScene_(nullptr),
      nextScene_(nullptr),
      sendCleanupToScene_(false),
      scenesStack_(nullptr),
      lastUpdate_(nullptr),
      projection_(kCCDirectorProjectionDefault),
      contentScaleFactor_(1.0f),
      fpsText_(nullptr) {}

// Built as a CCDisplayLinkDirector and initialised once, on the first call.
CCDirector* CCDirector::sharedDirector() {
  if (!s_sharedDirector) {
    s_sharedDirector = new CCDisplayLinkDirector();
    s_sharedDirector->init();
  }
  return s_sharedDirector;
}

bool CCDirector::init() {
  // Runs first, so the animation interval, statistics switch, projection and texture defaults are
  // set before the collaborators are created.
  readConfigurationDefaults();

  runningScene_ = nullptr;
  nextScene_ = nullptr;
  scenesStack_ = new CCArray();
  scenesStack_->initWithCapacity(1);
  frames_ = totalFrames_ = 0;
  accumDt_ = frameRate_ = secondsPerFrame_ = 0;
  fpsLabel_ = spfLabel_ = drawsLabel_ = nullptr;
  // Zero-filled, so the scratch text is empty and terminated before the first statistics refresh.
  fpsText_ = new char[kStatisticsTextSize];
  std::memset(fpsText_, 0, kStatisticsTextSize);
  lastUpdate_ = new ccTimeValue{0, 0};
  paused_ = false;
  purgeRequested_ = false;
  winSizeInPoints_ = CCExtentZero;
  openGLView_ = nullptr;
  contentScaleFactor_ = 1.0f;

  scheduler_ = new CCScheduler();
  actionManager_ = new CCActionManager();
  // The action manager receives update at engine priority in every scheduler tick, so actions
  // advance only while the scheduler runs.
  scheduler_->scheduleUpdateForTarget(actionManager_, kCCPriorityEngine, false);

  touchDispatcher_ = new CCTouchDispatcher();
  touchDispatcher_->init();
  keypadDispatcher_ = new CCKeypadDispatcher();
  accelerometer_ = new CCAccelerometerBridge();

  // The director pushes one autorelease pool at start-up; the destructor pops it before the pool
  // stack itself is purged.
  CCPoolStack::sharedPoolStack()->push();
  return true;
}

CCDirector::~CCDirector() {
  releaseStatisticsLabels();
  if (runningScene_) runningScene_->release();
  if (scenesStack_) scenesStack_->release();
  if (scheduler_) scheduler_->release();
  if (actionManager_) actionManager_->release();
  if (touchDispatcher_) touchDispatcher_->release();
  if (keypadDispatcher_) keypadDispatcher_->release();
  delete accelerometer_;
  CCPoolStack::sharedPoolStack()->pop();
  CCPoolStack::purgePoolStack();
  delete lastUpdate_;
  delete[] fpsText_;
  if (s_sharedDirector == this) s_sharedDirector = nullptr;
}

int64_t CCDirector::getClassTypeInfo() { return TypeInfo::classTypeId<CCDirector>(); }

void CCDirector::readConfigurationDefaults() {
  CCConfiguration* conf = CCConfiguration::sharedConfiguration();
  double fps = conf->getNumber("canvas.fps", 60);
  // Example: the default of 60 gives an interval of 1/60, about 0.0167 s; pause later saves this
  // interval from oldAnimationInterval_.
  animationInterval_ = oldAnimationInterval_ = 1.0 / fps;
  displayStats_ = conf->getBool("canvas.display_fps", false);
  const char* projection = conf->getText("canvas.gl.projection", "3d");
  // Text other than "3d", "2d" or "custom" leaves projection_ at the constructor's default.
  if (std::strcmp(projection, "3d") == 0) {
    projection_ = kCCDirectorProjection3D;
  } else if (std::strcmp(projection, "2d") == 0) {
    projection_ = kCCDirectorProjection2D;
  } else if (std::strcmp(projection, "custom") == 0) {
    projection_ = kCCDirectorProjectionCustom;
  }
  // The texture settings: the pixel format of images with alpha (other text changes nothing) and
  // whether PVR files hold premultiplied alpha.
  const char* pngFormat = conf->getText("canvas.texture.pixel_format_for_png", "rgba8888");
  if (std::strcmp(pngFormat, "rgba8888") == 0) {
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGBA8888);
  } else if (std::strcmp(pngFormat, "rgba4444") == 0) {
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGBA4444);
  } else if (std::strcmp(pngFormat, "rgba5551") == 0) {
    // The "rgba5551" setting selects the RGB5A1 format.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGB5A1);
  }
  CCTexture2D::setPVRHasPremultipliedAlpha(conf->getBool("canvas.texture.pvrv2_has_alpha_premultiplied", false));
}

// --- wiring ---------------------------------------------------------------------------------

CCScheduler* CCDirector::getScheduler() { return scheduler_; }
void CCDirector::setScheduler(CCScheduler* scheduler) {
  // Equal pointers return early. The new object is retained before the old one is released, so
  // passing the current object can never free it.
  if (scheduler == scheduler_) return;
  if (scheduler) scheduler->retain();
  if (scheduler_) scheduler_->release();
  scheduler_ = scheduler;
}
CCActionManager* CCDirector::getActionManager() { return actionManager_; }
void CCDirector::setActionManager(CCActionManager* actionManager) {
  if (actionManager == actionManager_) return;
  if (actionManager) actionManager->retain();
  if (actionManager_) actionManager_->release();
  actionManager_ = actionManager;
}
CCTouchDispatcher* CCDirector::getTouchDispatcher() { return touchDispatcher_; }
void CCDirector::setTouchDispatcher(CCTouchDispatcher* touchDispatcher) {
  if (touchDispatcher == touchDispatcher_) return;
  if (touchDispatcher) touchDispatcher->retain();
  if (touchDispatcher_) touchDispatcher_->release();
  touchDispatcher_ = touchDispatcher;
}
CCKeypadDispatcher* CCDirector::getKeypadDispatcher() { return keypadDispatcher_; }
void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher) {
  // Has no equality check, but retaining before releasing keeps the current dispatcher alive when
  // it is passed again.
  if (keypadDispatcher) keypadDispatcher->retain();
  if (keypadDispatcher_) keypadDispatcher_->release();
  keypadDispatcher_ = keypadDispatcher;
}
CCAccelerometerBridge* CCDirector::getAccelerometer() { return accelerometer_; }
// The accelerometer bridge is owned with plain delete, not reference counting. Setting a different
// one, including null, deletes the old one.
void CCDirector::setAccelerometer(CCAccelerometerBridge* accelerometer) {
  if (accelerometer != accelerometer_) {
    delete accelerometer_;
    accelerometer_ = accelerometer;
  }
}
float CCDirector::getDeltaTime() { return deltaTime_; }

void CCDirector::setOpenGLView(CCEGLViewProtocol* view) {
  if (view == openGLView_) return;
  CCConfiguration::sharedConfiguration()->probeGPU();
  // The director owns the view: the previous one is deleted. The new view must not be null,
  // because it is dereferenced just below.
  delete openGLView_;
  openGLView_ = view;
  winSizeInPoints_ = openGLView_->getDesignResolutionSize();
  viewportOrigin_ = openGLView_->getVisibleOrigin();
  // Labels and GL defaults depend on the new design size, so they are rebuilt only after
  // winSizeInPoints_ is updated.
  createStatisticsLabels();
  applyGLDefaults();
  // Touches reach the dispatcher only once a view exists, and dispatching is switched on only
  // after the delegate is set.
  openGLView_->setTouchDelegate(touchDispatcher_);
  touchDispatcher_->setDispatchEvents(true);
}

void CCDirector::applyGLDefaults() {
  // GL_ONE with GL_ONE_MINUS_SRC_ALPHA blends colours that are already multiplied by alpha.
  ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  // Reapplies the current projection, so the viewport and matrices follow the new window size.
  setProjection(projection_);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void CCDirector::designResolutionChanged(const CCExtent& designSize) {
  winSizeInPoints_ = designSize;
  createStatisticsLabels();
  applyGLDefaults();
}

void CCDirector::releaseStatisticsLabels() {
  for (CCNode** label : {&fpsLabel_, &spfLabel_, &drawsLabel_}) {
    if (*label) (*label)->release();
    *label = nullptr;
  }
}

void CCDirector::createStatisticsLabels() {
  CCTextureCache* textureCache = CCTextureCache::sharedTextureCache();
  // When labels already exist, the cached digits texture and the file-utility entries are also
  // dropped, so the texture is rebuilt from the embedded image.
  if (fpsLabel_ && spfLabel_) {
    releaseStatisticsLabels();
    textureCache->removeTextureForKey("cc_fps_images");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
  }
  // Also covers the case where only some of the labels existed.
  releaseStatisticsLabels();
  // A view that cannot draw (logic runs without GL) shows no statistics.
  if (!openGLView_ || !openGLView_->isOpenGLReady()) return;

  const CCTexturePixelFormat savedFormat = CCTexture2D::defaultAlphaPixelFormat();
  // The digits texture is created as RGBA4444. The previous default is restored on both the
  // failure path and the success path.
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGBA4444);
  auto* image = new CCImage();
  if (!image->initWithImageData(ccFPSImageData(), static_cast<long>(ccFPSImageLength()))) {
    CCLog("Director: the statistics digits image does not decode");
    CCTexture2D::setDefaultAlphaPixelFormat(savedFormat);
    image->release();
    return;
  }
  CCTexture2D* digits = textureCache->addImageWithKey(image, "cc_fps_images");
  image->release();

  // Labels scale with the design height. Example: a height of 640 gives a factor of 2, so the
  // labels draw at twice their size.
  const float factor = openGLView_->getDesignResolutionSize().height / 320.0f;
  // Owned by the director (not autoreleased); cells of 12 x 32 pixels from '.'.
  auto makeLabel = [digits, factor](const char* text) -> CCNode* {
    if (!digits) return nullptr;
    auto* label = new CCLabelAtlas();
    label->setIgnoreContentScaleFactor(true);
    if (!label->initWithString(text, digits, 12, 32, '.')) {
      // The label was just created with its single reference and never shared, so it is deleted
      // directly.
      delete label;
      return nullptr;
    }
    label->setScale(factor);
    return label;
  };
  fpsLabel_ = makeLabel("00.0");
  spfLabel_ = makeLabel("0.000");
  drawsLabel_ = makeLabel("000");
  CCTexture2D::setDefaultAlphaPixelFormat(savedFormat);

  const CCPoint origin = getVisibleOrigin();
  // The labels stack upwards from the visible origin: draw calls at 34 * factor, seconds per frame
  // at 17 * factor, and frames per second at the origin. A factor of 2 puts them at 68, 34 and 0.
  if (drawsLabel_) drawsLabel_->setPosition(origin + CCPoint(0, 34 * factor));
  if (spfLabel_) spfLabel_->setPosition(origin + CCPoint(0, 17 * factor));
  if (fpsLabel_) fpsLabel_->setPosition(origin);
}

// --- scenes ---------------------------------------------------------------------------------

void CCDirector::runWithScene(CCScene* scene) {
  if (!scene) {
    CCLog("Director: runWithScene needs a scene");
    return;
  }
  // The first scene will receive no cleanup when it is later left.
  sendCleanupToScene_ = false;
  scenesStack_->addObject(scene);
  nextScene_ = scene;
  // Starts the animation and then runs one pass of mainLoop immediately.
  startAnimation();
  mainLoop();
}

void CCDirector::pushScene(CCScene* scene) {
  if (!scene) {
    CCLog("Director: pushScene needs a scene");
    return;
  }
  // The scene below stays on the stack, so it is exited but not cleaned up, and it can come back
  // with popScene.
  sendCleanupToScene_ = false;
  scenesStack_->addObject(scene);
  nextScene_ = scene;
}

void CCDirector::replaceScene(CCScene* scene) {
  if (!scene || scenesStack_->count() == 0) {
    CCLog("Director: replaceScene needs a scene and a running scene");
    return;
  }
  // The replaced scene leaves the stack for good, so it is cleaned up when the switch happens.
  sendCleanupToScene_ = true;
  scenesStack_->replaceObjectAtIndex(scenesStack_->count() - 1, scene);
  nextScene_ = scene;
}

void CCDirector::popScene() {
  if (scenesStack_->count() == 0) {
    CCLog("Director: popScene with no scene");
    return;
  }
  scenesStack_->removeLastObject();
  if (scenesStack_->count() == 0) {
    // Popping the last scene sets purgeRequested_ instead of choosing a next scene.
    purgeRequested_ = true;
  } else {
    sendCleanupToScene_ = true;
    // The scene below becomes next, and the popped scene receives cleanup when the switch happens.
    nextScene_ = static_cast<CCScene*>(scenesStack_->lastObject());
  }
}

namespace {

// A scene by the class of its first child, the layer the game built the scene for ("IntroScene").
std::string sceneName(CCScene* scene) {
  CCObject* node = scene;
  // A scene with no children is named by its own class.
  if (scene->getChildren() && scene->getChildren()->count() > 0)
    node = scene->getChildren()->objectAtIndex(0);
  const char* mangled = typeid(*node).name();
  int status = -1;
  // __cxa_demangle returns a malloc'd text (freed below), or null with a non-zero status; on
  // failure the mangled name is used.
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

}  // namespace

void CCDirector::setNextScene() {
  // When the new scene is a transition, the old scene is not exited here; when the old scene was a
  // transition, the new scene is not entered here.
  bool runningIsTransition = dynamic_cast<CCTransitionScene*>(runningScene_) != nullptr;
  bool newIsTransition = dynamic_cast<CCTransitionScene*>(nextScene_) != nullptr;
  if (!newIsTransition && runningScene_) {
    runningScene_->onExitTransitionDidStart();
    runningScene_->onExit();
    if (sendCleanupToScene_) runningScene_->cleanup();
  }
  if (runningScene_) runningScene_->release();
  runningScene_ = nextScene_;
  // The director keeps its own reference to the running scene, in addition to the one held by the
  // scene stack; the previous running scene's reference was dropped just above.
  nextScene_->retain();
  nextScene_ = nullptr;
  if (!runningIsTransition && runningScene_) {
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
  }
  // Only scenes that are not transitions are logged, by name.
  if (!newIsTransition) CCLog("scene: %s", sceneName(runningScene_).c_str());
}

// --- pause ----------------------------------------------------------------------------------

void CCDirector::pause() {
  if (paused_) return;
  oldAnimationInterval_ = animationInterval_;
  // While paused, frames run every 0.25 s (4 per second); the interval saved above is restored by
  // resume.
  setAnimationInterval(0.25);
  paused_ = true;
}

void CCDirector::resume() {
  if (!paused_) return;
  setAnimationInterval(oldAnimationInterval_);
  // Restarting the clock keeps the paused time from appearing as one large delta on the next
  // frame.
  ccGetTimeValue(lastUpdate_);
  paused_ = false;
  deltaTime_ = 0;
}

// --- geometry -------------------------------------------------------------------------------

CCExtent CCDirector::getWinSizeInPixels() {
  // Example: 480 x 320 points at a scale factor of 2 give 960 x 640 pixels.
  return CCExtent(winSizeInPoints_.width * contentScaleFactor_,
                  winSizeInPoints_.height * contentScaleFactor_);
}

CCExtent CCDirector::getVisibleSize() { return openGLView_ ? openGLView_->getVisibleSize() : CCExtentZero; }

CCPoint CCDirector::getVisibleOrigin() { return openGLView_ ? openGLView_->getVisibleOrigin() : CCPointZero; }

void CCDirector::setContentScaleFactor(float scaleFactor) {
  if (scaleFactor == contentScaleFactor_) return;
  // An unchanged factor returns early; otherwise the labels are rebuilt for the new scale.
  contentScaleFactor_ = scaleFactor;
  createStatisticsLabels();
}

void CCDirector::getClipTransform(mxMat4* out) {
  mxMat4 projection, modelview;
  mxGLGetMatrix(MX_GL_PROJECTION, &projection);
  mxGLGetMatrix(MX_GL_MODELVIEW, &modelview);
  // projection × modelview maps model coordinates to clip space.
  mxMat4Multiply(out, &projection, &modelview);
}

CCPoint CCDirector::convertToGL(const CCPoint& point) {
  if (!openGLView_) {
    CCLog("Director: convertToGL needs a GL view");
    return point;
  }
  mxMat4 transform, inverse;
  getClipTransform(&transform);
  // A singular transform cannot be inverted, so the point is returned unchanged.
  if (!mxMat4Inverse(&inverse, &transform)) return point;
  // The ratio of elements 14 and 15 of the combined matrix is used as the clip depth of the point
  // being unprojected.
  float zClip = transform.mat[14] / transform.mat[15];
  CCExtent glSize = openGLView_->getDesignResolutionSize();
  // Window y grows downwards while clip y grows upwards. Example: with a 480 x 320 design size,
  // (240, 0) maps to clip (0, 1).
  mxVec3 clip = {2.0f * point.x / glSize.width - 1.0f, 1.0f - 2.0f * point.y / glSize.height, zClip};
  mxVec3 glCoord;
  mxVec3TransformCoord(&glCoord, &clip, &inverse);
  return CCPoint(glCoord.x, glCoord.y);
}

void CCDirector::setViewport() {
  if (openGLView_)
    openGLView_->setViewPortInPoints(viewportOrigin_.x, viewportOrigin_.y, winSizeInPoints_.width,
                                     winSizeInPoints_.height);
}

void CCDirector::setProjection(int projection) {
  CCExtent size = winSizeInPoints_;
  setViewport();
  switch (projection) {
    case kCCDirectorProjection2D: {
      mxGLMatrixMode(MX_GL_PROJECTION);
      mxGLLoadIdentity();
      mxMat4 ortho;
      // Maps 0..width and 0..height directly to the viewport, with depth from -1024 to 1024.
      mxMat4OrthographicProjection(&ortho, 0, size.width, 0, size.height, -1024, 1024);
      mxGLMultMatrix(&ortho);
      mxGLMatrixMode(MX_GL_MODELVIEW);
      mxGLLoadIdentity();
      break;
    }
    case kCCDirectorProjection3D: {
      // Example: a height of 320 gives zeye of about 276.7, so the far plane is at about 553.3.
      float zeye = size.height / 1.1566f;
      mxMat4 perspective, lookAt;
      mxGLMatrixMode(MX_GL_PROJECTION);
      mxGLLoadIdentity();
      // A zero-sized window gives no perspective; the identity stays.
      if (mxMat4PerspectiveProjection(&perspective, 60, size.width / size.height, 0.1f, zeye * 2))
        mxGLMultMatrix(&perspective);
      mxGLMatrixMode(MX_GL_MODELVIEW);
      mxGLLoadIdentity();
      // The eye sits over the window's centre, looking down -z at the z = 0 plane, with +y up.
      mxVec3 eye = {size.width / 2, size.height / 2, zeye};
      mxVec3 centre = {size.width / 2, size.height / 2, 0.0f};
      mxVec3 up = {0.0f, 1.0f, 0.0f};
      mxMat4LookAt(&lookAt, &eye, &centre, &up);
      mxGLMultMatrix(&lookAt);
      break;
    }
    default:
      break;  // custom (and anything else): the matrices stay as they are
  }
  projection_ = projection;
  // Marks the projection as changed, so programs pick up the new matrix.
  ccSetProjectionMatrixDirty();
}

// --- memory ---------------------------------------------------------------------------------

void CCDirector::purgeCachedData() {
  // Font configurations are purged without a GL check; the sprite-frame and texture purges run
  // only when a view exists.
  CCLabelBMFont::purgeFontConfigurations();
  if (openGLView_) {
    // Textures held only by frames become free in the same purge.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
  }
  CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// --- the frame ------------------------------------------------------------------------------

void CCDirector::calculateDeltaTime() {
  ccTimeValue now;
  ccGetTimeValue(&now);
  // Example: readings of 10.98 s and 11.00 s give a delta of 0.02 s; lastUpdate_ then becomes the
  // new frame's start.
  deltaTime_ = secondsBetween(*lastUpdate_, now);
  if (deltaTime_ < 0) deltaTime_ = 0;  // a clock stepped backwards never gives a negative step
  *lastUpdate_ = now;
}

void CCDirector::drawScene() {
  calculateDeltaTime();
  // While paused, the scheduler is skipped, but the scene is still drawn.
  if (!paused_) scheduler_->update(deltaTime_);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The scene switch comes after the scheduler update and before the visit, so a new scene is
  // drawn in the same frame it takes over.
  if (nextScene_) setNextScene();
  // The push and pop leave the modelview matrix as it was, frame after frame.
  mxGLPushMatrix();
  if (runningScene_) runningScene_->visit();
  if (displayStats_) drawStatistics();
  mxGLPopMatrix();
  totalFrames_++;
  if (openGLView_) openGLView_->swapBuffers();
  if (displayStats_) {
    ccTimeValue now;
    ccGetTimeValue(&now);
    // Measures from this frame's start (set by calculateDeltaTime) to after the buffer swap;
    // drawStatistics shows it in the next refresh.
    secondsPerFrame_ = secondsBetween(*lastUpdate_, now);
  }
}

void CCDirector::drawStatistics() {
  frames_++;
  accumDt_ += deltaTime_;
  if (fpsLabel_ && spfLabel_ && drawsLabel_) {
    // The text refreshes about twice a second. Example: 31 frames in 0.52 s give a frame rate of
    // about 59.6.
    if (accumDt_ > 0.5f) {
      formatStatistic(fpsText_, "%.3f", static_cast<double>(secondsPerFrame_));
      setLabelText(spfLabel_, fpsText_);
      frameRate_ = frames_ / accumDt_;
      frames_ = 0;
      accumDt_ = 0;
      formatStatistic(fpsText_, "%.1f", static_cast<double>(frameRate_));
      setLabelText(fpsLabel_, fpsText_);
      // Bounded: a large count is cut to the buffer instead of running past it.
      formatStatistic(fpsText_, "%4lu", static_cast<unsigned long>(ccDrawCallCount));
      setLabelText(drawsLabel_, fpsText_);
    }
    // All three labels are drawn every frame, even when their text did not change.
    drawsLabel_->visit();
    fpsLabel_->visit();
    spfLabel_->visit();
  }
  // Reset on every statistics pass, so the count shown covers one frame.
  ccDrawCallCount = 0;
}

void CCDirector::purgeDirector() {
  // Timers and touch delegates are removed before the scene exits, so none of them fire during the
  // tear-down.
  scheduler_->unscheduleAll();
  touchDispatcher_->removeAllDelegates();
  if (runningScene_) {
    runningScene_->onExitTransitionDidStart();
    runningScene_->onExit();
    runningScene_->cleanup();
    runningScene_->release();
  }
  runningScene_ = nullptr;
  // nextScene_ holds no reference of its own (it is retained only in setNextScene), so clearing it
  // is enough.
  nextScene_ = nullptr;
  scenesStack_->removeAllObjects();
  stopAnimation();
  releaseStatisticsLabels();

  CCLabelBMFont::purgeFontConfigurations();
  ccDrawFree();
  CCAnimationCache::purgeSharedAnimationCache();
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  CCTextureCache::purgeSharedTextureCache();
  CCShaderCache::purgeSharedShaderCache();
  CCFileUtils::purgeFileUtils();
  CCConfiguration::purgeConfiguration();
  CCUserSettings::purgeSharedUserSettings();
  CCNotificationCenter::purgeNotificationCenter();
  // Runs after the shader cache is purged, so no cached program or GL state is taken as still
  // bound.
  ccGLInvalidateStateCache();

  if (openGLView_) {
    openGLView_->end();
    // Owned by the director: ending it only releases its platform side.
    delete openGLView_;
    openGLView_ = nullptr;
  }
  // Without a director the display link has nothing to call.
  CCDirectorCaller::destroy();
  // Drops the director's own reference and must stay last; if this was the last reference, the
  // destructor runs and clears s_sharedDirector.
  release();
}

}  // namespace canvas

// The engine's central object: owns the scheduler, the action manager, the touch and keypad
// dispatchers and the accelerometer bridge, the GL view, the running scene and the scene stack,
// the projection and the statistics; runs the frame (time step, scheduler tick, scene switch,
// drawing, present, autorelease pool). A display link calls mainLoop. Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/TypeInfo.h"
#include "engine/director/ccTimeValue.h"
#include "engine/matrix/mxTypes.h"

namespace canvas {

class CCAccelerometerBridge;
class CCActionManager;
class CCEGLViewProtocol;
class CCKeypadDispatcher;
class CCNode;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

enum ccDirectorProjection {
  kCCDirectorProjection2D = 0,
  kCCDirectorProjection3D = 1,
  kCCDirectorProjectionCustom = 2,
  kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

class CCDirector : public CCObject, public TypeInfo {
 public:
  CCDirector();
  ~CCDirector() override;

  // The director, created (as a display-link director) and initialised on first use.
  static CCDirector* sharedDirector();

  virtual bool init();
  int64_t getClassTypeInfo() override;
  virtual void setAnimationInterval(double interval) = 0;
  virtual void stopAnimation() = 0;
  virtual void startAnimation() = 0;
  virtual void mainLoop() = 0;
  virtual CCScheduler* getScheduler();
  virtual void setScheduler(CCScheduler* scheduler);
  virtual CCActionManager* getActionManager();
  virtual void setActionManager(CCActionManager* actionManager);
  virtual CCTouchDispatcher* getTouchDispatcher();
  virtual void setTouchDispatcher(CCTouchDispatcher* touchDispatcher);
  virtual CCKeypadDispatcher* getKeypadDispatcher();
  virtual void setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher);
  virtual CCAccelerometerBridge* getAccelerometer();
  virtual void setAccelerometer(CCAccelerometerBridge* accelerometer);
  virtual float getDeltaTime();

  // The view is owned from here on (a previous one is deleted). Probes the GPU, takes the view's
  // design size as the window size, applies the GL defaults and installs the touch dispatcher.
  void setOpenGLView(CCEGLViewProtocol* view);
  CCEGLViewProtocol* getOpenGLView() { return openGLView_; }
  void applyGLDefaults();
  // Builds the statistics labels (see the source: they need the label classes).
  void createStatisticsLabels();

  // Scenes. replaceScene and popScene need a non-empty stack; a null scene is refused.
  void runWithScene(CCScene* scene);
  void pushScene(CCScene* scene);
  void replaceScene(CCScene* scene);
  void popScene();
  CCScene* getRunningScene() { return runningScene_; }
  bool isSendCleanupToScene() { return sendCleanupToScene_; }
  unsigned int getSceneStackCount() const { return scenesStack_->count(); }

  void pause();
  void resume();
  bool isPaused() { return paused_; }
  double getAnimationInterval() { return animationInterval_; }
  unsigned int getTotalFrames() { return totalFrames_; }
  float getSecondsPerFrame() { return secondsPerFrame_; }
  float getFrameRate() { return frameRate_; }
  bool isDisplayStats() { return displayStats_; }
  void setDisplayStats(bool displayStats) { displayStats_ = displayStats; }
  bool isPurgeRequested() const { return purgeRequested_; }

  const CCExtent& getWinSize() { return winSizeInPoints_; }
  CCExtent getWinSizeInPixels();
  CCExtent getVisibleSize();
  CCPoint getVisibleOrigin();
  float getContentScaleFactor() { return contentScaleFactor_; }
  void setContentScaleFactor(float scaleFactor);
  // View coordinates (y down) to GL coordinates (y up); needs a GL view.
  CCPoint convertToGL(const CCPoint& point);
  void setViewportOrigin(const CCPoint& origin) { viewportOrigin_ = origin; }
  const CCPoint& getViewportOrigin() const { return viewportOrigin_; }
  void setViewport();
  void setProjection(int projection);
  int getProjection() { return projection_; }
  // Projection x modelview of the matrix stacks.
  void getClipTransform(mxMat4* out);

  // Frees what can be loaded again (on a memory warning).
  void purgeCachedData();

  // The view reports a new design resolution: it becomes the window size, the statistics labels
  // are rebuilt and the GL defaults applied again.
  void designResolutionChanged(const CCExtent& designSize);

  // One frame: time step, tick, clear, scene switch, visit, statistics, present.
  void drawScene();

 protected:
  void readConfigurationDefaults();
  void calculateDeltaTime();
  void setNextScene();
  void drawStatistics();
  void releaseStatisticsLabels();
  void purgeDirector();

  CCScheduler* scheduler_;
  CCActionManager* actionManager_;
  CCTouchDispatcher* touchDispatcher_;
  CCKeypadDispatcher* keypadDispatcher_;
  CCAccelerometerBridge* accelerometer_;  // owned (deleted, not released)
  float deltaTime_;
  bool purgeRequested_;
  CCEGLViewProtocol* openGLView_;  // owned
  double animationInterval_;
  double oldAnimationInterval_;
  bool displayStats_;
  float accumDt_;
  float frameRate_;
  // Statistics labels; any node that takes text (a label) serves. Owned.
  CCNode* fpsLabel_;
  CCNode* spfLabel_;
  CCNode* drawsLabel_;
  bool paused_;
  unsigned int totalFrames_;
  unsigned int frames_;
  float secondsPerFrame_;
  CCScene* runningScene_;  // retained
  CCScene* nextScene_;     // not retained: the scene stack holds it
  bool sendCleanupToScene_;
  CCArray* scenesStack_;     // owned
  ccTimeValue* lastUpdate_;  // owned
  int projection_;
  CCExtent winSizeInPoints_;
  CCPoint viewportOrigin_;
  float contentScaleFactor_;
  char* fpsText_;  // owned; 10 bytes
};

}  // namespace canvas

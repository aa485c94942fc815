// The screen set-up over the bridge's screen-flag decision.
#include "app/ScreenSetup.h"

#include "bridge/IOSWrapper.h"
#include "bridge/ScreenFlags.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCEGLView.h"

using namespace canvas;

void setupScreen() {
  CCDirector* director = CCDirector::sharedDirector();
  CCEGLView* glView = CCEGLView::sharedOpenGLView();
  // Attaches the shared view only when the director holds another one, so running after launch's
  // setOpenGLView leaves it as it is.
  if (director->getOpenGLView() != glView) director->setOpenGLView(glView);
  const CCExtent frame = glView->getFrameSize();

  const ScreenSetup setup = setupScreenFlags(frame.width, frame.height);
  // The view and the director take the same hdFactor.
  glView->setContentScaleFactor(setup.hdFactor);
  // Tablets take their design size from tabletDesignSize; other devices take the size from
  // setupScreenFlags. Both use no border.
  if (iOSBridge::IOSWrapper::getInstance()->isIpad()) {
    setIpadDesignResolution(frame);
  } else {
    glView->setDesignResolutionSize(setup.designWidth, setup.designHeight, kResolutionNoBorder);
  }
  director->setContentScaleFactor(setup.hdFactor);
  CCFileUtils::sharedFileUtils()->addSearchPath(resourceDirectory);
}

// Sets the size on the director's current GL view.
void setIpadDesignResolution(const CCExtent& frameSize) {
  float width = 0, height = 0;
  tabletDesignSize(frameSize.width, frameSize.height, &width, &height);
  CCDirector::sharedDirector()->getOpenGLView()->setDesignResolutionSize(width, height, kResolutionNoBorder);
}

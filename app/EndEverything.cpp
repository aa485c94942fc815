// Ending everything a run of the game leaves in the process.
#include "app/EndEverything.h"

#include "audio/runtime/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/actions/CCActionManager.h"
#include "engine/director/CCDirector.h"
#include "engine/nodes/CCScene.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/platform/linux/EAGLView.h"
#include "extensions/network/CCHttpClient.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/UserDefaults.h"
#include "host/ui/Application.h"
#include "promo/QFSingleton.h"

void endEverything() {
  // A response left for later would reach the next run's frames; the kit's items it holds are
  // released while the director they unschedule from still runs.
  canvas::extension::CCHttpClient::dropOutstandingRequests();
  {
    qf::SharedInstancesEnd kitEnd;

    // Popping the last scene asks the director to end; its next loop purges the engine's caches,
    // ends the GL view and releases the director with its display link. A scene below the running
    // one (the ear close-up over the treatment) leaves the stack without a clean-up of its own, so
    // every action goes first: one left would keep its nodes, and the action manager, for ever.
    canvas::CCDirector* director = canvas::CCDirector::sharedDirector();
    director->getActionManager()->removeAllActions();
    if (director->getSceneStackCount() == 0) director->pushScene(canvas::CCScene::create());
    while (director->getSceneStackCount() > 0) director->popScene();
    director->mainLoop();
    canvas::CCDirectorCaller::destroy();
  }

  // The sound device's mixer thread must be gone before the process exits.
  Chime::runtime::SimpleAudioEngine::end();

  resetScreenFlags();
  host::Application::shared()->setDelegate(host::Value());
  host::UserDefaults::resetStandard();

  canvas::EAGLView::setSurfaceKind(canvas::CCSurfaceKind::Window);
  host::DeviceProfile::setCurrent(host::DeviceProfile::phone());
  host::AppHome::setRoot("");
  host::Bundle::setMainPath("");
}

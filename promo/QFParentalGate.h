// The engine-side half of the parental gate: a transparent singleton layer that a requester
// attaches to a host layer, gives a delegate and a request id, and asks to show. Showing hands the
// overlay to the platform bridge, which presents the framework's gate screen; a pass comes back
// through the bridge callback and reaches the delegate with the request id, once per show, and
// a gate closed without a pass ends the show.
// Depends on the engine's layers and sprites and on the bridge. Main thread only.
#pragma once

#include <cstdint>

#include "bridge/IOSWrapper.h"
#include "engine/base/CCGeometry.h"
#include "engine/layers/CCLayer.h"
#include "promo/QFParentalGateDelegate.h"

namespace canvas {
class CCLayerColor;
class CCSprite;
}  // namespace canvas

class QFParentalGate : public canvas::CCLayer, public iOSBridge::Callbacks::BridgeCallback {
 public:
  // The one overlay, created on first use and kept until the end of the run (QFSingleton.h); null
  // when it cannot be made or while the run ends.
  static QFParentalGate* sharedInstance();

  QFParentalGate();
  ~QFParentalGate() override;

  // False when the layer cannot initialise; builds the (invisible) overlay, touch disabled.
  bool init() override;

  // Bridge callbacks: a passed gate reaches the delegate only when it answers a show; a gate
  // closed without a pass drops the waiting show.
  void gatePassed() override;
  void promptCancelled() override;

  virtual canvas::CCSprite* getSwipeSprite();
  virtual void setSwipeSprite(canvas::CCSprite* sprite);  // not retained

  // Moves the overlay onto layer (z 10000), centred on the window whatever the host's position.
  void attachToLayer(canvas::CCNode* layer);
  // Detaches and clears the delegate; a delegate that is also a layer then becomes the delegate
  // and the host. A delegate that is not a layer is ignored (use setDelegateOnly).
  void setDelegate(QFParentalGateDelegate* delegate);
  void setDelegateOnly(QFParentalGateDelegate* delegate);  // not retained
  // Clears the delegate (and any request waiting for a pass) and detaches the overlay.
  void removeDelegate();
  void setRequestId(int requestId);
  int getRequestId() const { return requestId; }
  QFParentalGateDelegate* getDelegate() const { return delegate; }
  // Asks the bridge for the framework's gate on behalf of the current request.
  void show();
  // True while the overlay has a parent: a host that was destroyed leaves it detached.
  bool isAttached();

  bool ccTouchBegan(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchMoved(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchEnded(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchCancelled(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  // Targeted at -40000, swallowing.
  void registerWithTouchDispatcher() override;

  // Observer of "EVENT_SWIPE_GESTURE": the gate takes no gesture of its own.
  void onSwipeGesture(canvas::CCObject* object);

 private:
  void detach();

  canvas::CCLayerColor* overlayLayer;  // a child of the backdrop
  canvas::CCExtent visibleSize;
  canvas::CCPoint visibleOrigin;
  // The last host, for the record only: it may have been destroyed since, so it is never called
  // through; getParent() says whether the overlay is attached.
  canvas::CCNode* hostLayer;
  canvas::CCLayerColor* hitArea;       // a child of swipeSprite
  canvas::CCSprite* swipeSprite;       // retained in init
  // The sprite init retained, released by the destructor (the setter does not retain, so
  // swipeSprite may be another).
  canvas::CCSprite* initSwipeSprite = nullptr;
  int32_t requestId;
  QFParentalGateDelegate* delegate;  // not retained
  // A show is waiting for its pass: only then does a pass reach the delegate, and only once.
  bool awaitingPass;
};

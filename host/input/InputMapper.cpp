// Touch ids, routing between the view layer and the GL view, text and window states.
#include "host/input/InputMapper.h"

#include <limits>

#include "host/ui/Keyboard.h"

namespace host {

int32_t InputMapper::allocateId() {
  for (;;) {
    int32_t id = nextId_;
    nextId_ = nextId_ == std::numeric_limits<int32_t>::max() ? 1 : nextId_ + 1;
    bool used = false;
    for (const auto& entry : contacts_) used = used || entry.second.id == id;
    if (!used) return id;
  }
}

void InputMapper::pointer(PointerPhase phase, int64_t device, int64_t finger, float windowX, float windowY) {
  auto key = std::make_pair(device, finger);
  auto it = contacts_.find(key);
  float x = windowX, y = windowY;
  if (!fit_.isIdentity()) {
    x = fit_.toPictureX(windowX);
    y = fit_.toPictureY(windowY);
  }
  if (phase == PointerPhase::Down) {
    if (it != contacts_.end()) return;                  // already down
    if (!fit_.isIdentity() && !fit_.inPicture(windowX, windowY)) return;  // on a bar, off the screen
    if (!multipleTouch_ && !contacts_.empty()) return;  // one finger at a time
    Contact contact{allocateId(), false, windowX, windowY};
    TouchPoint touch{contact.id, x, y};
    contact.toViewLayer = hitTest_ && hitTest_(phase, touch);
    contacts_[key] = contact;
    if (!contact.toViewLayer && touchSink_) touchSink_->touchesBegan({touch});
    return;
  }
  if (it == contacts_.end()) return;  // a finger that was never let in
  it->second.x = windowX;
  it->second.y = windowY;
  Contact contact = it->second;
  if (phase != PointerPhase::Move) contacts_.erase(it);
  TouchPoint touch{contact.id, x, y};
  if (contact.toViewLayer) {
    if (hitTest_) hitTest_(phase, touch);
    return;
  }
  if (!touchSink_) return;
  switch (phase) {
    case PointerPhase::Move:
      touchSink_->touchesMoved({touch});
      break;
    case PointerPhase::Up:
      touchSink_->touchesEnded({touch});
      break;
    case PointerPhase::Cancel:
      touchSink_->touchesCancelled({touch});
      break;
    case PointerPhase::Down:
      break;
  }
}

void InputMapper::textInput(const std::string& text) { Keyboard::shared().insertText(text); }

void InputMapper::textEditing(const std::string& text) { Keyboard::shared().setMarkedText(text); }

void InputMapper::editingKey(EditingKey key) {
  if (key == EditingKey::Return) {
    Keyboard::shared().insertReturn();
  } else {
    Keyboard::shared().deleteBackward();
  }
}

void InputMapper::windowState(WindowState state) {
  // Fingers down when the window is minimised or closed are cancelled: no touch is left half-done.
  if (state == WindowState::Minimised || state == WindowState::Quit) {
    auto down = contacts_;
    for (const auto& entry : down) {
      pointer(PointerPhase::Cancel, entry.first.first, entry.first.second, entry.second.x, entry.second.y);
    }
  }
  lifecycle_.windowState(state);
}

void InputMapper::resized(int pixelWidth, int pixelHeight) {
  if (resize_) resize_(pixelWidth, pixelHeight);
}

}  // namespace host

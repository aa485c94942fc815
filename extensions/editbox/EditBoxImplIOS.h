// The controller of an edit box's native text field: it owns the field, keeps it hidden and out
// of the view tree while the box is idle, puts it over the game (on the key window of the view
// layer, which lies over the GL view) and gives it the keyboard when editing starts, and answers
// for the field as its delegate: the length limit in UTF-16 units, the return key ending editing,
// and telling the edit-box implementation when editing ends. When the box has a script handler
// and a script engine is installed, the editing events go to it: "began", "changed", "ended"
// and then "return". Main thread.
#pragma once

#include <functional>
#include <memory>

#include "extensions/editbox/CustomUITextField.h"

namespace canvas {
namespace extension {

class CCEditBoxImpl;

class EditBoxImplIOS : public host::TextFieldDelegate {
 public:
  EditBoxImplIOS() = default;
  ~EditBoxImplIOS() override;
  EditBoxImplIOS(const EditBoxImplIOS&) = delete;
  EditBoxImplIOS& operator=(const EditBoxImplIOS&) = delete;

  // Makes the hidden native field with that frame (points of the view layer) for editBox (not
  // retained): white text, the system font at two thirds of the height, clear background.
  // False (with a log line) when the frame cannot hold a field.
  bool initWithFrame(const host::Rect& frame, CCEditBoxImpl* editBox);

  const std::shared_ptr<CustomUITextField>& textField() const { return textField_; }
  CCEditBoxImpl* editBox() const { return editBox_; }
  bool isEditState() const { return editState_; }

  // What the owning implementation runs once editing has ended (its own end-of-editing step).
  void setEndEditingHandler(std::function<void()> handler) { onEndEditing_ = std::move(handler); }

  // The field's frame origin (top-left, view-layer points); the size is kept.
  void setPosition(const host::Point& point);
  // The field's frame size; the origin is kept.
  void setContentSize(const host::Size& size);
  void visit() {}

  // Puts the field on the key window and gives it the keyboard; logs when there is no window.
  void openKeyboard();
  // Takes the keyboard away and the field out of the view tree.
  void closeKeyboard();

  // Asks the GL view to slide by distance (points; negative slides back) over duration seconds.
  void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
  // Has the GL view measure its slide again for this box (another box took the keyboard).
  void animationSelector();

  // The field's text changed (its editing-changed event).
  void textChanged();

  // The field's delegate.
  bool textFieldShouldReturn(host::TextField& field) override;
  bool textFieldShouldBeginEditing(host::TextField& field) override;
  bool textFieldShouldEndEditing(host::TextField& field) override;
  bool shouldChangeCharacters(host::TextField& field, std::size_t location, std::size_t length,
                              const std::string& replacement) override;

 private:
  // Reports an editing event to the box's script handler, when there is one and an engine.
  void reportScriptEvent(const char* name);

  std::shared_ptr<CustomUITextField> textField_;
  CCEditBoxImpl* editBox_ = nullptr;  // not retained: it owns this controller
  bool editState_ = false;
  std::function<void()> onEndEditing_;
  // Tells a task posted for the next run-loop turn whether this controller still exists.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace extension
}  // namespace canvas

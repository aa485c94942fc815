// The contract between an edit box and the platform that gives it a native text field: the box
// forwards its geometry, visibility, life-cycle and keyboard events here, and reads the text back.
// Depends on the engine's geometry and colour records only.
#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"

namespace canvas {
namespace extension {

class CCEditBox;
class CCEditBoxDelegate;

class CCEditBoxImpl {
 public:
  // pEditBox: the box that owns this implementation (not retained).
  explicit CCEditBoxImpl(CCEditBox* pEditBox) : editBox_(pEditBox) {}
  virtual ~CCEditBoxImpl() = default;
  CCEditBoxImpl(const CCEditBoxImpl&) = delete;
  CCEditBoxImpl& operator=(const CCEditBoxImpl&) = delete;

  // Builds the native field for a box of that size (points); false when it cannot be made.
  virtual bool initWithSize(const CCExtent& size) = 0;
  virtual void setFont(const char* pFontName, int fontSize) = 0;
  virtual void setFontColor(const ccColor3B& color) = 0;
  virtual void setPlaceholderFont(const char* pFontName, int fontSize) = 0;
  virtual void setPlaceholderFontColor(const ccColor3B& color) = 0;
  virtual void setInputMode(int inputMode) = 0;
  virtual void setInputFlag(int inputFlag) = 0;
  // Negative: no limit.
  virtual void setMaxLength(int maxLength) = 0;
  virtual int getMaxLength() = 0;
  virtual void setReturnType(int returnType) = 0;
  virtual bool isEditing() = 0;
  virtual void setText(const char* pText) = 0;
  // Null when there is no text to give.
  virtual const char* getText() = 0;
  virtual void setPlaceHolder(const char* pText) = 0;
  // distance in points; negative moves the view back.
  virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
  virtual void openKeyboard() = 0;
  virtual void closeKeyboard() = 0;
  virtual void setPosition(const CCPoint& pos) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void setContentSize(const CCExtent& size) = 0;
  virtual void setAnchorPoint(const CCPoint& anchorPoint) = 0;
  virtual void visit() = 0;
  virtual void onEnter() = 0;

  CCEditBoxDelegate* getDelegate() { return delegate_; }
  CCEditBox* getCCEditBox() { return editBox_; }

 protected:
  CCEditBoxDelegate* delegate_ = nullptr;  // not retained; nothing sets it
  CCEditBox* editBox_;                     // not retained: the box owns this object
};

}  // namespace extension
}  // namespace canvas

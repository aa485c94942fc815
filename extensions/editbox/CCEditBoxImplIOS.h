// The edit-box implementation on the view layer's text field. While the box is idle the native
// field is hidden and two labels inside the box show the text (bullets for a secure field,
// clipped at the box width minus 10) or the placeholder; while editing the labels hide and the
// native field lies over the box with the keyboard. Design points become native points through
// the GL view's scales, viewport and real content scale. Main thread.
#pragma once

#include <memory>
#include <string>

#include "extensions/editbox/CCEditBoxImpl.h"
#include "extensions/editbox/EditBoxImplIOS.h"
#include "extensions/editbox/EditBoxScreenMetrics.h"

namespace canvas {

class CCLabelTTF;

namespace extension {

class CCEditBoxImplIOS : public CCEditBoxImpl {
 public:
  explicit CCEditBoxImplIOS(CCEditBox* pEditText);
  ~CCEditBoxImplIOS() override;

  bool initWithSize(const CCExtent& size) override;
  void setFont(const char* pFontName, int fontSize) override;
  void setFontColor(const ccColor3B& color) override;
  void setPlaceholderFont(const char* pFontName, int fontSize) override;
  void setPlaceholderFontColor(const ccColor3B& color) override;
  void setInputMode(int inputMode) override;
  void setInputFlag(int inputFlag) override;
  void setMaxLength(int maxLength) override;
  int getMaxLength() override;
  void setReturnType(int returnType) override;
  bool isEditing() override;
  void setText(const char* pText) override;
  const char* getText() override;
  void setPlaceHolder(const char* pText) override;
  void doAnimationWhenKeyboardMove(float duration, float distance) override;
  void openKeyboard() override;
  void closeKeyboard() override;
  void setPosition(const CCPoint& pos) override;
  void setVisible(bool visible) override;
  void setContentSize(const CCExtent& size) override;
  void setAnchorPoint(const CCPoint& anchorPoint) override;
  void visit() override;
  void onEnter() override;
  // Editing has ended: the field hides and the labels show the text or the placeholder.
  virtual void onEndEditing();

  // The idle labels (null before set-up) and the native-field controller.
  CCLabelTTF* label() const { return label_; }
  CCLabelTTF* placeholderLabel() const { return labelPlaceHolder_; }
  EditBoxImplIOS* systemControl() const { return systemControl_.get(); }

 private:
  // The GL view's numbers now.
  static EditBoxScreenMetrics screenMetrics();
  void initInactiveLabels(const CCExtent& size);
  void placeInactiveLabels();
  void setInactiveText(const char* pText);
  void adjustTextFieldPosition();

  CCLabelTTF* label_ = nullptr;             // child of the box
  CCLabelTTF* labelPlaceHolder_ = nullptr;  // child of the box
  CCExtent contentSize_;
  CCPoint position_;
  CCPoint anchorPoint_ = CCPoint(0.5f, 0.5f);
  std::unique_ptr<EditBoxImplIOS> systemControl_;
  int maxTextLength_ = -1;
  std::string text_;  // what getText last gave
};

}  // namespace extension
}  // namespace canvas

// How an edit box's input mode, input flag and return type map onto its native field's keyboard
// traits. Values outside the tables give the defaults (the flag: no change).
#pragma once

#include "host/ui/TextField.h"

namespace canvas {
namespace extension {

class EditBoxTraits {
 public:
  static host::KeyboardType keyboardTypeForInputMode(int inputMode);
  static host::ReturnKeyType returnKeyTypeForReturnType(int returnType);
  // 0 secure entry, 1 no autocorrection, 2 to 4 autocapitalisation of words, sentences, all.
  static void applyInputFlag(host::TextField& field, int inputFlag);
};

}  // namespace extension
}  // namespace canvas

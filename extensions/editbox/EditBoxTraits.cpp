// Edit-box keyboard traits: the three value tables.
#include "extensions/editbox/EditBoxTraits.h"

namespace canvas {
namespace extension {

// Input mode 0 and every value outside 1 to 5, negatives included, fall to the default keyboard;
// the caller applies the result to the field.
host::KeyboardType EditBoxTraits::keyboardTypeForInputMode(int inputMode) {
  switch (inputMode) {
    case 1: return host::KeyboardType::EmailAddress;
    case 2: return host::KeyboardType::NumbersAndPunctuation;
    case 3: return host::KeyboardType::PhonePad;
    case 4: return host::KeyboardType::URL;
    case 5: return host::KeyboardType::DecimalPad;
    default: return host::KeyboardType::Default;
  }
}

// Return type 0 and any value outside 1 to 4 give the default return key, the same one the field
// controller sets when it makes the field.
host::ReturnKeyType EditBoxTraits::returnKeyTypeForReturnType(int returnType) {
  switch (returnType) {
    case 1: return host::ReturnKeyType::Done;
    case 2: return host::ReturnKeyType::Send;
    case 3: return host::ReturnKeyType::Search;
    case 4: return host::ReturnKeyType::Go;
    default: return host::ReturnKeyType::Default;
  }
}

// Sets at most one trait per call and never clears one: nothing here turns secure entry off again,
// so flags applied in turn add up, and an unknown flag leaves the field unchanged.
void EditBoxTraits::applyInputFlag(host::TextField& field, int inputFlag) {
  switch (inputFlag) {
    case 0: field.setSecureTextEntry(true); break;
    case 1: field.setAutocorrectionType(host::AutocorrectionType::No); break;
    case 2: field.setAutocapitalizationType(host::AutocapitalizationType::Words); break;
    case 3: field.setAutocapitalizationType(host::AutocapitalizationType::Sentences); break;
    case 4: field.setAutocapitalizationType(host::AutocapitalizationType::AllCharacters); break;
    default: break;
  }
}

}  // namespace extension
}  // namespace canvas

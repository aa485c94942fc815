// The "ParentalGate" storyboard: scene "QFParentalGateVC", a gate dialog presented over full
// screen. Its card ("gateCard") holds the title (the upgradeLabel outlet), the four digit fields
// ("numberOne" to "numberFour"), the keys "key0" to "key9" whose tags are their digits, the delete
// key "keyDelete" (tag -99) and the dismiss button "dismissButton". It shows no consent buttons.
#pragma once

#include <memory>

namespace host {
class View;
}
class ParentalGateViewController;

namespace ParentalGateLayout {

// Builds the screen's view and connects the outlets and actions of gate.
std::shared_ptr<host::View> build(ParentalGateViewController& gate);

}  // namespace ParentalGateLayout

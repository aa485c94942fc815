// Building blocks of the framework's screen layouts: the screen's size, labels, buttons wired to
// send a selector to their screen through the message runtime, and the dialog card that the
// prompts share. Main thread.
#pragma once

#include <memory>
#include <string>

#include "host/ui/Geometry.h"
#include "host/ui/Label.h"

namespace host {
class Button;
class Object;
class View;
}  // namespace host

namespace FrameworkLayout {

// The key window's bounds, or 320 x 480 points without a key window.
host::Rect screenBounds();

std::shared_ptr<host::Label> label(const host::Rect& frame, const std::string& text, float size,
                                   const host::Color& color,
                                   host::TextAlignment alignment = host::TextAlignment::Center,
                                   int lines = 1);

// A button with a title on a coloured ground.
std::shared_ptr<host::Button> button(const host::Rect& frame, const std::string& title,
                                     const host::Color& ground, const host::Color& titleColor,
                                     const std::string& identifier);

// On touch-up inside the button sends selector to target (not retained) through the runtime;
// a selector ending in ':' gets the button as its argument.
void connect(host::Button& button, const std::shared_ptr<host::Object>& target, const std::string& selector);

// The screen of a prompt: a clear full-screen view holding a card of cardSize at its centre.
struct Dialog {
  std::shared_ptr<host::View> screen;
  std::shared_ptr<host::View> card;
};
Dialog dialog(host::Size cardSize, const std::string& cardIdentifier);

// The prompts' buttons on a 300-point card: "acceptButton" (titled acceptTitle) at y, and below
// it "privacyButton" and "termsButton", sending the selectors of the same names to target.
void addAcceptAndPageButtons(host::View& card, float y, const std::string& acceptTitle,
                             const std::shared_ptr<host::Object>& target);

// Colours shared by the screens.
host::Color cardColor();
host::Color accentColor();
host::Color keyColor();

}  // namespace FrameworkLayout

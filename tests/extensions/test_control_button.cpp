// Control button: size from the title and the margins, per-state titles, colours and backgrounds,
// the touch phases and the events they send, the zoom while pressed (ticked on the manual clock),
// and a button disabled in the middle of a press.
#include <gtest/gtest.h>

#include <cstring>

#include "Scale9Fixture.h"
#include "engine/label_nodes/CCLabelTTF.h"

using namespace canvas;
using namespace canvas::extension;
using controltest::Recorder;

namespace {

// A label of fixed metrics: 10 x 10 points per character.
class BlockLabel : public CCNodeRGBA, public CCLabelProtocol {
 public:
  static BlockLabel* create(const char* text) {
    BlockLabel* label = new BlockLabel();
    label->init();
    label->setString(text);
    label->autorelease();
    return label;
  }
  void setString(const char* text) override {
    text_ = text ? text : "";
    setContentSize(CCExtent(10.0f * text_.size(), 10));
  }
  const char* getString() override { return text_.c_str(); }

 private:
  std::string text_;
};

// Records every event the button sends, in order.
class EventLog : public CCObject {
 public:
  void event(CCObject*, CCControlEvent e) { events.push_back(e); }
  std::vector<CCControlEvent> events;
};

const CCControlEvent kAllEvents = 0x1FF;

struct ButtonTest : controltest::Scale9Test {
  // A "Play" button (40 x 10 title) centred at (64, 32) on the running scene, logging every event.
  CCControlButton* runButton(CCScale9Sprite* background = nullptr) {
    button = new CCControlButton();
    button->autorelease();
    EXPECT_TRUE(button->initWithLabelAndBackgroundSprite(
        BlockLabel::create("Play"), background ? background : CCScale9Sprite::create(ninePath.c_str())));
    button->setPosition(CCPoint(64, 32));
    button->addTargetWithActionForControlEvents(&log, cccontrol_selector(EventLog::event), kAllEvents);
    holder = CCNode::create();
    holder->addChild(button);
    show(holder);
    return button;
  }
  std::string labelText() { return dynamic_cast<CCLabelProtocol*>(button->getTitleLabel())->getString(); }

  CCControlButton* button = nullptr;
  CCNode* holder = nullptr;
  EventLog log;
};

}  // namespace

TEST_F(ButtonTest, SizeFromTheTitleAndTheMargins) {
  runButton();
  // Fitting: the background is the title plus 8 points left and right and 2 above and below.
  EXPECT_TRUE(button->getContentSize().equals(CCExtent(56, 14)));
  EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(CCExtent(56, 14)));
  EXPECT_EQ(button->getHorizontalMargin(), 8);
  EXPECT_EQ(button->getVerticalMargin(), 2);
  EXPECT_TRUE(button->getTitleLabel()->getPosition().equals(CCPoint(28, 7)));
  EXPECT_TRUE(button->getTitleLabel()->isVisible());
  EXPECT_TRUE(button->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
  EXPECT_FALSE(button->isIgnoreAnchorPointForPosition());
  EXPECT_TRUE(button->isTouchEnabled());
  EXPECT_TRUE(button->getZoomOnTouchDown());
  EXPECT_TRUE(button->isOpacityModifyRGB());
  EXPECT_STREQ(button->getCurrentTitle()->cString(), "Play");

  struct Case {
    const char* name;
    int marginH, marginV;
    CCExtent preferred;
    CCExtent expected;
  } cases[] = {
      {"wider margins", 20, 5, CCExtent(0, 0), CCExtent(80, 20)},
      {"preferred size", 8, 2, CCExtent(100, 30), CCExtent(100, 30)},
      {"preferred height only", 8, 2, CCExtent(0, 30), CCExtent(40, 30)},
      {"preferred width only", 8, 2, CCExtent(100, 0), CCExtent(100, 10)},
      {"back to fitting", 8, 2, CCExtent(0, 0), CCExtent(56, 14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button->setMargins(c.marginH, c.marginV);
    button->setPreferredSize(c.preferred);
    EXPECT_TRUE(button->getContentSize().equals(c.expected))
        << button->getContentSize().width << " x " << button->getContentSize().height;
  }
  // A longer title grows the button.
  button->setTitleForState(CCString::create("Playing"), CCControlStateNormal);
  EXPECT_TRUE(button->getContentSize().equals(CCExtent(86, 14)));
  EXPECT_EQ(labelText(), "Playing");
}

TEST_F(ButtonTest, TouchPhasesSendTheirEvents) {
  // The button covers (36, 25)-(92, 39).
  struct Step {
    char phase;  // b began, m moved, e ended, c cancelled
    float x, y;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<CCControlEvent> events;
  };
  const Case cases[] = {
      {"tap", {{'b', 64, 32}, {'e', 64, 32}}, {CCControlEventTouchDown, CCControlEventTouchUpInside}},
      {"tap on the edge",
       {{'b', 36, 25}, {'e', 92, 39}},
       {CCControlEventTouchDown, CCControlEventTouchUpInside}},
      {"drag inside",
       {{'b', 64, 32}, {'m', 70, 30}, {'e', 70, 30}},
       {CCControlEventTouchDown, CCControlEventTouchDragInside, CCControlEventTouchUpInside}},
      {"out, about and back",
       {{'b', 64, 32}, {'m', 64, 50}, {'m', 10, 50}, {'m', 64, 32}, {'m', 100, 32}, {'e', 100, 32}},
       {CCControlEventTouchDown, CCControlEventTouchDragExit, CCControlEventTouchDragOutside,
        CCControlEventTouchDragEnter, CCControlEventTouchDragExit, CCControlEventTouchUpOutside}},
      {"cancel", {{'b', 64, 32}, {'c', 64, 32}}, {CCControlEventTouchDown, CCControlEventTouchCancel}},
      {"miss", {{'b', 20, 20}, {'m', 64, 32}, {'e', 64, 32}}, {}},
  };
  runButton();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.events.clear();
    for (const Step& s : c.steps) {
      switch (s.phase) {
        case 'b':
          began(s.x, s.y);
          break;
        case 'm':
          moved(s.x, s.y);
          break;
        case 'e':
          ended(s.x, s.y);
          break;
        case 'c':
          cancelled(s.x, s.y);
          break;
      }
      if (s.phase == 'b' && !c.events.empty()) {
        EXPECT_TRUE(button->isPushed());
        EXPECT_EQ(button->getState(), CCControlStateHighlighted);
      }
    }
    EXPECT_EQ(log.events, c.events);
    EXPECT_FALSE(button->isPushed());
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getState(), CCControlStateNormal);
  }
}

TEST_F(ButtonTest, DisabledHiddenAndSelectedButtons) {
  runButton();
  struct Case {
    const char* name;
    std::function<void()> setUp, tearDown;
  } cases[] = {
      {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
      {"hidden", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
      {"hidden ancestor", [&] { holder->setVisible(false); }, [&] { holder->setVisible(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.events.clear();
    c.setUp();
    began(64, 32);
    ended(64, 32);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(button->isHighlighted());
    c.tearDown();
  }
  // Selected: the press starts, but a move un-highlights and drags send nothing.
  log.events.clear();
  button->setSelected(true);
  began(64, 32);
  EXPECT_TRUE(button->isHighlighted());
  moved(64, 33);
  EXPECT_FALSE(button->isHighlighted());
  moved(64, 34);
  ended(64, 34);
  EXPECT_EQ(log.events, (std::vector<CCControlEvent>{CCControlEventTouchDown, CCControlEventTouchUpInside}));
}

TEST_F(ButtonTest, DisabledDuringAPressSendsNothingMore) {
  runButton();
  began(64, 32);
  button->setEnabled(false);
  EXPECT_EQ(button->getState(), CCControlStateDisabled);
  EXPECT_TRUE(button->isHighlighted());
  moved(64, 33);
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(button->getState(), CCControlStateNormal);  // the press ends in the normal state
  ended(64, 33);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(button->isPushed());
  EXPECT_EQ(log.events, std::vector<CCControlEvent>{CCControlEventTouchDown});
  // Likewise for a release or a cancel straight after disabling.
  for (bool cancel : {false, true}) {
    button->setEnabled(true);
    log.events.clear();
    began(64, 32);
    button->setEnabled(false);
    if (cancel) {
      cancelled(64, 32);
    } else {
      ended(64, 32);
    }
    EXPECT_EQ(log.events, std::vector<CCControlEvent>{CCControlEventTouchDown});
  }
}

TEST_F(ButtonTest, ZoomsWhilePressedOnTheClock) {
  runButton();
  refresh();
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  // An action's first step comes a frame after it starts and moves nothing; the second moves it.
  began(64, 32);
  refresh(2);
  EXPECT_GT(button->getScale(), 1.0f);
  EXPECT_LT(button->getScale(), 1.1f);
  refresh(3);
  EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
  ended(64, 32);
  refresh(4);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  // A quick press and release eases back from wherever the grow had reached.
  began(64, 32);
  refresh(2);
  float reached = button->getScale();
  EXPECT_GT(reached, 1.0f);
  ended(64, 32);
  refresh(2);
  EXPECT_LT(button->getScale(), reached);
  refresh(3);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  // Highlighted but disabled or selected: the zoom target is 1.0.
  button->setEnabled(false);
  button->setHighlighted(true);
  refresh(4);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  button->setEnabled(true);
  button->setSelected(true);
  button->setHighlighted(true);
  refresh(4);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  // Zoom off: no action.
  button->setSelected(false);
  button->setHighlighted(false);
  button->setZoomOnTouchDown(false);
  began(64, 32);
  refresh(4);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  ended(64, 32);
}

TEST_F(ButtonTest, PerStateTitlesColoursLabelsAndBackgrounds) {
  runButton();
  const ccColor3B red = {255, 0, 0};
  // Not the current state: nothing changes until the state is entered.
  button->setTitleForState(CCString::create("Go"), CCControlStateHighlighted);
  button->setTitleColorForState(red, CCControlStateHighlighted);
  CCScale9Sprite* pressedBackground = CCScale9Sprite::create(ninePath.c_str());
  button->setBackgroundSpriteForState(pressedBackground, CCControlStateHighlighted);
  EXPECT_EQ(labelText(), "Play");
  EXPECT_FALSE(pressedBackground->isVisible());
  EXPECT_EQ(pressedBackground->getParent(), button);

  began(64, 32);
  EXPECT_EQ(labelText(), "Go");
  EXPECT_EQ(dynamic_cast<CCRGBAProtocol*>(button->getTitleLabel())->getColor().g, 0);
  EXPECT_EQ(button->getBackgroundSprite(), pressedBackground);
  EXPECT_TRUE(pressedBackground->isVisible());
  EXPECT_TRUE(button->getContentSize().equals(CCExtent(36, 14)));
  ended(64, 32);
  EXPECT_EQ(labelText(), "Play");
  EXPECT_EQ(dynamic_cast<CCRGBAProtocol*>(button->getTitleLabel())->getColor().g, 255);
  EXPECT_FALSE(pressedBackground->isVisible());

  // Look-ups fall back to the normal state's entries.
  EXPECT_STREQ(button->getTitleForState(CCControlStateDisabled)->cString(), "Play");
  EXPECT_EQ(button->getTitleColorForState(CCControlStateDisabled).r, 255);
  EXPECT_EQ(button->getTitleLabelForState(CCControlStateDisabled), button->getTitleLabel());
  EXPECT_EQ(button->getBackgroundSpriteForState(CCControlStateDisabled),
            button->getBackgroundSpriteForState(CCControlStateNormal));
  EXPECT_STREQ(button->getTitleTTFForState(CCControlStateNormal), "");  // not a system-font label
  EXPECT_EQ(button->getTitleTTFSizeForState(CCControlStateNormal), 0);

  // Replacing a state's label takes the old one out of the button.
  CCNode* old = button->getTitleLabelForState(CCControlStateNormal);
  old->retain();
  BlockLabel* replacement = BlockLabel::create("Stop");
  button->setTitleLabelForState(replacement, CCControlStateNormal);
  EXPECT_EQ(old->getParent(), nullptr);
  old->release();
  EXPECT_EQ(button->getTitleLabel(), replacement);
  EXPECT_EQ(labelText(), "Play");  // the state's title is put on the new label

  // Setting a state's own label or background again keeps it.
  BlockLabel* pressedLabel = BlockLabel::create("Hold");
  button->setTitleLabelForState(pressedLabel, CCControlStateHighlighted);
  director()->mainLoop();  // drains the autorelease pool: the button holds the only references
  button->setTitleLabelForState(pressedLabel, CCControlStateHighlighted);
  button->setBackgroundSpriteForState(pressedBackground, CCControlStateHighlighted);
  EXPECT_EQ(button->getTitleLabelForState(CCControlStateHighlighted), pressedLabel);
  EXPECT_EQ(pressedLabel->getParent(), button);
  EXPECT_EQ(pressedBackground->getParent(), button);

  // Colour and opacity go to every background.
  button->setOpacity(90);
  button->setColor(ccColor3B{1, 2, 3});
  EXPECT_EQ(pressedBackground->getOpacity(), 90);
  EXPECT_EQ(button->getBackgroundSpriteForState(CCControlStateNormal)->getColor().b, 3);
  EXPECT_EQ(button->getOpacity(), 90);
}

TEST_F(ButtonTest, PreferredSizeReachesEveryBackground) {
  runButton();
  CCScale9Sprite* pressedBackground = CCScale9Sprite::create(ninePath.c_str());
  button->setBackgroundSpriteForState(pressedBackground, CCControlStateHighlighted);
  button->setPreferredSize(CCExtent(70, 20));
  EXPECT_TRUE(pressedBackground->getPreferredSize().equals(CCExtent(70, 20)));
  // A background added later takes the preferred size too.
  CCScale9Sprite* disabledBackground = CCScale9Sprite::create(ninePath.c_str());
  button->setBackgroundSpriteForState(disabledBackground, CCControlStateDisabled);
  EXPECT_TRUE(disabledBackground->getPreferredSize().equals(CCExtent(70, 20)));
}

TEST_F(ButtonTest, DrawsTheStretchedBackground) {
  runButton();
  director()->mainLoop();
  // The background covers (36, 25)-(92, 39): corners 10 points, the centre stretched.
  EXPECT_TRUE(controltest::rgbNear(*surface, 38, 27, controltest::cellColour(2, 0)));
  EXPECT_TRUE(controltest::rgbNear(*surface, 90, 37, controltest::cellColour(0, 2)));
  EXPECT_TRUE(controltest::rgbNear(*surface, 30, 32, {0, 0, 0}));
}

TEST_F(ButtonTest, SystemFontTitles) {
  CCControlButton* plain = new CCControlButton();
  ASSERT_TRUE(plain->init());
  EXPECT_STREQ(plain->getTitleTTFForState(CCControlStateNormal), "Helvetica");
  EXPECT_EQ(plain->getTitleTTFSizeForState(CCControlStateNormal), 12);
  plain->release();

  button = new CCControlButton();
  button->autorelease();
  ASSERT_TRUE(button->initWithTitleAndFontNameAndFontSize("Play", "Helvetica", 20));
  CCExtent title = button->getTitleLabel()->getContentSize();
  ASSERT_GT(title.width, 0);
  EXPECT_TRUE(button->getContentSize().equals(CCExtent(title.width + 16, title.height + 4)));

  // A new system-font label for the highlighted state carries that state's title.
  button->setTitleForState(CCString::create("Go"), CCControlStateHighlighted);
  button->setTitleTTFForState("Arial", CCControlStateHighlighted);
  button->setTitleTTFSizeForState(30, CCControlStateHighlighted);
  EXPECT_STREQ(button->getTitleTTFForState(CCControlStateHighlighted), "Arial");
  EXPECT_EQ(button->getTitleTTFSizeForState(CCControlStateHighlighted), 30);
  CCLabelTTF* pressed = dynamic_cast<CCLabelTTF*>(button->getTitleLabelForState(CCControlStateHighlighted));
  ASSERT_NE(pressed, nullptr);
  EXPECT_STREQ(pressed->getString(), "Go");
  EXPECT_STREQ(button->getTitleTTFForState(CCControlStateNormal), "Helvetica");
}

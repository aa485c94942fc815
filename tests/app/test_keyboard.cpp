// The one keyboard in the running application: a tap on an edit box brings it up once (one
// will-show, one did-show), the window's typed text reaches the box's field, and return ends
// the editing with the text in the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "extensions/canvas-extensions.h"
#include "host/foundation/NotificationCenter.h"
#include "host/ui/Keyboard.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

struct KeyboardAppTest : apptest::AppTest {
  KeyboardAppTest() {
    setFirstSceneFactory([this] {
      CCScene* scene = CCScene::create();
      box = CCEditBox::create(CCExtent(200, 40), CCScale9Sprite::create("pc_intro_shop.png"));
      CCDirector* d = CCDirector::sharedDirector();
      box->setPosition(CCPoint(d->getVisibleOrigin().x + d->getVisibleSize().width / 2,
                               d->getVisibleOrigin().y + d->getVisibleSize().height / 2));
      scene->addChild(box);
      return scene;
    });
    for (const char* name : {host::kKeyboardWillShowNotification, host::kKeyboardDidShowNotification,
                             host::kKeyboardWillHideNotification, host::kKeyboardDidHideNotification}) {
      host::NotificationCenter::defaultCenter().addObserver(this, name,
                                                            [this](const host::Notification& n) { posted.push_back(n.name); });
    }
  }
  ~KeyboardAppTest() override { host::NotificationCenter::defaultCenter().removeObserver(this); }
  int count(const char* name) const {
    int n = 0;
    for (const std::string& p : posted) n += p == name;
    return n;
  }
  CCEditBox* box = nullptr;  // owned by the scene
  std::vector<std::string> posted;
};

TEST_F(KeyboardAppTest, TypedTextReachesAnEditBoxThroughTheOneKeyboard) {
  // The box is in the middle of the 320x568-point screen.
  ASSERT_TRUE(launch(CommandLine(), "0.1 down 160 284\n0.15 up 160 284\n0.6 text Rex\n0.7 text \xC3\xA9\n"
                                    "0.8 key backspace\n0.9 text y\n1.0 key return\n"));
  ASSERT_NE(box, nullptr);
  frames(30);  // half a second: the keyboard is up
  EXPECT_TRUE(host::Keyboard::shared().isShown());
  EXPECT_EQ(count(host::kKeyboardWillShowNotification), 1);
  EXPECT_EQ(count(host::kKeyboardDidShowNotification), 1);

  frames(60);
  EXPECT_FALSE(host::Keyboard::shared().isShown());
  EXPECT_EQ(std::string(box->getText()), "Rexy");
  EXPECT_EQ(count(host::kKeyboardWillShowNotification), 1);
  EXPECT_EQ(count(host::kKeyboardDidShowNotification), 1);
  EXPECT_EQ(count(host::kKeyboardWillHideNotification), 1);
  EXPECT_EQ(count(host::kKeyboardDidHideNotification), 1);
}

}  // namespace

// A small skeleton and atlas shared by the runtime tests: root -> body -> head, three slots
// (the middle one additive), a default skin and one animation "walk" of one second.
#pragma once

#include <string>

namespace rigtest {

// One page with the regions body (40 x 30 at 0,0) and head (20 x 10 at 40,0), matching the
// attachment sizes in the skeleton's skin.
inline const char* const kFixtureAtlas =
    "fixture.png\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "body\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 40, 30\n"
    "  orig: 40, 30\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "head\n"
    "  rotate: false\n"
    "  xy: 40, 0\n"
    "  size: 20, 10\n"
    "  orig: 20, 10\n"
    "  offset: 0, 0\n"
    "  index: -1\n";

// "glow" and "blink" name the existing regions "body" and "head" instead of their own. The second
// "step" key overrides the event's int and string. The draw order key moves "back" by 2 at time
// 0.5. "sit" lasts two seconds with body lowered by 10.
inline const char* const kFixtureSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 10, "length": 5},
    {"name": "head", "parent": "body", "x": 20, "rotation": 90}
  ],
  "slots": [
    {"name": "back", "bone": "body", "attachment": "body"},
    {"name": "glow", "bone": "body", "attachment": "glow", "additive": true, "color": "ffffff80"},
    {"name": "face", "bone": "head", "attachment": "head"}
  ],
  "skins": {
    "default": {
      "back": {"body": {"width": 40, "height": 30}},
      "glow": {"glow": {"name": "body", "x": 5, "width": 40, "height": 30}},
      "face": {"head": {"width": 20, "height": 10}, "blink": {"name": "head", "width": 10, "height": 10}}
    }
  },
  "events": {"step": {"int": 1, "float": 0.5, "string": "paw"}},
  "animations": {
    "walk": {
      "bones": {
        "body": {
          "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
          "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": 0}]
        },
        "head": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 2}]}
      },
      "slots": {
        "face": {
          "attachment": [{"time": 0.5, "name": "blink"}],
          "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff000000"}]
        }
      },
      "events": [{"time": 0.2, "name": "step"}, {"time": 0.7, "name": "step", "int": 2, "string": "claw"}],
      "drawOrder": [{"time": 0.5, "offsets": [{"slot": "back", "offset": 2}]}]
    },
    "sit": {
      "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": -10}, {"time": 2, "x": 0, "y": -10}]}}
    }
  }
})";

}  // namespace rigtest

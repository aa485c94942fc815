// The dog's skeleton in its two poses, front-facing. Units: the treatment scene draws the lying dog
// at scale 0.5 and the selection scene the sitting one at 0.25; the origin is between the front paws.
//
// The eyes hang under a bone turned a quarter turn, because the game moves the pupils by writing
// their local x from the finger's vertical offset. The eye whites leave the pupils 10 units of
// room on every side.
#include "assetgen/DogSkeleton.h"

#include <algorithm>
#include <vector>

namespace assetgen {
namespace {

using Json = nlohmann::ordered_json;

Json bone(const std::string& name, const char* parent, double x, double y, double rotation, double length) {
  Json b;
  b["name"] = name;
  if (parent) b["parent"] = parent;
  b["length"] = length;
  b["x"] = x;
  b["y"] = y;
  b["rotation"] = rotation;
  return b;
}

Json slot(const std::string& name, const std::string& boneName, const char* attachment) {
  Json s;
  s["name"] = name;
  s["bone"] = boneName;
  s["color"] = "ffffffff";
  if (attachment) s["attachment"] = attachment;
  return s;
}

Json region(const std::string& name, double x, double y, double rotation, double w, double h) {
  Json a;
  a["name"] = name;
  a["type"] = "region";
  a["x"] = x;
  a["y"] = y;
  a["rotation"] = rotation;
  a["scaleX"] = 1;
  a["scaleY"] = 1;
  a["width"] = w;
  a["height"] = h;
  return a;
}

Json key(double time) { return Json{{"time", time}}; }
Json rotateKey(double time, double angle) { return Json{{"time", time}, {"angle", angle}}; }
Json moveKey(double time, double x, double y) { return Json{{"time", time}, {"x", x}, {"y", y}}; }
Json attachmentKey(double time, const char* name) {
  Json k = key(time);
  k["name"] = name ? Json(name) : Json(nullptr);
  return k;
}

// Eyes shut and open again `times` times, starting at `from`. The eye bones are turned a quarter
// turn, so the screen's vertical is their local x.
void blink(Json& bones, double from, int times) {
  Json scale = Json::array();
  scale.push_back(moveKey(0, 1, 1));
  double t = from;
  for (int i = 0; i < times; ++i) {
    scale.push_back(moveKey(t, 1, 1));
    scale.push_back(moveKey(t + 0.06, 0.1, 1));
    scale.push_back(moveKey(t + 0.12, 1, 1));
    t += 0.3;
  }
  bones["Left eye"]["scale"] = scale;
  bones["Right eye"]["scale"] = scale;
}

void mouthOpen(Json& slots, const std::vector<std::pair<double, double>>& spans) {
  Json keys = Json::array();
  keys.push_back(attachmentKey(0, "mouth"));
  for (auto [open, close] : spans) {
    keys.push_back(attachmentKey(open, "mouth open"));
    keys.push_back(attachmentKey(close, "mouth"));
  }
  slots["mouth"]["attachment"] = keys;
}

Json animations(double s) {
  Json all;
  {
    Json a, bones;
    blink(bones, 0.3, 1);
    a["bones"] = bones;
    all["Blinking"] = a;
  }
  {
    Json a, bones;
    blink(bones, 0.2, 2);
    a["bones"] = bones;
    all["Blinking_twice"] = a;
  }
  for (int barks : {1, 2}) {
    Json a, bones, slots;
    Json head = Json::array({rotateKey(0, 0)});
    std::vector<std::pair<double, double>> spans;
    for (int i = 0; i < barks; ++i) {
      const double t = i * 0.4;
      head.push_back(rotateKey(t + 0.1, 8));
      head.push_back(rotateKey(t + 0.3, 0));
      spans.push_back({t + 0.08, t + 0.3});
    }
    bones["head"]["rotate"] = head;
    mouthOpen(slots, spans);
    a["bones"] = bones;
    a["slots"] = slots;
    all[barks == 1 ? "Barking" : "Barking_twice"] = a;
  }
  {
    Json a, bones;
    bones["head"]["rotate"] = Json::array({rotateKey(0, 0), rotateKey(0.4, -10), rotateKey(1.0, 0)});
    bones["head"]["translate"] = Json::array({moveKey(0, 0, 0), moveKey(0.4, 0, -20 * s), moveKey(1.0, 0, 0)});
    bones["ear L"]["rotate"] = Json::array({rotateKey(0, 0), rotateKey(0.4, -15), rotateKey(1.0, 0)});
    bones["ear R"]["rotate"] = Json::array({rotateKey(0, 0), rotateKey(0.4, 15), rotateKey(1.0, 0)});
    a["bones"] = bones;
    all["Sad"] = a;
  }
  {
    // Eyes half shut and the head sinking; "sleepy idle" then breathes in place until replaced.
    Json a, bones;
    const Json lids = Json::array({moveKey(0, 1, 1), moveKey(0.6, 0.35, 1)});
    bones["Left eye"]["scale"] = lids;
    bones["Right eye"]["scale"] = lids;
    bones["head"]["translate"] = Json::array({moveKey(0, 0, 0), moveKey(0.6, 0, -15 * s)});
    a["bones"] = bones;
    all["sleepy"] = a;
  }
  {
    Json a, bones;
    const Json lids = Json::array({moveKey(0, 0.35, 1), moveKey(2.0, 0.35, 1)});
    bones["Left eye"]["scale"] = lids;
    bones["Right eye"]["scale"] = lids;
    bones["head"]["translate"] =
        Json::array({moveKey(0, 0, -15 * s), moveKey(1.0, 0, -22 * s), moveKey(2.0, 0, -15 * s)});
    a["bones"] = bones;
    all["sleepy idle"] = a;
  }
  {
    Json a, slots;
    slots["tongue"]["attachment"] = Json::array({attachmentKey(0, nullptr), attachmentKey(0.1, "tongue"),
                                                 attachmentKey(1.2, nullptr)});
    mouthOpen(slots, {{0.1, 1.2}});
    a["slots"] = slots;
    all["Tongue out"] = a;
  }
  {
    Json a, bones;
    Json wiggle = Json::array({rotateKey(0, 0)});
    for (int i = 1; i <= 6; ++i) wiggle.push_back(rotateKey(i * 0.12, i % 2 ? 6 : -6));
    wiggle.push_back(rotateKey(0.84, 0));
    bones["body"]["rotate"] = wiggle;
    bones["tail"]["rotate"] = wiggle;
    a["bones"] = bones;
    all["Tickles"] = a;
  }
  {
    Json a, bones, slots;
    bones["head"]["translate"] = Json::array({moveKey(0, 0, 0), moveKey(0.3, 0, 25 * s), moveKey(1.2, 0, 0)});
    bones["ear L"]["rotate"] = Json::array({rotateKey(0, 0), rotateKey(0.3, 20), rotateKey(1.2, 0)});
    bones["ear R"]["rotate"] = Json::array({rotateKey(0, 0), rotateKey(0.3, -20), rotateKey(1.2, 0)});
    Json wag = Json::array({rotateKey(0, 0)});
    for (int i = 1; i <= 7; ++i) wag.push_back(rotateKey(i * 0.15, i % 2 ? 25 : -25));
    wag.push_back(rotateKey(1.2, 0));
    bones["tail"]["rotate"] = wag;
    mouthOpen(slots, {{0.2, 1.0}});
    a["bones"] = bones;
    a["slots"] = slots;
    all["present reaction"] = a;
  }
  {
    Json a, bones, slots;
    bones["head"]["translate"] = Json::array({moveKey(0, 0, 0), moveKey(0.2, 0, -18 * s), moveKey(0.8, 0, 0)});
    bones["ear L"]["rotate"] = Json::array({rotateKey(0, 0), rotateKey(0.2, 30), rotateKey(0.8, 0)});
    bones["ear R"]["rotate"] = Json::array({rotateKey(0, 0), rotateKey(0.2, -30), rotateKey(0.8, 0)});
    mouthOpen(slots, {{0.15, 0.7}});
    a["bones"] = bones;
    a["slots"] = slots;
    all["Angry"] = a;
  }
  return all;
}

// What differs between the poses: region sizes, bone places and where each attachment sits on its
// bone. The slots, skins and animations are the same.
struct BoneSpec {
  const char* name;
  const char* parent;
  double x, y, rotation, length;
};

struct Place {
  double x, y, rotation;
};

struct PoseSpec {
  std::vector<DogRegion> regions;
  std::vector<BoneSpec> bones;
  Place tail, pawL, pawR, earL, earR, muzzle, tongue, mouth, mouthOpen, nose, cone;
};

// Sitting upright, origin between the front paws: about 540 units tall and 300 wide. Every length
// follows the dog's size.
PoseSpec sittingPose(const Dog& dog) {
  const double s = dog.size, ear = dog.earLength;
  PoseSpec p;
  p.regions = {
      {"body", 260 * s, 300 * s, Part::Body},     {"head", 300 * s, 260 * s, Part::Head},
      {"muzzle", 150 * s, 105 * s, Part::Muzzle}, {"ear", 90 * s, 170 * s * ear, Part::Ear},
      {"paw", 95 * s, 70 * s, Part::Paw},         {"paw bandaged", 95 * s, 70 * s, Part::PawBandaged},
      {"tail", 55 * s, 160 * s, Part::Tail}};
  p.bones = {{"root", nullptr, 0, 0, 0, 0},
             {"body", "root", 0, 170 * s, 0, 120 * s},
             {"tail", "body", 120 * s, -80 * s, 0, 80 * s},
             {"paw L", "body", -70 * s, -135 * s, 0, 30 * s},
             {"paw R", "body", 70 * s, -135 * s, 0, 30 * s},
             {"neck", "body", 0, 125 * s, 0, 60 * s},
             {"head", "neck", 0, 110 * s, 0, 100 * s},
             {"ear L", "head", -135 * s, 55 * s, 0, 80 * s},
             {"ear R", "head", 135 * s, 55 * s, 0, 80 * s},
             {"eyes", "head", 0, 25 * s, 90, 20 * s},
             {"Left eye", "eyes", 0, 55 * s, 0, 10 * s},
             {"Right eye", "eyes", 0, -55 * s, 0, 10 * s}};
  p.tail = {0, 70 * s, -20};
  p.pawL = p.pawR = {0, 0, 0};
  p.earL = {0, -70 * s * ear, -8};
  p.earR = {0, -70 * s * ear, 8};
  p.muzzle = {0, -60 * s, 0};
  p.tongue = {0, -125 * s, 0};
  p.mouth = {0, -95 * s, 0};
  p.mouthOpen = {0, -100 * s, 0};
  p.nose = {0, -40 * s, 0};
  p.cone = {0, 40 * s, 0};
  return p;
}

// Lying on the cushion with the head up, seen from the front, origin between the front paws: a
// broad body from about -60 to 520 units and 450 across at the haunches, the front legs from the
// shoulders to the paws, the head from 445 to 735 and floppy ears from its upper corners down over
// the shoulders. Every dog fills the same place, so that the treatment room's problems and hints
// land on each; the ears hang from one height and differ in length only below the places the room
// points at.
PoseSpec lyingPose(const Dog& dog) {
  const double ear = 250 * std::clamp(dog.earLength, 0.85, 1.45);
  PoseSpec p;
  p.regions = {{"body", 460, 600, Part::LyingBody}, {"head", 320, 290, Part::Head},
               {"muzzle", 165, 115, Part::Muzzle},  {"ear", 124, ear, Part::FloppyEar},
               {"paw", 130, 330, Part::Foreleg},    {"paw bandaged", 130, 330, Part::ForelegBandaged},
               {"tail", 60, 190, Part::Tail}};
  p.bones = {{"root", nullptr, 0, 0, 0, 0},       {"body", "root", 0, 230, 0, 120},
             {"tail", "body", 200, -190, 0, 80},  {"paw L", "body", -100, -215, 0, 30},
             {"paw R", "body", 100, -215, 0, 30}, {"neck", "body", 0, 215, 0, 60},
             {"head", "neck", 0, 145, 0, 100},    {"ear L", "head", -122, 100, 0, 80},
             {"ear R", "head", 122, 100, 0, 80},  {"eyes", "head", 0, 25, 90, 20},
             {"Left eye", "eyes", 0, 55, 0, 10},  {"Right eye", "eyes", 0, -55, 0, 10}};
  // The ears hang from a fixed top at the head's upper corners, whatever their length.
  p.tail = {45, 65, -40};
  p.pawL = {0, 117, 5};
  p.pawR = {0, 117, -5};
  p.earL = {-42, 40 - ear / 2, -8};
  p.earR = {42, 40 - ear / 2, 8};
  p.muzzle = {0, -64, 0};
  p.tongue = {0, -128, 0};
  p.mouth = {0, -94, 0};
  p.mouthOpen = {0, -100, 0};
  p.nose = {0, -38, 0};
  p.cone = {0, 60, 0};
  return p;
}

}  // namespace

DogSkeleton buildDogSkeleton(const Dog& dog, DogPose pose) {
  const PoseSpec p = pose == DogPose::Lying ? lyingPose(dog) : sittingPose(dog);
  // The sitting dog's face grows with the dog; the lying dog's is one size, a little larger.
  const double s = pose == DogPose::Lying ? 1.1 : dog.size;
  DogSkeleton out;
  out.regions = p.regions;
  auto addRegion = [&](const std::string& name, double w, double h, Part part) {
    out.regions.push_back({name, w, h, part});
  };
  addRegion("Left eye/White area", 64 * s, 64 * s, Part::EyeWhite);
  addRegion("Left eye/Sick white area", 64 * s, 64 * s, Part::EyeWhiteSick);
  addRegion("Right eye/White area", 64 * s, 64 * s, Part::EyeWhite);
  addRegion("Right eye/Sick white area", 64 * s, 64 * s, Part::EyeWhiteSick);
  addRegion("pupil", 26 * s, 26 * s, Part::Pupil);
  addRegion("nose", 56 * s, 40 * s, Part::Nose);
  addRegion("mouth", 80 * s, 30 * s, Part::Mouth);
  addRegion("mouth open", 80 * s, 50 * s, Part::MouthOpen);
  addRegion("tongue", 44 * s, 70 * s, Part::Tongue);
  if (pose == DogPose::Lying) {
    addRegion("collar", 220, 60, Part::CollarCurved);
    addRegion("neck cone", 440, 210, Part::NeckCone);
  } else {
    addRegion("collar", 180 * s, 40 * s, Part::Collar);
    addRegion("neck cone", 360 * s, 170 * s, Part::NeckCone);
  }
  auto size = [&](const std::string& name) {
    for (const DogRegion& r : out.regions)
      if (r.name == name) return std::pair<double, double>(r.width, r.height);
    return std::pair<double, double>(32, 32);
  };
  auto at = [&](const std::string& name, double x, double y, double rotation = 0) {
    const auto [w, h] = size(name);
    return region(name, x, y, rotation, w, h);
  };
  auto placed = [&](const std::string& name, const Place& where) {
    return at(name, where.x, where.y, where.rotation);
  };

  Json& doc = out.document;
  Json bones = Json::array();
  for (const BoneSpec& b : p.bones) bones.push_back(bone(b.name, b.parent, b.x, b.y, b.rotation, b.length));
  bones.push_back(bone("Left pupil", "Left eye", 0, 0, 0, 5 * s));
  bones.push_back(bone("Right pupil", "Right eye", 0, 0, 0, 5 * s));
  doc["bones"] = bones;

  // Draw order, back to front.
  Json slots = Json::array();
  slots.push_back(slot("tail", "tail", "tail"));
  slots.push_back(slot("body", "body", "body"));
  slots.push_back(slot("paw L", "paw L", "paw"));
  slots.push_back(slot("paw R", "paw R", "paw"));
  slots.push_back(slot("neck bit", "neck", "neck bit"));
  // The sitting dog's ears stand out behind its head; the lying dog's hang over its sides.
  if (pose == DogPose::Lying) slots.push_back(slot("head", "head", "head"));
  slots.push_back(slot("ear L", "ear L", "ear"));
  slots.push_back(slot("ear R", "ear R", "ear"));
  if (pose == DogPose::Sitting) slots.push_back(slot("head", "head", "head"));
  slots.push_back(slot("muzzle", "head", "muzzle"));
  slots.push_back(slot("tongue", "head", nullptr));
  slots.push_back(slot("mouth", "head", "mouth"));
  slots.push_back(slot("nose", "head", "nose"));
  slots.push_back(slot("L white area", "Left eye", "Left eye/White area"));
  slots.push_back(slot("R white area", "Right eye", "Right eye/White area"));
  slots.push_back(slot("L pupil", "Left pupil", "pupil"));
  slots.push_back(slot("R pupil", "Right pupil", "pupil"));
  doc["slots"] = slots;

  // Attachments under the turned eye bones turn back a quarter turn to stand upright.
  Json def;
  def["tail"]["tail"] = placed("tail", p.tail);
  def["body"]["body"] = at("body", 0, 0);
  def["paw L"]["paw"] = placed("paw", p.pawL);
  def["paw R"]["paw"] = placed("paw", p.pawR);
  def["neck bit"]["neck bit"] = at("collar", 0, 0);
  def["ear L"]["ear"] = placed("ear", p.earL);
  def["ear R"]["ear"] = placed("ear", p.earR);
  def["head"]["head"] = at("head", 0, 0);
  def["muzzle"]["muzzle"] = placed("muzzle", p.muzzle);
  def["tongue"]["tongue"] = placed("tongue", p.tongue);
  def["mouth"]["mouth"] = placed("mouth", p.mouth);
  def["mouth"]["mouth open"] = placed("mouth open", p.mouthOpen);
  def["nose"]["nose"] = placed("nose", p.nose);
  def["L white area"]["Left eye/White area"] = at("Left eye/White area", 0, 0, -90);
  def["L white area"]["Left eye/Sick white area"] = at("Left eye/Sick white area", 0, 0, -90);
  def["R white area"]["Right eye/White area"] = at("Right eye/White area", 0, 0, -90);
  def["R white area"]["Right eye/Sick white area"] = at("Right eye/Sick white area", 0, 0, -90);
  def["L pupil"]["pupil"] = at("pupil", 0, 0, -90);
  def["R pupil"]["pupil"] = at("pupil", 0, 0, -90);
  // A skin changes a slot only under the name of the slot's setup attachment.
  Json paw, neck;
  paw["paw L"]["paw"] = placed("paw bandaged", p.pawL);
  neck["neck bit"]["neck bit"] = placed("neck cone", p.cone);
  doc["skins"] = Json{{"default", def}, {"paw", paw}, {"neck", neck}};

  doc["animations"] = animations(s);
  return out;
}

}  // namespace assetgen

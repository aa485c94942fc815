// A front-facing sitting puppy. Units: the treatment scene draws it at scale 0.5 and the selection
// scene at 0.25; it stands about 540 units tall and 300 wide, origin between the front paws.
//
// The eyes hang under a bone turned a quarter turn, because the game moves the pupils by writing
// their local x from the finger's vertical offset. The eye whites leave the pupils 10 units of
// room on every side.
#include "assetgen/DogSkeleton.h"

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

}  // namespace

DogSkeleton buildDogSkeleton(const Dog& dog) {
  const double s = dog.size;
  const double ear = dog.earLength;
  DogSkeleton out;
  auto addRegion = [&](const std::string& name, double w, double h, Part part) {
    out.regions.push_back({name, w, h, part});
  };
  addRegion("body", 260 * s, 300 * s, Part::Body);
  addRegion("head", 300 * s, 260 * s, Part::Head);
  addRegion("muzzle", 150 * s, 105 * s, Part::Muzzle);
  addRegion("ear", 90 * s, 170 * s * ear, Part::Ear);
  addRegion("paw", 95 * s, 70 * s, Part::Paw);
  addRegion("paw bandaged", 95 * s, 70 * s, Part::PawBandaged);
  addRegion("tail", 55 * s, 160 * s, Part::Tail);
  addRegion("Left eye/White area", 64 * s, 64 * s, Part::EyeWhite);
  addRegion("Left eye/Sick white area", 64 * s, 64 * s, Part::EyeWhiteSick);
  addRegion("Right eye/White area", 64 * s, 64 * s, Part::EyeWhite);
  addRegion("Right eye/Sick white area", 64 * s, 64 * s, Part::EyeWhiteSick);
  addRegion("pupil", 26 * s, 26 * s, Part::Pupil);
  addRegion("nose", 56 * s, 40 * s, Part::Nose);
  addRegion("mouth", 80 * s, 30 * s, Part::Mouth);
  addRegion("mouth open", 80 * s, 50 * s, Part::MouthOpen);
  addRegion("tongue", 44 * s, 70 * s, Part::Tongue);
  addRegion("collar", 180 * s, 40 * s, Part::Collar);
  addRegion("neck cone", 360 * s, 170 * s, Part::NeckCone);
  auto size = [&](const std::string& name) {
    for (const DogRegion& r : out.regions)
      if (r.name == name) return std::pair<double, double>(r.width, r.height);
    return std::pair<double, double>(32, 32);
  };
  auto at = [&](const std::string& name, double x, double y, double rotation = 0) {
    const auto [w, h] = size(name);
    return region(name, x, y, rotation, w, h);
  };

  Json& doc = out.document;
  Json bones = Json::array();
  bones.push_back(bone("root", nullptr, 0, 0, 0, 0));
  bones.push_back(bone("body", "root", 0, 170 * s, 0, 120 * s));
  bones.push_back(bone("tail", "body", 120 * s, -80 * s, 0, 80 * s));
  bones.push_back(bone("paw L", "body", -70 * s, -135 * s, 0, 30 * s));
  bones.push_back(bone("paw R", "body", 70 * s, -135 * s, 0, 30 * s));
  bones.push_back(bone("neck", "body", 0, 125 * s, 0, 60 * s));
  bones.push_back(bone("head", "neck", 0, 110 * s, 0, 100 * s));
  bones.push_back(bone("ear L", "head", -135 * s, 55 * s, 0, 80 * s));
  bones.push_back(bone("ear R", "head", 135 * s, 55 * s, 0, 80 * s));
  bones.push_back(bone("eyes", "head", 0, 25 * s, 90, 20 * s));
  // Local (x, y) under the turned bone is screen (-y, x): the left eye sits at screen x = -55.
  bones.push_back(bone("Left eye", "eyes", 0, 55 * s, 0, 10 * s));
  bones.push_back(bone("Right eye", "eyes", 0, -55 * s, 0, 10 * s));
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
  slots.push_back(slot("ear L", "ear L", "ear"));
  slots.push_back(slot("ear R", "ear R", "ear"));
  slots.push_back(slot("head", "head", "head"));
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
  def["tail"]["tail"] = at("tail", 0, 70 * s, -20);
  def["body"]["body"] = at("body", 0, 0);
  def["paw L"]["paw"] = at("paw", 0, 0);
  def["paw R"]["paw"] = at("paw", 0, 0);
  def["neck bit"]["neck bit"] = at("collar", 0, 0);
  def["ear L"]["ear"] = at("ear", 0, -70 * s * ear, -8);
  def["ear R"]["ear"] = at("ear", 0, -70 * s * ear, 8);
  def["head"]["head"] = at("head", 0, 0);
  def["muzzle"]["muzzle"] = at("muzzle", 0, -60 * s);
  def["tongue"]["tongue"] = at("tongue", 0, -125 * s);
  def["mouth"]["mouth"] = at("mouth", 0, -95 * s);
  def["mouth"]["mouth open"] = at("mouth open", 0, -100 * s);
  def["nose"]["nose"] = at("nose", 0, -40 * s);
  def["L white area"]["Left eye/White area"] = at("Left eye/White area", 0, 0, -90);
  def["L white area"]["Left eye/Sick white area"] = at("Left eye/Sick white area", 0, 0, -90);
  def["R white area"]["Right eye/White area"] = at("Right eye/White area", 0, 0, -90);
  def["R white area"]["Right eye/Sick white area"] = at("Right eye/Sick white area", 0, 0, -90);
  def["L pupil"]["pupil"] = at("pupil", 0, 0, -90);
  def["R pupil"]["pupil"] = at("pupil", 0, 0, -90);
  // A skin changes a slot only under the name of the slot's setup attachment.
  Json paw, neck;
  paw["paw L"]["paw"] = at("paw bandaged", 0, 0);
  neck["neck bit"]["neck bit"] = at("neck cone", 0, 40 * s);
  doc["skins"] = Json{{"default", def}, {"paw", paw}, {"neck", neck}};

  doc["animations"] = animations(s);
  return out;
}

}  // namespace assetgen

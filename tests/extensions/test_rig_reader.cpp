// The skeleton JSON reader: fields, defaults and scale, draw-order keys, error texts, and the
// fixture skeleton played over fixed steps against a table of world transforms and vertices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "extensions/rig/Rig.h"
#include "test_rig_fixture.h"
#include "test_rig_hooks.h"

namespace {

// Absolute tolerance for the fixture pose table, whose values are written to four decimals.
constexpr float kTolerance = 1e-3f;

// Owns the atlas, the reader and the data read through it; the destructor disposes them in the
// reverse order of creation, so data is released before the reader and atlas it came from.
struct Loaded {
  // The default atlas is the fixture's, so region names such as "head" resolve when skins are
  // read; the text is copied into a string so its length can be passed.
  explicit Loaded(const std::string& json, float scale = 1, const char* atlasText = rigtest::kFixtureAtlas) {
    std::string text = atlasText;
    atlas = rigAtlasRead(text.data(), static_cast<int>(text.size()), "");
    reader = rigSkeletonJsonCreateWithAtlas(atlas);
    // Scale must be set before the read, because it is applied while values are parsed: with 0.5,
    // an x of 10 is stored as 5.
    reader->scale = scale;
    data = rigSkeletonJsonReadSkeletonData(reader, json.c_str());
  }
  ~Loaded() {
    rigSkeletonDataDispose(data);
    rigSkeletonJsonDispose(reader);
    rigAtlasDispose(atlas);
  }
  // Maps a null error to "" so failures and successes can both be compared as strings.
  std::string error() const { return reader->error ? reader->error : ""; }

  RigAtlas* atlas;
  RigSkeletonJson* reader;
  RigSkeletonData* data;
};

// Prepends bones "root" and "b" (child of root) so slots can name bone "b"; rest is pasted
// straight after the comma and before the closing brace, so it must be one or more complete keys
// with no trailing comma.
std::string withBones(const std::string& rest) {
  return R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root"}], )" + rest + "}";
}

}  // namespace

TEST(RigSkeletonJson, ReadsFieldsDefaultsAndScale) {
  // Read at scale 0.5. The test expects key case to be ignored ("ScaleX" sets scaleX and
  // "draworder" makes a draw-order timeline), a slot name with no slot ("nope") to be kept, and
  // the animation's duration to come from its latest key, the draw-order key at time 3.
  Loaded doc(R"({
    "bones": [
      {"name": "root", "x": 10, "y": 4, "length": 8, "rotation": 30, "ScaleX": 2, "inheritScale": false},
      {"name": "leaf", "parent": "root", "inheritRotation": 0}
    ],
    "slots": [
      {"name": "s1", "bone": "leaf", "color": "ff000080", "attachment": "head", "additive": true},
      {"name": "s2", "bone": "root", "color": "fff"},
      {"name": "s3", "bone": "root"}
    ],
    "skins": {"default": {"s1": {"head": {"x": 4, "scaleY": 3}},
                          "s2": {"box": {"type": "boundingbox", "vertices": [1, 2, 3, 4, 5, 6]}},
                          "nope": {"head": {}}}},
    "events": {"e": {"int": 3, "float": 1.5, "string": "s"}},
    "animations": {"a": {
      "bones": {"root": {"translate": [{"time": 0, "x": 10}, {"time": 0.5, "x": 20, "curve": "stepped"}],
                         "scale": [{"time": 1.5, "x": 2}], "rotate": [{"angle": 45}]}},
      "draworder": [{"time": 2, "offsets": [{"slot": "s1", "offset": 2}]}, {"time": 3}]
    }}
  })", 0.5f);
  ASSERT_NE(doc.data, nullptr) << doc.error();
  EXPECT_EQ(doc.reader->error, nullptr);
  RigSkeletonData* data = doc.data;

  ASSERT_EQ(data->boneCount, 2);
  RigBoneData* root = data->bones[0];
  // Position and length are halved by the 0.5 scale: x 10 to 5, y 4 to 2, length 8 to 4.
  EXPECT_FLOAT_EQ(root->x, 5);
  EXPECT_FLOAT_EQ(root->y, 2);
  EXPECT_FLOAT_EQ(root->length, 4);
  EXPECT_FLOAT_EQ(root->rotation, 30);  // never scaled
  // scaleX 2 comes from the "ScaleX" key; scaleY has no key and stays 1.
  EXPECT_FLOAT_EQ(root->scaleX, 2);
  EXPECT_FLOAT_EQ(root->scaleY, 1);
  EXPECT_EQ(root->inheritScale, 0);
  EXPECT_EQ(root->inheritRotation, 1);
  EXPECT_EQ(data->bones[1]->parent, root);
  EXPECT_EQ(data->bones[1]->inheritRotation, 0);

  ASSERT_EQ(data->slotCount, 3);
  RigSlotData* s1 = data->slots[0];
  EXPECT_EQ(s1->boneData, data->bones[1]);
  // "ff000080" gives r = 0xff / 255 = 1, g = 0 and a = 0x80 / 255 ≈ 0.502.
  EXPECT_FLOAT_EQ(s1->r, 1);
  EXPECT_FLOAT_EQ(s1->g, 0);
  EXPECT_NEAR(s1->a, 0.502f, 1e-3f);
  EXPECT_STREQ(s1->attachmentName, "head");
  EXPECT_EQ(s1->additiveBlending, 1);
  // "fff" is not eight hex digits, so every channel reads -1, as the ToColor test shows; s3 has no
  // colour at all and keeps alpha 1.
  EXPECT_FLOAT_EQ(data->slots[1]->r, -1);
  EXPECT_FLOAT_EQ(data->slots[1]->a, -1);
  EXPECT_FLOAT_EQ(data->slots[2]->a, 1);
  EXPECT_EQ(data->slots[2]->attachmentName, nullptr);

  ASSERT_NE(data->defaultSkin, nullptr);
  auto* head = static_cast<RigRegionAttachment*>(rigSkinGetAttachment(data->defaultSkin, 0, "head"));
  ASSERT_NE(head, nullptr);
  // x 4 at scale 0.5 gives 2; scaleY is a ratio and is kept at 3.
  EXPECT_FLOAT_EQ(head->x, 2);
  EXPECT_FLOAT_EQ(head->width, 16);  // 32 x scale when absent
  EXPECT_FLOAT_EQ(head->scaleY, 3);
  EXPECT_NE(rigSkinGetAttachment(data->defaultSkin, -1, "head"), nullptr);  // unknown slot: kept under -1
  auto* box = static_cast<RigBoundingBoxAttachment*>(rigSkinGetAttachment(data->defaultSkin, 1, "box"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->verticesCount, 6);
  // Bounding-box vertices are scaled too: the sixth value, 6, becomes 3.
  EXPECT_FLOAT_EQ(box->vertices[5], 3);

  RigEventData* e = rigSkeletonDataFindEvent(data, "e");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->intValue, 3);
  EXPECT_FLOAT_EQ(e->floatValue, 1.5f);
  EXPECT_STREQ(e->stringValue, "s");

  RigAnimation* a = rigSkeletonDataFindAnimation(data, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->duration, 3);
  // Translate, scale and rotate of "root" in the order written, then the draw-order timeline last
  // at index 3.
  ASSERT_EQ(a->timelineCount, 4);
  auto* translate = static_cast<RigTranslateTimeline*>(a->timelines[0]);
  // frames[1] is the x of the first key: 10 × 0.5 = 5.
  EXPECT_FLOAT_EQ(translate->frames[1], 5);  // scaled
  EXPECT_FLOAT_EQ(translate->curves[0], 0);  // linear after the first key
  auto* scale = static_cast<RigScaleTimeline*>(a->timelines[1]);
  EXPECT_FLOAT_EQ(scale->frames[1], 2);      // not scaled
  EXPECT_FLOAT_EQ(scale->frames[2], 0);      // y defaults to 0
  auto* order = static_cast<RigDrawOrderTimeline*>(a->timelines[3]);
  ASSERT_EQ(order->framesLength, 2);
  // s1 (index 0) moves two places later; the untouched slots 1 and 2 fill the free places in
  // order, giving {1, 2, 0}.
  EXPECT_EQ(std::vector<int>(order->drawOrders[0], order->drawOrders[0] + 3), (std::vector<int>{1, 2, 0}));
  // The key with no offsets stores no order array.
  EXPECT_EQ(order->drawOrders[1], nullptr);
}

// Four slots a–d, one draw-order key per case. A moved slot takes index + offset and the rest keep
// their order in the free places: b (1) + 1 = 2 and c (2) − 2 = 0, leaving places 1 and 3 for a
// and d, so {2, 0, 1, 3}.
TEST(RigSkeletonJson, DrawOrderOffsets) {
  const std::string slots =
      R"("slots": [{"name": "a", "bone": "b"}, {"name": "b", "bone": "b"}, {"name": "c", "bone": "b"},
                   {"name": "d", "bone": "b"}], )";
  struct Case {
    const char* offsets;
    std::vector<int> order;
  } cases[] = {
      {R"([{"slot": "a", "offset": 2}])", {1, 2, 0, 3}},
      {R"([{"slot": "d", "offset": -3}])", {3, 0, 1, 2}},
      {R"([{"slot": "b", "offset": 1}, {"slot": "c", "offset": -2}])", {2, 0, 1, 3}},
      {R"([])", {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    Loaded doc(withBones(slots + R"("animations": {"x": {"drawOrder": [{"offsets": )" + c.offsets + "}]}}"));
    ASSERT_NE(doc.data, nullptr) << c.offsets << ": " << doc.error();
    // The animation has only the draw-order timeline, so it is timelines[0].
    auto* timeline = static_cast<RigDrawOrderTimeline*>(doc.data->animations[0]->timelines[0]);
    EXPECT_EQ(std::vector<int>(timeline->drawOrders[0], timeline->drawOrders[0] + 4), c.order) << c.offsets;
  }
}

// Every case must give null data and exactly the expected text. The unknown type "regionsequence"
// is reported by number, matching the loader's own text. With two slots, offset cases fail when a
// target leaves 0..1 (t + 1 = 2, s − 1 = −1) or when two slots claim one place (t − 1 and s + 0
// both want 0; s + 1 and t + 0 both want 1), and the text names the later slot.
TEST(RigSkeletonJson, FailuresLeaveTheirTextAndNoData) {
  const std::string slot = R"("slots": [{"name": "s", "bone": "b"}, {"name": "t", "bone": "b"}], )";
  struct Case {
    std::string json;
    std::string error;
  } cases[] = {
      {"{\"bones\": [}", "Invalid skeleton JSON: }"},
      {R"({"bones": [{"name": "a", "parent": "zz"}]})", "Parent bone not found: zz"},
      {withBones(R"("slots": [{"name": "s", "bone": "zz"}])"), "Slot bone not found: zz"},
      {withBones(slot + R"("skins": {"default": {"s": {"x": {"type": "mesh"}}}})"), "Unknown attachment type: mesh"},
      {withBones(slot + R"("skins": {"default": {"s": {"x": {"type": "regionsequence"}}}})"),
       "Unknown attachment type: 1"},
      {withBones(slot + R"("skins": {"default": {"s": {"tail": {}}}})"), "Region not found: tail"},
      {withBones(R"("animations": {"a": {"bones": {"zz": {}}}})"), "Bone not found: zz"},
      {withBones(R"("animations": {"a": {"bones": {"b": {"shear": []}}}})"), "Invalid timeline type for a bone: shear"},
      {withBones(R"("animations": {"a": {"slots": {"zz": {}}}})"), "Slot not found: zz"},
      {withBones(slot + R"("animations": {"a": {"slots": {"s": {"flash": []}}}})"),
       "Invalid timeline type for a slot: flash"},
      {withBones(R"("animations": {"a": {"events": [{"name": "zz"}]}})"), "Event not found: zz"},
      {withBones(slot + R"("animations": {"a": {"drawOrder": [{"offsets": [{"slot": "zz"}]}]}})"),
       "Slot not found: zz"},
      // Inputs the format does not support are refused with a text rather than read blindly.
      {R"({"slots": []})", "Missing required key: bones"},
      {R"({"bones": []})", "Missing required key: bones"},
      {R"({"bones": [{"x": 1}]})", "Missing required key: name"},
      {withBones(R"("slots": [{"bone": "b"}])"), "Missing required key: name"},
      {withBones(slot + R"("skins": {"default": {"s": {"box": {"type": "boundingbox"}}}})"),
       "Missing required key: vertices"},
      {withBones(slot + R"("animations": {"a": {"slots": {"s": {"attachment": [{"time": 1}]}}}})"),
       "Missing required key: name"},
      {withBones(R"("animations": {"a": {"bones": {"b": {"rotate": [{"curve": [0.1, 0.2]}, {}]}}}})"),
       "Invalid curve: fewer than four numbers"},
      {withBones(slot + R"("animations": {"a": {"drawOrder": [{"offsets": [{"slot": "t", "offset": 1}]}]}})"),
       "Invalid draw order offset for slot: t"},
      {withBones(slot + R"("animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": -1}]}]}})"),
       "Invalid draw order offset for slot: s"},
      {withBones(slot + R"("animations": {"a": {"drawOrder": [{"offsets": [{"slot": "t", "offset": -1},
                                                                            {"slot": "s", "offset": 0}]}]}})"),
       "Invalid draw order offset for slot: s"},
      {withBones(slot + R"("animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 1},
                                                                            {"slot": "t", "offset": 0}]}]}})"),
       "Invalid draw order offset for slot: t"},
  };
  // A fresh reader per case, so no error text carries over from an earlier case.
  for (const Case& c : cases) {
    Loaded doc(c.json);
    EXPECT_EQ(doc.data, nullptr) << c.json;
    EXPECT_EQ(doc.error(), c.error) << c.json;
  }
}

TEST(RigSkeletonJson, ErrorTextsAreCutAt255AndClearedByTheNextRead) {
  // A 400-character parent name makes a message longer than the 255 characters kept; the prefix
  // survives and the name is cut.
  Loaded doc(R"({"bones": [{"name": "a", "parent": ")" + std::string(400, 'p') + R"("}]})");
  EXPECT_EQ(doc.data, nullptr);
  EXPECT_EQ(doc.error().size(), 255u);
  EXPECT_EQ(doc.error().substr(0, 23), "Parent bone not found: ");

  // The same reader is reused: a successful read leaves error null again.
  RigSkeletonData* data = rigSkeletonJsonReadSkeletonData(doc.reader, R"({"bones": [{"name": "a"}]})");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(doc.reader->error, nullptr);
  rigSkeletonDataDispose(data);

  // file() only names a path; "missing.json" is never written, so the read fails with the path in
  // the text.
  testsupport::TempDir dir;
  std::string missing = dir.file("missing.json");
  EXPECT_EQ(rigSkeletonJsonReadFile(doc.reader, missing.c_str()), nullptr);
  EXPECT_EQ(doc.error(), "Unable to read skeleton file: " + missing);
  // write() stores the fixture text and returns its path; the reader, after the failure, still
  // reads it, with both animations.
  std::string path = dir.write("dog.json", rigtest::kFixtureSkeleton);
  data = rigSkeletonJsonReadFile(doc.reader, path.c_str());
  ASSERT_NE(data, nullptr) << doc.error();
  EXPECT_EQ(data->animationCount, 2);
  rigSkeletonDataDispose(data);
}

// The second argument picks a channel, 0..3 for r, g, b, a, each from two hex digits. Upper case
// is accepted; a non-hex pair gives -1 for its own channel only ("00FF00zz" still has g = 1); any
// length but eight gives -1 for every channel.
TEST(RigSkeletonJson, ToColor) {
  EXPECT_FLOAT_EQ(rigSkeletonJsonToColor("ff000080", 0), 1);
  EXPECT_FLOAT_EQ(rigSkeletonJsonToColor("ff000080", 3), 128 / 255.0f);
  EXPECT_FLOAT_EQ(rigSkeletonJsonToColor("00FF00zz", 1), 1);
  EXPECT_FLOAT_EQ(rigSkeletonJsonToColor("00FF00zz", 3), -1);
  EXPECT_FLOAT_EQ(rigSkeletonJsonToColor("fff", 0), -1);
  EXPECT_FLOAT_EQ(rigSkeletonJsonToColor("ff0000801", 0), -1);
}

// The fixture played on the animation state in fixed steps.
TEST(RigFixture, PlaysWalkToTheCheckedInPoses) {
  Loaded doc(rigtest::kFixtureSkeleton);
  ASSERT_NE(doc.data, nullptr) << doc.error();
  // The skeleton and the state data both refer to doc.data, which the Loaded destructor frees only
  // after the disposals at the end of this test.
  RigSkeleton* skeleton = rigSkeletonCreate(doc.data);
  RigAnimationStateData* stateData = rigAnimationStateDataCreate(doc.data);
  RigAnimationState* state = rigAnimationStateCreate(stateData);
  // Track 0 plays "walk" with the last argument 0, and every pose below is at or before one
  // second.
  rigAnimationStateSetAnimation(state, 0, rigSkeletonDataFindAnimation(doc.data, "walk"), 0);

  // body and head are bones 1 and 2; back and face are the region corners of slots 0 and 2, in the
  // order rigRegionAttachmentComputeWorldVertices writes them.
  struct Pose {
    float time;
    float body[6];  // worldX, worldY, m00, m01, m10, m11
    float head[6];
    float back[8];  // world vertices of the back slot's region
    float face[8];
  } poses[] = {
      {0.25f, {12.5000f, 0.0000f, 0.9239f, -0.3827f, 0.3827f, 0.9239f},
       {30.9776f, 7.6537f, -0.4784f, -1.1548f, 1.1548f, -0.4784f},
       {-0.2373f, -21.5119f, -11.7178f, 6.2045f, 25.2373f, 21.5119f, 36.7178f, -6.2045f},
       {41.5354f, -1.5031f, 29.9869f, -6.2866f, 20.4198f, 16.8104f, 31.9683f, 21.5939f}},
      {0.50f, {15.0000f, 0.0000f, 0.7071f, -0.7071f, 0.7071f, 0.7071f},
       {29.1421f, 14.1421f, -1.0607f, -1.0607f, 1.0607f, -1.0607f},
       {11.4645f, -24.7487f, -9.7487f, -3.5355f, 18.5355f, 24.7487f, 39.7487f, 3.5355f},
       {39.7487f, 14.1421f, 29.1421f, 3.5355f, 18.5355f, 14.1421f, 29.1421f, 24.7487f}},
      {1.00f, {20.0000f, 0.0000f, 0.0000f, -1.0000f, 1.0000f, 0.0000f},
       {20.0000f, 20.0000f, -2.0000f, -0.0000f, 0.0000f, -2.0000f},
       {35.0000f, -20.0000f, 5.0000f, -20.0000f, 5.0000f, 20.0000f, 35.0000f, 20.0000f},
       {30.0000f, 30.0000f, 30.0000f, 10.0000f, 10.0000f, 10.0000f, 10.0000f, 30.0000f}},
  };
  // The table matches a body rotation of 90t and x of 10 + 10t (at 0.5: worldX 15, m00 = cos 45° =
  // 0.7071), and a head world scale of 1 + t at rotation 90 + 90t (at 0.5: m00 = 1.5 × cos 135° =
  // −1.0607).
  float now = 0;
  for (const Pose& pose : poses) {
    // Update takes the time since the previous pose, so the steps are 0.25, 0.25 and 0.5; apply
    // sets local values, and only the world update after it turns them into the matrices read
    // below.
    rigAnimationStateUpdate(state, pose.time - now);
    now = pose.time;
    rigAnimationStateApply(state, skeleton);
    rigSkeletonUpdateWorldTransform(skeleton);
    const RigBone* bones[2] = {skeleton->bones[1], skeleton->bones[2]};
    const float* expected[2] = {pose.body, pose.head};
    for (int b = 0; b < 2; ++b) {
      const float actual[6] = {bones[b]->worldX, bones[b]->worldY, bones[b]->m00,
                               bones[b]->m01,    bones[b]->m10,    bones[b]->m11};
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(actual[i], expected[b][i], kTolerance) << pose.time << " bone " << b;
    }
    const RigSlot* slots[2] = {skeleton->slots[0], skeleton->slots[2]};
    const float* corners[2] = {pose.back, pose.face};
    for (int s = 0; s < 2; ++s) {
      float world[8];
      // The skeleton's own x and y are passed in and added to the bone's world position.
      rigRegionAttachmentComputeWorldVertices(static_cast<RigRegionAttachment*>(slots[s]->attachment), skeleton->x,
                                              skeleton->y, slots[s]->bone, world);
      for (int i = 0; i < 8; ++i) EXPECT_NEAR(world[i], corners[s][i], kTolerance) << pose.time << " slot " << s;
    }
    // The table expects slot 2's green and alpha both to fall linearly from 1 at time 0, e.g. 0.5
    // at half a second.
    float g = 1 - pose.time;
    EXPECT_NEAR(skeleton->slots[2]->g, g, kTolerance);
    EXPECT_NEAR(skeleton->slots[2]->a, g, kTolerance);
    const char* firstDrawn = skeleton->drawOrder[0]->data->name;
    // The draw-order key puts "glow" first from 0.5 on; before it "back" leads, as in the setup
    // order.
    EXPECT_STREQ(firstDrawn, pose.time < 0.5f ? "back" : "glow");
  }
  EXPECT_STREQ(skeleton->slots[2]->attachment->name, "head");  // the blink key names region "head"
  EXPECT_EQ(skeleton->slots[2]->attachment, rigSkinGetAttachment(doc.data->defaultSkin, 2, "blink"));

  // The setup pose restores both the draw order and the slot's setup attachment, so the blink
  // key's swap is undone.
  rigSkeletonSetToSetupPose(skeleton);
  EXPECT_STREQ(skeleton->drawOrder[0]->data->name, "back");
  EXPECT_EQ(skeleton->slots[2]->attachment, rigSkinGetAttachment(doc.data->defaultSkin, 2, "head"));

  // Disposed in reverse order of creation; the skeleton data goes with doc afterwards.
  rigAnimationStateDispose(state);
  rigAnimationStateDataDispose(stateData);
  rigSkeletonDispose(skeleton);
}

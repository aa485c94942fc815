// The skeleton data model: world transforms, skins and attachments, region geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "extensions/rig/Rig.h"
#include "test_rig_hooks.h"

namespace {

// Tighter than the fixture's tolerance, since these values are exact up to float rounding.
constexpr float kTolerance = 1e-4f;

// root -> child -> grandchild, two slots on child, a default skin and a "red" skin.
struct Fixture : ::testing::Test {
  // Builds the data by hand: arrays come from rigCalloc and every bone, slot, skin and attachment
  // added here becomes owned by data, so rigSkeletonDataDispose frees it all. blueSkin is never
  // put in data->skins and is disposed on its own in TearDown.
  void SetUp() override {
    data = rigSkeletonDataCreate();
    data->boneCount = 3;
    data->bones = static_cast<RigBoneData**>(rigCalloc(3, sizeof(RigBoneData*)));
    data->bones[0] = rigBoneDataCreate("root", nullptr);
    data->bones[0]->x = 5;
    data->bones[0]->y = 7;
    data->bones[1] = rigBoneDataCreate("child", data->bones[0]);
    data->bones[1]->x = 10;
    data->bones[1]->rotation = 90;
    data->bones[2] = rigBoneDataCreate("grandchild", data->bones[1]);
    data->bones[2]->x = 4;
    data->bones[2]->scaleX = 2;

    data->slotCount = 2;
    data->slots = static_cast<RigSlotData**>(rigCalloc(2, sizeof(RigSlotData*)));
    data->slots[0] = rigSlotDataCreate("a", data->bones[1]);
    rigSlotDataSetAttachmentName(data->slots[0], "shape");
    data->slots[1] = rigSlotDataCreate("b", data->bones[2]);
    rigSlotDataSetAttachmentName(data->slots[1], "plain");

    data->skinCount = 2;
    data->skins = static_cast<RigSkin**>(rigCalloc(2, sizeof(RigSkin*)));
    // The default skin is both skins[0] and defaultSkin; data owns it once, through the skins
    // array.
    defaultSkin = data->skins[0] = data->defaultSkin = rigSkinCreate("default");
    redSkin = data->skins[1] = rigSkinCreate("red");
    defaultShape = rigRegionAttachmentCreate("shape");
    rigSkinAddAttachment(defaultSkin, 0, "shape", defaultShape);
    plain = rigRegionAttachmentCreate("plain");
    rigSkinAddAttachment(defaultSkin, 1, "plain", plain);
    redShape = rigRegionAttachmentCreate("red-shape");
    rigSkinAddAttachment(redSkin, 0, "shape", redShape);
    // An entry under slot index -1 exists only in red, for the lookups that must not find it.
    rigSkinAddAttachment(redSkin, -1, "plain", rigRegionAttachmentCreate("nowhere"));
    blueSkin = rigSkinCreate("blue");
  }
  void TearDown() override {
    rigSkinDispose(blueSkin);
    rigSkeletonDataDispose(data);
  }

  RigSkeletonData* data = nullptr;
  RigSkin* defaultSkin = nullptr;
  RigSkin* redSkin = nullptr;
  RigSkin* blueSkin = nullptr;
  RigRegionAttachment* defaultShape = nullptr;
  RigRegionAttachment* redShape = nullptr;
  RigRegionAttachment* plain = nullptr;
};

}  // namespace

// Without flips: child sits at root (5, 7) + (10, 0) = (15, 7); the child's 90° turn maps the
// grandchild's (4, 0) to (0, 4), so (15, 11). flipX negates the x values and m00, flipY the y
// values and m11.
TEST_F(Fixture, WorldTransformsFollowParentsAndFlips) {
  RigSkeleton* skeleton = rigSkeletonCreate(data);
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->root, skeleton->bones[0]);
  EXPECT_EQ(skeleton->bones[2]->parent, skeleton->bones[1]);

  struct Case {
    int flipX, flipY;
    float child[2], grand[2];
    float rootRow[4];  // m00, m01, m10, m11
  } cases[] = {
      {0, 0, {15, 7}, {15, 11}, {1, 0, 0, 1}},
      {1, 0, {-15, 7}, {-15, 11}, {-1, 0, 0, 1}},
      {0, 1, {15, -7}, {15, -11}, {1, 0, 0, -1}},
  };
  for (const Case& c : cases) {
    skeleton->flipX = c.flipX;
    skeleton->flipY = c.flipY;
    rigSkeletonUpdateWorldTransform(skeleton);
    RigBone* root = skeleton->bones[0];
    EXPECT_NEAR(root->m00, c.rootRow[0], kTolerance);
    EXPECT_NEAR(root->m01, c.rootRow[1], kTolerance);
    EXPECT_NEAR(root->m10, c.rootRow[2], kTolerance);
    EXPECT_NEAR(root->m11, c.rootRow[3], kTolerance);
    EXPECT_NEAR(skeleton->bones[1]->worldX, c.child[0], kTolerance);
    EXPECT_NEAR(skeleton->bones[1]->worldY, c.child[1], kTolerance);
    EXPECT_NEAR(skeleton->bones[2]->worldX, c.grand[0], kTolerance);
    EXPECT_NEAR(skeleton->bones[2]->worldY, c.grand[1], kTolerance);
  }
  // The grandchild inherits the child's 90° and keeps its own x scale of 2.
  EXPECT_FLOAT_EQ(skeleton->bones[2]->worldRotation, 90);
  EXPECT_FLOAT_EQ(skeleton->bones[2]->worldScaleX, 2);

  // Without inherited rotation and scale the bone keeps its own, but is still placed by its parent.
  data->bones[2]->inheritRotation = 0;
  data->bones[2]->inheritScale = 0;
  // The flags are changed on the shared bone data and the next update uses them. The child's y
  // scale of 3 is set on the skeleton's bone; the grandchild's offset lies along the child's x
  // axis, so its position stays (15, 11) while its own rotation 0 and scale 2 give m00 = 2.
  skeleton->bones[1]->scaleY = 3;
  skeleton->flipX = skeleton->flipY = 0;
  rigSkeletonUpdateWorldTransform(skeleton);
  EXPECT_FLOAT_EQ(skeleton->bones[2]->worldRotation, 0);
  EXPECT_FLOAT_EQ(skeleton->bones[2]->worldScaleY, 1);
  EXPECT_NEAR(skeleton->bones[2]->worldX, 15, kTolerance);
  EXPECT_NEAR(skeleton->bones[2]->worldY, 11, kTolerance);
  EXPECT_NEAR(skeleton->bones[2]->m00, 2, kTolerance);
  rigSkeletonDispose(skeleton);
}

// Setting a skin only replaces a slot's attachment when it is the one the old skin holds under
// that slot and name; otherwise slots keep what they show.
TEST_F(Fixture, SkinsSwapOnlyWhatTheOldSkinShowed) {
  RigSkeleton* skeleton = rigSkeletonCreate(data);
  RigSlot* a = skeleton->slots[0];
  RigSlot* b = skeleton->slots[1];
  EXPECT_EQ(a->attachment, defaultShape);  // setup pose from the default skin
  EXPECT_EQ(b->attachment, plain);

  // No skin was current: nothing changes.
  EXPECT_EQ(rigSkeletonSetSkinByName(skeleton, "red"), 1);
  EXPECT_EQ(a->attachment, defaultShape);
  // Lookups try the current skin first and then the default one: slot 1 "plain" has no red entry
  // and falls back to plain; a slot index of -1 finds nothing even though red holds an entry
  // there.
  EXPECT_EQ(rigSkeletonGetAttachmentForSlotIndex(skeleton, 0, "shape"), redShape);
  EXPECT_EQ(rigSkeletonGetAttachmentForSlotIndex(skeleton, 1, "plain"), plain);
  EXPECT_EQ(rigSkeletonGetAttachmentForSlotIndex(skeleton, -1, "plain"), nullptr);

  // The setup pose now picks slot 0's "shape" from the red skin.
  rigSkeletonSetToSetupPose(skeleton);
  EXPECT_EQ(a->attachment, redShape);

  // Red -> blue (empty): nothing found, slots keep their attachments; the -1 entry is skipped.
  rigSkeletonSetSkin(skeleton, blueSkin);
  EXPECT_EQ(a->attachment, redShape);
  // Blue -> red: blue showed nothing, so nothing swaps.
  rigSkeletonSetSkin(skeleton, redSkin);
  EXPECT_EQ(a->attachment, redShape);
  // Red -> default: the slot showing the red attachment swaps; the default-skin one stays.
  skeleton->time = 3;
  rigSkeletonSetSkin(skeleton, defaultSkin);
  EXPECT_EQ(a->attachment, defaultShape);
  EXPECT_FLOAT_EQ(a->attachmentTime, 3);
  EXPECT_EQ(b->attachment, plain);

  // An unknown name returns 0 and keeps the skin; null returns 1 and clears it, and the setup pose
  // then takes slot 0's attachment from the default skin again.
  EXPECT_EQ(rigSkeletonSetSkinByName(skeleton, "missing"), 0);
  EXPECT_EQ(skeleton->skin, defaultSkin);
  EXPECT_EQ(rigSkeletonSetSkinByName(skeleton, nullptr), 1);
  EXPECT_EQ(skeleton->skin, nullptr);
  EXPECT_EQ(a->attachment, defaultShape);
  rigSkeletonDispose(skeleton);
}

TEST_F(Fixture, SetAttachmentAndLookups) {
  RigSkeleton* skeleton = rigSkeletonCreate(data);
  // A null attachment name clears the slot and counts as success; an unknown attachment or slot
  // returns 0 and changes nothing.
  EXPECT_EQ(rigSkeletonSetAttachment(skeleton, "a", nullptr), 1);
  EXPECT_EQ(skeleton->slots[0]->attachment, nullptr);
  EXPECT_EQ(rigSkeletonSetAttachment(skeleton, "a", "nothing"), 0);
  EXPECT_EQ(skeleton->slots[0]->attachment, nullptr);
  EXPECT_EQ(rigSkeletonSetAttachment(skeleton, "nothing", "shape"), 0);
  EXPECT_EQ(rigSkeletonSetAttachment(skeleton, "a", "shape"), 1);
  EXPECT_EQ(skeleton->slots[0]->attachment, defaultShape);

  EXPECT_EQ(rigSkeletonFindBone(skeleton, "grandchild"), skeleton->bones[2]);
  // Name lookups are case-sensitive; a missing slot index is -1 and a missing animation is null.
  EXPECT_EQ(rigSkeletonFindBone(skeleton, "Grandchild"), nullptr);
  EXPECT_EQ(rigSkeletonDataFindBoneIndex(data, "child"), 1);
  EXPECT_EQ(rigSkeletonDataFindSlotIndex(data, "b"), 1);
  EXPECT_EQ(rigSkeletonDataFindSlotIndex(data, "c"), -1);
  EXPECT_EQ(rigSkeletonDataFindSkin(data, "red"), redSkin);
  EXPECT_EQ(rigSkeletonDataFindAnimation(data, "walk"), nullptr);

  // A later entry under the same key hides the earlier one.
  RigRegionAttachment* newer = rigRegionAttachmentCreate("newer");
  rigSkinAddAttachment(defaultSkin, 1, "plain", newer);
  EXPECT_EQ(rigSkinGetAttachment(defaultSkin, 1, "plain"), newer);
  EXPECT_EQ(rigSkinGetAttachment(defaultSkin, 1, "Plain"), nullptr);

  // Slots back to setup restore the whole draw order.
  skeleton->drawOrder[0] = skeleton->slots[1];
  skeleton->drawOrder[1] = skeleton->slots[1];
  rigSkeletonSetSlotsToSetupPose(skeleton);
  EXPECT_EQ(skeleton->drawOrder[0], skeleton->slots[0]);
  EXPECT_EQ(skeleton->drawOrder[1], skeleton->slots[1]);
  EXPECT_EQ(skeleton->slots[1]->attachment, newer);
  rigSkeletonDispose(skeleton);
}

TEST(RigSkeleton, DataWithoutBonesMakesNoSkeleton) {
  RigSkeletonData* empty = rigSkeletonDataCreate();
  // Data with zero bones has no root, and creation returns null.
  EXPECT_EQ(rigSkeletonCreate(empty), nullptr);
  rigSkeletonDataDispose(empty);
}

TEST(RigRegionAttachment, CornersAndTextureCoordinates) {
  RigRegionAttachment* region = rigRegionAttachmentCreate("r");
  region->width = 20;
  region->height = 10;
  region->x = 1;
  region->y = 2;
  region->rotation = 90;
  region->regionOrigWidth = 40;
  region->regionOrigHeight = 20;
  region->regionWidth = 30;  // 10 pixels stripped at the left
  region->regionHeight = 20;
  region->regionOffsetX = 10;
  // UpdateOffset reads the fields set above. Width over original width gives a scale of 20 / 40 =
  // 0.5, so offset x 10 moves the left edge from -10 to -5 and the stripped width 30 becomes 15,
  // ending at 10; then the 90° turn and the (1, 2) shift: (-5, -5) becomes (5, -5) + (1, 2) = (6,
  // -3).
  rigRegionAttachmentUpdateOffset(region);
  // Unrotated local corners: x from -5 to 10, y from -5 to 5; a quarter turn maps (px, py) to (-py, px).
  const float expected[8] = {6, -3, -4, -3, -4, 12, 6, 12};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(region->offset[i], expected[i], kTolerance) << i;

  // The last argument marks the region as rotated in its page; the rotated list is the plain list
  // started one corner later.
  rigRegionAttachmentSetUVs(region, 0.1f, 0.2f, 0.3f, 0.4f, 0);
  const float plainUvs[8] = {0.1f, 0.4f, 0.1f, 0.2f, 0.3f, 0.2f, 0.3f, 0.4f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(region->uvs[i], plainUvs[i]);
  rigRegionAttachmentSetUVs(region, 0.1f, 0.2f, 0.3f, 0.4f, 1);
  const float turnedUvs[8] = {0.3f, 0.4f, 0.1f, 0.4f, 0.1f, 0.2f, 0.3f, 0.2f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(region->uvs[i], turnedUvs[i]);

  // A root bone at x 100 with y scale 2: world vertices are the local corners with y doubled,
  // shifted by the bone's 100 and the skeleton's (3, 4).
  RigBoneData* boneData = rigBoneDataCreate("b", nullptr);
  boneData->x = 100;
  boneData->scaleY = 2;
  RigBone* bone = rigBoneCreate(boneData, nullptr);
  rigBoneUpdateWorldTransform(bone, 0, 0);
  float world[8];
  rigRegionAttachmentComputeWorldVertices(region, 3, 4, bone, world);
  for (int i = 0; i < 8; i += 2) {
    EXPECT_NEAR(world[i], expected[i] + 103, kTolerance);
    EXPECT_NEAR(world[i + 1], expected[i + 1] * 2 + 4, kTolerance);
  }
  rigBoneDispose(bone);
  rigBoneDataDispose(boneData);
  rigAttachmentDispose(region);
}

TEST(RigAttachmentLoader, AtlasLoaderBuildsRegionsAndReportsFailures) {
  // One page, "p.png", with a single rotated region "head" at (10, 20), packed 100 × 50 from an
  // original 120 × 60 with offset (2, 3).
  const std::string text =
      "p.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
      "head\nrotate: true\nxy: 10, 20\nsize: 100, 50\norig: 120, 60\noffset: 2, 3\nindex: -1\n";
  RigAtlas* atlas = rigAtlasRead(text.data(), static_cast<int>(text.size()), "");
  ASSERT_NE(atlas, nullptr);
  RigAtlasAttachmentLoader* loader = rigAtlasAttachmentLoaderCreate(atlas);

  // The loader is called with no skin; region attachments take the packed and original sizes and
  // the offset from the atlas region and keep that region as rendererObject.
  auto* region =
      static_cast<RigRegionAttachment*>(rigAttachmentLoaderNewAttachment(loader, nullptr, RIG_ATTACHMENT_REGION, "head"));
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(loader->error1, nullptr);
  EXPECT_EQ(region->rendererObject, atlas->regions);
  EXPECT_EQ(region->regionWidth, 100);
  EXPECT_EQ(region->regionOrigHeight, 60);
  EXPECT_EQ(region->regionOffsetX, 2);
  EXPECT_FLOAT_EQ(region->uvs[0], atlas->regions->u2);  // rotated: bottom-left takes (u2, v2)
  rigAttachmentDispose(region);

  // A bounding box needs no atlas region, so an unknown name still succeeds.
  RigAttachment* box = rigAttachmentLoaderNewAttachment(loader, nullptr, RIG_ATTACHMENT_BOUNDING_BOX, "box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->type, RIG_ATTACHMENT_BOUNDING_BOX);
  rigAttachmentDispose(box);

  // Failures return null and leave their text split in two: a prefix in error1 and the name in
  // error2, or the whole text in error1 with error2 null.
  EXPECT_EQ(rigAttachmentLoaderNewAttachment(loader, nullptr, RIG_ATTACHMENT_REGION, "tail"), nullptr);
  EXPECT_STREQ(loader->error1, "Region not found: ");
  EXPECT_STREQ(loader->error2, "tail");
  EXPECT_EQ(rigAttachmentLoaderNewAttachment(loader, nullptr, RIG_ATTACHMENT_REGION_SEQUENCE, "head"), nullptr);
  EXPECT_STREQ(loader->error1, "Unknown attachment type: 1");
  EXPECT_EQ(loader->error2, nullptr);

  rigAttachmentLoaderDispose(loader);
  rigAtlasDispose(atlas);
}

// The particle lists, the cross-promotion XML, configuration.plist and Info.plist parse and hold
// what their readers need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "BundleFiles.h"

using namespace bundletest;

// Each "particles" row of the manifest names a list that must exist in both device folders.
TEST(BundleConfig, ParticleListsRunForeverWithTheirTextureBeside) {
  const char* required[] = {"maxParticles", "angle", "angleVariance", "duration", "blendFuncSource",
                            "blendFuncDestination", "startColorRed", "startColorAlpha", "finishColorAlpha",
                            "startParticleSize", "finishParticleSize", "sourcePositionVariancex",
                            "emitterType", "gravityx", "gravityy", "speed", "speedVariance",
                            "particleLifespan", "textureFileName"};
  int lists = 0;
  for (const auto& row : readManifest()) {
    if (row.kind != "particles") continue;
    for (const char* device : kDevices) {
      ++lists;
      const std::string folder = kBundle + "/" + device + "/";
      SCOPED_TRACE(folder + row.name);
      Plist p;
      // A list that does not parse stops this test at once, since the checks below would only add
      // noise.
      ASSERT_TRUE(readPlist(folder + row.name, p));
      ASSERT_EQ(p.kind, Plist::Dict);
      for (const char* key : required) EXPECT_NE(p.find(key), nullptr) << key;
      EXPECT_EQ(std::atof(p.str("duration").c_str()), -1.0);  // emits until stopped
      EXPECT_GT(std::atof(p.str("particleLifespan").c_str()), 0.0);
      EXPECT_GT(std::atoi(p.str("maxParticles").c_str()), 0);
      // The values are compared as text, as the reader keeps them, so "0.0" or " 1" would not
      // match.
      EXPECT_EQ(p.str("emitterType"), "0");
      EXPECT_EQ(p.str("blendFuncSource"), "1");  // textures arrive premultiplied
      EXPECT_EQ(p.str("blendFuncDestination"), "771");
      // The texture name is looked up in the list's own device folder.
      const ImageSize texture = imageFileSize(folder + p.str("textureFileName"));
      EXPECT_TRUE(texture.ok()) << "no texture beside the list";
    }
  }
  // Three particle rows times two devices; adding or removing a particle row in the manifest
  // changes this count.
  EXPECT_EQ(lists, 6);
}

TEST(BundleConfig, CrossPromotionSampleUsesOnlyShippedImages) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile((kBundle + "/qfcollect.xml").c_str()), tinyxml2::XML_SUCCESS);
  std::set<std::string> titles;
  int bigAdItems = 0;
  for (const auto* section = doc.RootElement()->FirstChildElement("section"); section;
       section = section->NextSiblingElement("section")) {
    const std::string title = section->FirstChildElement("title")->GetText();
    titles.insert(title);
    for (const auto* item = section->FirstChildElement("appitem"); item; item = item->NextSiblingElement("appitem")) {
      // Only the items in the section titled big_ad are counted.
      if (title == "big_ad") ++bigAdItems;
      const auto* url = item->FirstChildElement("image_url");
      if (!url) continue;
      const std::string u = url->GetText();
      // The images sit under the reserved .invalid domain, which never resolves, so the sample
      // never fetches anything.
      EXPECT_NE(u.find(".invalid/"), std::string::npos) << u;
      // Only the last path piece is kept: an address ending in "/a/b.png" is looked up as
      // qfcollect/main/b.png in each device folder.
      const std::string file = "qfcollect/main/" + u.substr(u.find_last_of('/') + 1);
      for (const char* device : kDevices)
        EXPECT_TRUE(imageFileSize(kBundle + "/" + device + "/" + file).ok()) << device << "/" << file;
    }
  }
  const std::set<std::string> expected = {"big_ad", "suggest", "mailing_list", "feedback",
                                          "More games", "sliding_ad", "menu_ad"};
  // Set equality fails on a missing section title or an extra one.
  EXPECT_EQ(titles, expected);
  EXPECT_GE(bigAdItems, 2);  // the rotation needs two items
}

TEST(BundleConfig, ConfigurationAndInformationListsShareTheAppId) {
  Plist config, info;
  ASSERT_TRUE(readPlist(kBundle + "/configuration.plist", config));
  ASSERT_TRUE(readPlist(kBundle + "/Info.plist", info));
  for (const char* key : {"FLURRY_APP_ID", "CHARTBOOST_ID", "CHARTBOOST_SIGNATURE", "APP_ID", "APP_TITLE"}) {
    const Plist* v = config.find(key);
    ASSERT_NE(v, nullptr) << key;
    EXPECT_EQ(v->kind, Plist::Text) << key;
  }
  // These two keys must be present but empty.
  EXPECT_EQ(config.str("FLURRY_APP_ID"), "");
  EXPECT_EQ(config.str("CHARTBOOST_SIGNATURE"), "");
  EXPECT_FALSE(config.str("APP_ID").empty());
  EXPECT_EQ(info.str("APP_ID"), config.str("APP_ID"));
  // Three pieces, "pawclinic" third, and the part after "quillfen." names the configuration.
  const std::string id = info.str("CFBundleIdentifier");
  // Exactly two dots means exactly three pieces.
  ASSERT_EQ(std::count(id.begin(), id.end(), '.'), 2) << id;
  EXPECT_EQ(id.substr(id.rfind('.') + 1), "pawclinic");
  ASSERT_NE(id.find("quillfen."), std::string::npos);
  // The 9 skips the searched prefix with its dot, so for a three-piece id whose middle piece is
  // that prefix, what follows must be the last piece alone.
  EXPECT_EQ(id.substr(id.find("quillfen.") + 9), "pawclinic");
}

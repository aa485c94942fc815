// Sample configuration: every cross-promotion section kind with items whose images ship in the
// bundle (so nothing is downloaded at launch), and empty service ids (no real ids are shipped).
#include "assetgen/ConfigWriter.h"

#include <string>

#include "assetgen/PlistWriter.h"

namespace assetgen {
namespace {

// Hosts under ".invalid" can never resolve: the sample points nowhere real.
const char kCrossPromotion[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<qfcollect>
  <timestamp>1700000000</timestamp>
  <mode>collection</mode>
  <paid_links>none</paid_links>
  <section>
    <title>big_ad</title>
    <big_ad_mode>cycle</big_ad_mode>
    <appitem><app_title>Sample Game One</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_bigad_1.png</image_url><appstore_url>https://store.example.invalid/app/1</appstore_url><local_app_id>qfsampleone</local_app_id><app_status>new</app_status><open_mode>bundle_store</open_mode></appitem>
    <appitem><app_title>Sample Game Two</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_bigad_2.png</image_url><appstore_url>https://store.example.invalid/app/2</appstore_url><local_app_id>qfsampletwo</local_app_id><app_status>free</app_status><open_mode>qfcollect</open_mode></appitem>
  </section>
  <section><title>suggest</title><appitem><app_title>suggest_review</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_suggest.png</image_url></appitem></section>
  <section><title>mailing_list</title><appitem><app_title>subscribe</app_title></appitem></section>
  <section>
    <title>feedback</title>
    <appitem><app_title>facebook</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_fb.png</image_url></appitem>
    <appitem><app_title>rate</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_rate.png</image_url></appitem>
    <appitem><app_title>feedback</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_feedback.png</image_url></appitem>
  </section>
  <section>
    <title>More games</title><color>blue</color><max_items>0</max_items>
    <appitem><app_title>Sample Game One</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_app_1.png</image_url><local_app_id>qfsampleone</local_app_id><app_status>fan</app_status></appitem>
    <appitem><app_title>Sample Game Two</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_app_2.png</image_url><local_app_id>qfsampletwo</local_app_id><app_status>free</app_status></appitem>
    <appitem><app_title>Sample Game Three</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_app_3.png</image_url><local_app_id>qfsamplethree</local_app_id><app_status>new</app_status><stealth_mode>false</stealth_mode></appitem>
  </section>
  <section><title>sliding_ad</title><slide_mode>cycle</slide_mode><appitem><app_title>sliding_ad</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_slide_1.png</image_url><open_mode>bundle_store</open_mode></appitem></section>
  <section><title>menu_ad</title><menu_ad_mode>cycle</menu_ad_mode><appitem><app_title>menu_ad</app_title><image_url>https://storage.example.invalid/qfcollect/qfi_menu_1.png</image_url></appitem></section>
</qfcollect>
)";

// Builds the list with PlistWriter in the order beginDict, entries, endDict, then finish, which
// returns the text.
std::string configurationList() {
  PlistWriter p;
  p.beginDict();
  p.entry("FLURRY_APP_ID", "");  // empty: the analytics start-up is skipped
  p.entry("CHARTBOOST_ID", "");
  p.entry("CHARTBOOST_SIGNATURE", "");  // never ship a real signature
  // The same kAppId constant goes into Info.plist, so the two lists always agree.
  p.entry("APP_ID", kAppId);
  p.entry("APP_TITLE", "Vet Game");
  p.endDict();
  return p.finish();
}

// Holds only the app id and the bundle identifier. The header explains the three-piece form the
// identifier must keep.
std::string informationList() {
  PlistWriter p;
  p.beginDict();
  p.entry("APP_ID", kAppId);
  p.entry("CFBundleIdentifier", kBundleIdentifier);
  p.endDict();
  return p.finish();
}

}  // namespace

// The three results are held in separate variables before being combined. That way every file is
// attempted even when an earlier write fails, whereas chaining the writes with && would skip the
// later ones.
bool writeConfiguration(BundleOutput& bundle) {
  // The XML text is written exactly as stored. BundleOutput leaves a file alone when its bytes
  // already match.
  const bool xml = bundle.write("qfcollect.xml", kCrossPromotion);
  const bool config = bundle.write("configuration.plist", configurationList());
  const bool info = bundle.write("Info.plist", informationList());
  // True only when all three files were written or were already identical on disk.
  return xml && config && info;
}

}  // namespace assetgen

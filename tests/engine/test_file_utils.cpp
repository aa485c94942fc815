// File utilities: search order, the full-path cache, the lookup dictionary, whole-file and zip
// reads, and property lists both ways.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCPoolStack.h"
#include "engine/base/CCString.h"
#include "engine/platform/CCFileUtils.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/PropertyList.h"

using namespace canvas;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCPoolStack::sharedPoolStack()->push();
    host::Bundle::setMainPath(bundle.file("App"));
    host::AppHome::setRoot(home.file("home"));
    bundle.write("App/a.png", "root a");
    bundle.write("App/ipad/a.png", "ipad a");
    bundle.write("App/ipad/only.png", "ipad only");
    bundle.write("App/ipad/hd/b.png", "hd b");
    bundle.write("App/sub/c.txt", "c");
    files = CCFileUtils::sharedFileUtils();
  }
  // purgeFileUtils drops the shared instance, so search paths, resolution order and the path cache
  // of one test cannot leak into the next.
  void TearDown() override {
    CCFileUtils::purgeFileUtils();
    CCPoolStack::purgePoolStack();
    host::Bundle::setMainPath("");
    host::AppHome::setRoot("");
  }
  // size starts at a non-zero value, so an empty file reads back as "" only if the call really
  // sets size to 0. The returned buffer belongs to the caller and is freed with delete[].
  std::string read(const std::string& name) {
    unsigned long size = 123;
    unsigned char* data = files->getFileData(name.c_str(), "rb", &size);
    std::string text = data ? std::string(reinterpret_cast<char*>(data), size) : "<null>";
    delete[] data;
    return text;
  }
  testsupport::TempDir bundle, home;
  CCFileUtils* files = nullptr;
};

}  // namespace

TEST_F(FileUtilsTest, InitialListsAndTypeId) {
  // A fresh instance searches only the bundle root, written as a single empty entry, and its
  // writable path is the Documents folder under the app home, with a trailing slash.
  EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{""});
  EXPECT_EQ(files->getSearchResolutionsOrder(), std::vector<std::string>{""});
  EXPECT_EQ(files->getClassTypeInfo(), TypeInfo::hashTypeName("N6canvas11CCFileUtilsE"));
  EXPECT_EQ(files->getWritablePath(), home.file("home/Documents") + "/");
  EXPECT_TRUE(files->isPopupNotify());
}

TEST_F(FileUtilsTest, SearchPathsAndResolutionFoldersResolveInOrder) {
  files->addSearchPath("ipad");
  // addSearchPath appends after the root and adds a trailing slash, so the root copy of a.png
  // still wins.
  EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"", "ipad/"}));
  EXPECT_EQ(files->fullPathForFilename("a.png"), bundle.file("App/a.png"));  // root first
  EXPECT_EQ(files->fullPathForFilename("only.png"), bundle.file("App/ipad/only.png"));
  EXPECT_EQ(files->fullPathForFilename("sub/c.txt"), bundle.file("App/sub/c.txt"));
  // Names that resolve nowhere, relative or absolute, come back unchanged.
  EXPECT_EQ(files->fullPathForFilename("missing.png"), "missing.png");
  EXPECT_EQ(files->fullPathForFilename("/not/there.png"), "/not/there.png");

  files->setSearchResolutionsOrder({"hd"});
  // setSearchResolutionsOrder adds slashes and appends the empty entry when it is missing, without
  // duplicating one that is already given.
  EXPECT_EQ(files->getSearchResolutionsOrder(), (std::vector<std::string>{"hd/", ""}));
  files->setSearchResolutionsOrder({"hd", ""});
  EXPECT_EQ(files->getSearchResolutionsOrder(), (std::vector<std::string>{"hd/", ""}));
  files->addSearchResolutionsOrder("x");
  // addSearchResolutionsOrder appends the entry as given, without adding a slash.
  EXPECT_EQ(files->getSearchResolutionsOrder().back(), "x");
  files->setSearchPaths({"ipad"});
  // setSearchPaths puts the root last, so ipad now wins: a.png resolves to ipad/a.png, and b.png
  // is found by joining the ipad path with the hd resolution.
  EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"ipad/", ""}));
  EXPECT_EQ(files->fullPathForFilename("b.png"), bundle.file("App/ipad/hd/b.png"));
  EXPECT_EQ(files->fullPathForFilename("a.png"), bundle.file("App/ipad/a.png"));

  // Removing a path that is not in the list leaves the two entries as they are.
  files->removeSearchPath("nowhere");
  EXPECT_EQ(files->getSearchPaths().size(), 2u);
  files->removeSearchPath("ipad");
  EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{""});
  // An absolute search path is kept as given, plus a trailing slash, and names are looked up
  // directly under it.
  files->setSearchPaths({bundle.file("App/sub")});
  EXPECT_EQ(files->getSearchPaths()[0], bundle.file("App/sub") + "/");
  EXPECT_EQ(files->fullPathForFilename("c.txt"), bundle.file("App/sub/c.txt"));
}

// Once resolved, a name maps to the cached path even after the file is deleted or the search paths
// change. Only purgeCachedEntries forces a new lookup, which then finds the ipad copy.
TEST_F(FileUtilsTest, ResolutionsAreCachedUntilACacheEmptyingCall) {
  EXPECT_EQ(files->fullPathForFilename("a.png"), bundle.file("App/a.png"));
  std::filesystem::remove(bundle.file("App/a.png"));
  EXPECT_EQ(files->fullPathForFilename("a.png"), bundle.file("App/a.png"));  // cached
  files->addSearchPath("ipad");  // does not empty the cache
  EXPECT_EQ(files->fullPathForFilename("a.png"), bundle.file("App/a.png"));
  files->purgeCachedEntries();
  EXPECT_EQ(files->fullPathForFilename("a.png"), bundle.file("App/ipad/a.png"));
}

TEST_F(FileUtilsTest, LookupDictionaryRenamesFiles) {
  // The lookup file must carry version 1 in its metadata. Its filenames map alias.png to
  // sub/c.txt, and blank.png to an empty string.
  bundle.write("App/lookup.plist",
               "<plist><dict><key>metadata</key><dict><key>version</key><integer>1</integer></dict>"
               "<key>filenames</key><dict><key>alias.png</key><string>sub/c.txt</string>"
               "<key>blank.png</key><string></string></dict></dict></plist>");
  files->loadFilenameLookupDictionaryFromFile("lookup.plist");
  EXPECT_EQ(files->fullPathForFilename("alias.png"), bundle.file("App/sub/c.txt"));
  EXPECT_EQ(files->getNewFilename("blank.png"), "blank.png");  // empty values are ignored
  // fullPathFromRelativeFile renames the file first and then prefixes the folder of the relative
  // file, giving "fonts/" plus "sub/c.txt". With no folder in the relative file, the unrenamed
  // x.png comes back as is.
  EXPECT_STREQ(files->fullPathFromRelativeFile("alias.png", "fonts/f.fnt"), "fonts/sub/c.txt");
  EXPECT_STREQ(files->fullPathFromRelativeFile("x.png", "f.fnt"), "x.png");

  bundle.write("App/v2.plist",
               "<plist><dict><key>metadata</key><dict><key>version</key><integer>2</integer></dict>"
               "<key>filenames</key><dict/></dict></plist>");
  // A dictionary with another version is ignored, so the version 1 mapping stays in force until
  // the lookup dictionary is set to null.
  files->loadFilenameLookupDictionaryFromFile("v2.plist");  // other versions change nothing
  EXPECT_EQ(files->getNewFilename("alias.png"), "sub/c.txt");
  files->setFilenameLookupDictionary(nullptr);
  EXPECT_EQ(files->getNewFilename("alias.png"), "alias.png");
}

TEST_F(FileUtilsTest, WholeFileReads) {
  bundle.write("App/empty.bin", "");
  EXPECT_EQ(read("sub/c.txt"), "c");
  EXPECT_EQ(read("empty.bin"), "");
  EXPECT_EQ(read("missing.bin"), "<null>");
  EXPECT_EQ(read(bundle.file("App/sub")), "<null>");  // a folder is unreadable
}

// Builds a real archive with minizip: one deflated 5000-byte entry in a subfolder.
TEST_F(FileUtilsTest, ZipEntries) {
  const std::string zipPath = bundle.file("arch.zip");
  zipFile zf = zipOpen(zipPath.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  const std::string body(5000, 'z');
  zipOpenNewFileInZip(zf, "dir/Entry.json", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9);
  zipWriteInFileInZip(zf, body.data(), static_cast<unsigned>(body.size()));
  zipCloseFileInZip(zf);
  zipClose(zf, nullptr);

  unsigned long size = 1;
  unsigned char* data = files->getFileDataFromZip(zipPath.c_str(), "dir/Entry.json", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), body);
  delete[] data;
  struct Miss {
    const char* zip;
    const char* entry;
  } misses[] = {{zipPath.c_str(), "dir/entry.json"},  // case-sensitive
                {zipPath.c_str(), nullptr},
                {"", "dir/Entry.json"},
                {"/no/such.zip", "dir/Entry.json"}};
  for (const Miss& m : misses) {
    size = 1;
    EXPECT_EQ(files->getFileDataFromZip(m.zip, m.entry, &size), nullptr);
    EXPECT_EQ(size, 0u);
  }
  // An archive cut short: the entry cannot be read whole.
  std::string whole = testsupport::TempDir::read(zipPath);
  // The copy keeps the first 60 bytes and zeroes the rest, so the file has its full length but no
  // usable data or directory.
  std::string cut = bundle.write("cut.zip", whole.substr(0, 60) + std::string(whole.size() - 60, '\0'));
  EXPECT_EQ(files->getFileDataFromZip(cut.c_str(), "dir/Entry.json", &size), nullptr);
}

TEST_F(FileUtilsTest, PropertyListsConvertToContainersAndBack) {
  bundle.write("App/p.plist",
               "<plist><dict><key>n</key><integer>3</integer><key>t</key><true/>"
               "<key>r</key><real>1.5</real><key>s</key><string>text</string>"
               "<key>d</key><data>AAE=</data><key>when</key><date>2020-01-01T00:00:00Z</date>"
               "<key>list</key><array><string>a</string><dict><key>k</key><string>v</string></dict>"
               "</array></dict></plist>");
  // The create form hands the caller one reference, which is released at the end of the test.
  // Integers, booleans and reals come back as strings, with true read as "1", while data and date
  // values are dropped.
  CCDictionary* dict = files->createCCDictionaryWithContentsOfFile("p.plist");
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->retainCount(), 1u);
  EXPECT_EQ(dict->valueForKey("n")->text(), "3");
  EXPECT_EQ(dict->valueForKey("t")->text(), "1");
  EXPECT_EQ(dict->valueForKey("r")->text(), "1.5");
  EXPECT_EQ(dict->valueForKey("s")->text(), "text");
  EXPECT_EQ(dict->objectForKey("d"), nullptr);
  EXPECT_EQ(dict->objectForKey("when"), nullptr);
  auto* list = dynamic_cast<CCArray*>(dict->objectForKey("list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2u);
  EXPECT_EQ(dynamic_cast<CCDictionary*>(list->objectAtIndex(1))->valueForKey("k")->text(), "v");

  // Written back: boxed numbers are skipped, the rest survives; the result is reported.
  dict->setObject(CCInteger::create(7), "boxed");
  const std::string out = home.file("out.plist");
  EXPECT_TRUE(files->writeToFile(dict, out));
  CCDictionary* back = files->createCCDictionaryWithContentsOfFile(out);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->objectForKey("boxed"), nullptr);
  EXPECT_EQ(back->valueForKey("s")->text(), "text");
  EXPECT_EQ(dynamic_cast<CCArray*>(back->objectForKey("list"))->count(), 2u);
  // Writing into a missing folder reports false, but writing a null dictionary reports true and
  // leaves a readable plist with no entries.
  EXPECT_FALSE(files->writeToFile(dict, home.file("no/such/folder/x.plist")));
  EXPECT_TRUE(files->writeToFile(nullptr, out));
  back->release();
  back = files->createCCDictionaryWithContentsOfFile(out);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->count(), 0u);
  back->release();
  dict->release();

  EXPECT_EQ(files->createCCDictionaryWithContentsOfFile("missing.plist"), nullptr);
  bundle.write("App/arr.plist", "<plist><array><string>x</string><integer>2</integer></array></plist>");
  // A plist whose root is an array gives null as a dictionary but two items as an array. A missing
  // file gives null as a dictionary but an empty array, which still needs releasing.
  EXPECT_EQ(files->createCCDictionaryWithContentsOfFile("arr.plist"), nullptr);
  CCArray* array = files->createCCArrayWithContentsOfFile("arr.plist");
  ASSERT_EQ(array->count(), 2u);
  EXPECT_EQ(dynamic_cast<CCString*>(array->objectAtIndex(1))->text(), "2");
  array->release();
  array = files->createCCArrayWithContentsOfFile("missing.plist");
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->count(), 0u);
  array->release();
}

TEST_F(FileUtilsTest, DictionaryAndTextReadFromFilesByName) {
  bundle.write("App/list.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>name</key><string>rex</string></dict></plist>\n");
  // Ten bytes with a zero byte at index 5.
  bundle.write("App/note.txt", std::string("hello\0tail", 10));

  CCDictionary* owned = CCDictionary::newWithContentsOfFile("list.plist");
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->retainCount(), 1u) << "the new form is owned by the caller";
  EXPECT_EQ(owned->valueForKey("name")->cString(), std::string("rex"));
  owned->release();

  CCDictionary* autoreleased = CCDictionary::createWithContentsOfFile("list.plist");
  ASSERT_NE(autoreleased, nullptr);
  EXPECT_EQ(autoreleased->count(), 1u);

  CCString* text = CCString::createWithContentsOfFile("note.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->cString(), std::string("hello")) << "the text ends at the first zero byte";

  // A null filename is treated like a missing file by all three factories.
  for (const char* missing : {"nothing.plist", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(CCDictionary::newWithContentsOfFile(missing), nullptr);
    EXPECT_EQ(CCDictionary::createWithContentsOfFile(missing), nullptr);
    EXPECT_EQ(CCString::createWithContentsOfFile(missing), nullptr);
  }
}

TEST_F(FileUtilsTest, ZipEntriesWhoseStatedSizeLiesAreRefused) {
  const std::string zipPath = bundle.file("arch.zip");
  zipFile zf = zipOpen(zipPath.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  const std::string body(5000, 'z');
  zipOpenNewFileInZip(zf, "e.json", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9);
  zipWriteInFileInZip(zf, body.data(), static_cast<unsigned>(body.size()));
  zipCloseFileInZip(zf);
  zipClose(zf, nullptr);
  const std::string whole = testsupport::TempDir::read(zipPath);

  // The same archive with the entry's uncompressed size rewritten in both of its headers.
  auto withStatedSize = [&](uint32_t size) {
    std::string z = whole;
    const std::string bytes{char(size), char(size >> 8), char(size >> 16), char(size >> 24)};
    z.replace(z.find("PK\3\4") + 22, 4, bytes);
    z.replace(z.find("PK\1\2") + 24, 4, bytes);
    return bundle.write("lying.zip", z);
  };
  unsigned long size = 1;
  testsupport::LogCapture log;
  // 0xFFFFFFF0 is 4294967280 bytes, which is refused before any reading and is named in the log.
  EXPECT_EQ(files->getFileDataFromZip(withStatedSize(0xFFFFFFF0u).c_str(), "e.json", &size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_TRUE(log.contains("claims 4294967280 bytes"));
  // Less than it holds: the entry's checksum does not match what was read.
  EXPECT_EQ(files->getFileDataFromZip(withStatedSize(100).c_str(), "e.json", &size), nullptr);
  EXPECT_EQ(size, 0u);
  // More than it holds (but within the limit).
  EXPECT_EQ(files->getFileDataFromZip(withStatedSize(6000).c_str(), "e.json", &size), nullptr);
  unsigned char* data = files->getFileDataFromZip(withStatedSize(5000).c_str(), "e.json", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 5000u);
  delete[] data;
}

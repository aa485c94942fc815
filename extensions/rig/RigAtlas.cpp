// Atlas text reading. Lines are read strictly by position; a value is what follows the line's
// first colon, so key words are never compared.
#include "extensions/rig/RigAtlas.h"

#include <cctype>
#include <cstring>
#include <string>

#include "engine/base/CCLog.h"
#include "engine/support/ccNamedFiles.h"
#include "extensions/rig/RigExtension.h"
#include "host/foundation/Printable.h"

namespace {

// Listed in the order of RigAtlasFormat, so the index found is the enum value; the filter names
// follow RigAtlasFilter the same way.
const char* const kFormatNames[] = {"Alpha", "Intensity", "LuminanceAlpha", "RGB565",
                                    "RGBA4444", "RGB888", "RGBA8888"};
const char* const kFilterNames[] = {"Nearest", "Linear", "MipMap",
                                    "MipMapNearestNearest", "MipMapLinearNearest", "MipMapNearestLinear",
                                    "MipMapLinearLinear"};

// A half-open character range into the atlas text; nothing is copied until text() is called.
struct Span {
  const char* begin;
  const char* end;
  size_t size() const { return static_cast<size_t>(end - begin); }
  std::string text() const { return std::string(begin, end); }
};

// Casting to unsigned char keeps std::isspace defined for bytes above 127.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

Span trim(Span s) {
  while (s.begin < s.end && isSpace(*s.begin)) ++s.begin;
  while (s.end > s.begin && isSpace(s.end[-1])) --s.end;
  return s;
}

// The reader's cursor over one text.
struct LineReader {
  const char* cursor;
  const char* end;

  // Splits only at line feeds, and the trim drops a carriage return before the feed. A last line
  // without a line feed is still returned; false comes only when the text is used up.
  bool readLine(Span* line) {
    if (cursor >= end) return false;
    line->begin = cursor;
    while (cursor < end && *cursor != '\n') ++cursor;
    line->end = cursor;
    if (cursor < end) ++cursor;  // past the line feed
    *line = trim(*line);
    return true;
  }

  // A line "key: value"; the value, trimmed.
  bool readValue(Span* value) {
    Span line;
    if (!readLine(&line)) return false;
    // Only the first colon counts, so a value may itself contain colons; a line with no colon
    // fails.
    const char* colon = static_cast<const char*>(std::memchr(line.begin, ':', line.size()));
    if (!colon) return false;
    *value = trim(Span{colon + 1, line.end});
    return true;
  }

  // A line "key: a, b[, c[, d]]"; returns the number of values (2 to 4), or 0 when malformed.
  int readTuple(Span tuple[4]) {
    Span line;
    if (!readLine(&line)) return 0;
    const char* colon = static_cast<const char*>(std::memchr(line.begin, ':', line.size()));
    if (!colon) return 0;
    const char* start = colon + 1;
    int count = 0;
    // At most three commas split the line, so the fourth value keeps any further commas. "size:
    // 64, 32" gives 2 values, "split: 1, 2, 3, 4" gives 4, and a line with no comma gives 0.
    for (; count < 3; ++count) {
      const char* comma = static_cast<const char*>(std::memchr(start, ',', static_cast<size_t>(line.end - start)));
      if (!comma) break;
      tuple[count] = trim(Span{start, comma});
      start = comma + 1;
    }
    if (count == 0) return 0;
    tuple[count] = trim(Span{start, line.end});
    return count + 1;
  }
};

// Decimal integer from the value's start; what follows the digits is ignored.
int toInt(Span value) {
  const char* p = value.begin;
  while (p < value.end && isSpace(*p)) ++p;
  bool negative = false;
  // Only one sign character is taken. A value with no digits gives 0, and "12px" gives 12.
  if (p < value.end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  long long n = 0;
  while (p < value.end && *p >= '0' && *p <= '9') {
    n = n * 10 + (*p++ - '0');
    // Clamping at 2^31 while reading keeps the sum from overflowing. It also lets "-2147483648"
    // come out exactly as the int minimum, while larger positive values are cut to 2147483647
    // below.
    if (n > 2147483648LL) n = 2147483648LL;
  }
  if (negative) n = -n;
  if (n > 2147483647LL) n = 2147483647LL;
  return static_cast<int>(n);
}

// Prefix match: value equals word when it is word or a leading part of it.
bool equalsWord(Span value, const char* word) {
  // "Lin" equals "Linear", but "Linears" does not, since a value longer than the word never
  // matches.
  return value.size() <= std::strlen(word) && std::strncmp(word, value.begin, value.size()) == 0;
}

// The names are tried from the last to the first; the first that starts with value wins.
int indexOf(const char* const* names, int count, Span value) {
  // A value that leads several names gets the highest index: "RGB" matches RGB888 at 5 before
  // RGB565 at 3. -1 means no name fits.
  for (int i = count - 1; i >= 0; --i)
    if (equalsWord(value, names[i])) return i;
  return -1;
}

// Walks to the tail so pages and regions keep file order.
template <typename T>
void append(T** head, T* item) {
  while (*head) head = &(*head)->next;
  *head = item;
}

}  // namespace

RigAtlasPage* rigAtlasPageCreate(const char* name) {
  auto* self = static_cast<RigAtlasPage*>(rigCalloc(1, sizeof(RigAtlasPage)));
  // The page keeps its own copy of the name, so the text buffer may be released after reading.
  self->name = rigCopyString(name);
  return self;
}

void rigAtlasPageDispose(RigAtlasPage* self) {
  if (!self) return;
  rigAtlasPageDisposeTexture(self);
  rigFree(const_cast<char*>(self->name));
  rigFree(self);
}

RigAtlasRegion* rigAtlasRegionCreate() { return static_cast<RigAtlasRegion*>(rigCalloc(1, sizeof(RigAtlasRegion))); }

void rigAtlasRegionDispose(RigAtlasRegion* self) {
  if (!self) return;
  rigFree(const_cast<char*>(self->name));
  rigFree(self->splits);
  rigFree(self->pads);
  rigFree(self);
}

// Reads blocks: a page name line with its format, filter and repeat lines, followed by its
// regions, each a name line and fixed value lines. A blank line ends the page, so the next
// non-blank line names a new page.
RigAtlas* rigAtlasRead(const char* text, int length, const char* directory) {
  if (!text || length < 0) return nullptr;
  auto* self = static_cast<RigAtlas*>(rigCalloc(1, sizeof(RigAtlas)));
  LineReader reader{text, text + length};
  std::string dir = directory ? directory : "";
  // A directory already ending in either separator gets none added; an empty directory leaves page
  // names as written.
  bool needsSlash = !dir.empty() && dir.back() != '/' && dir.back() != '\\';

  RigAtlasPage* page = nullptr;
  Span line;
  Span tuple[4];
  // Any malformed line releases the whole partial atlas, including pages whose textures were
  // already created, and yields null.
  auto fail = [&]() -> RigAtlas* {
    rigAtlasDispose(self);
    return nullptr;
  };

  while (reader.readLine(&line)) {
    if (line.size() == 0) {
      page = nullptr;
      continue;
    }
    if (!page) {
      std::string name = line.text();
      // Page images are looked for only inside the atlas's own folder.
      if (!canvas::ccIsNameInsideFolder(name)) {
        canvas::CCLog("Rig: the atlas page %s lies outside the atlas's folder",
                      host::printable(name).c_str());
        return fail();
      }
      page = rigAtlasPageCreate(name.c_str());
      append(&self->pages, page);
      std::string path = dir + (needsSlash ? "/" : "") + name;

      if (!reader.readValue(&line)) return fail();
      // Unknown format and filter names are stored as -1.
      page->format = indexOf(kFormatNames, 7, line);

      if (!reader.readTuple(tuple)) return fail();
      page->minFilter = indexOf(kFilterNames, 7, tuple[0]);
      page->magFilter = indexOf(kFilterNames, 7, tuple[1]);

      if (!reader.readValue(&line)) return fail();
      // "none" leaves both wraps at 0, RIG_ATLAS_WRAP_NONE, from the zero-filled page. Otherwise
      // only the first character counts: "x" repeats u and clamps v, "y" clamps u and repeats v,
      // and "xy" repeats both.
      if (line.text() != "none") {
        char first = line.size() > 0 ? *line.begin : '\0';
        page->uWrap = first == 'y' ? RIG_ATLAS_CLAMP_TO_EDGE : RIG_ATLAS_REPEAT;
        page->vWrap = first == 'x' ? RIG_ATLAS_CLAMP_TO_EDGE : RIG_ATLAS_REPEAT;
      }

      // The hook is expected to fill width and height, which every region's texture coordinates
      // are divided by.
      rigAtlasPageCreateTexture(page, path.c_str());
      // Without a texture size no texture coordinate can be computed.
      if (page->width <= 0 || page->height <= 0) return fail();
      continue;
    }

    RigAtlasRegion* region = rigAtlasRegionCreate();
    append(&self->regions, region);
    region->page = page;
    region->name = rigCopyString(line.text().c_str());

    if (!reader.readValue(&line)) return fail();
    // By the prefix match, "true" gives 1 and "false" gives 0.
    region->rotate = equalsWord(line, "true");

    // Position and size must each have exactly two values.
    if (reader.readTuple(tuple) != 2) return fail();
    region->x = toInt(tuple[0]);
    region->y = toInt(tuple[1]);

    if (reader.readTuple(tuple) != 2) return fail();
    region->width = toInt(tuple[0]);
    region->height = toInt(tuple[1]);

    float pageWidth = static_cast<float>(page->width);
    float pageHeight = static_cast<float>(page->height);
    // Example: a 256-pixel-wide page with x 64 and width 32 gives u 0.25 and u2 0.375. A rotated
    // region spans its height along u and its width along v instead.
    region->u = region->x / pageWidth;
    region->v = region->y / pageHeight;
    if (region->rotate) {
      // The sum is taken in long long so large coordinates cannot overflow int before the
      // division.
      region->u2 = static_cast<float>(static_cast<long long>(region->x) + region->height) / pageWidth;
      region->v2 = static_cast<float>(static_cast<long long>(region->y) + region->width) / pageHeight;
    } else {
      region->u2 = static_cast<float>(static_cast<long long>(region->x) + region->width) / pageWidth;
      region->v2 = static_cast<float>(static_cast<long long>(region->y) + region->height) / pageHeight;
    }

    // Split and pad lines are optional and are told apart by having four values. A 4-value line is
    // splits, a following 4-value line is pads, and the first line with fewer values is already
    // the original size, left in tuple for the lines after the branch.
    int count = reader.readTuple(tuple);
    if (!count) return fail();
    if (count == 4) {
      region->splits = static_cast<int*>(rigCalloc(4, sizeof(int)));
      for (int i = 0; i < 4; ++i) region->splits[i] = toInt(tuple[i]);
      count = reader.readTuple(tuple);
      if (!count) return fail();
      if (count == 4) {
        region->pads = static_cast<int*>(rigCalloc(4, sizeof(int)));
        for (int i = 0; i < 4; ++i) region->pads[i] = toInt(tuple[i]);
        if (!reader.readTuple(tuple)) return fail();
      }
    }
    region->origWidth = toInt(tuple[0]);
    region->origHeight = toInt(tuple[1]);

    if (!reader.readTuple(tuple)) return fail();
    region->offsetX = toInt(tuple[0]);
    region->offsetY = toInt(tuple[1]);

    if (!reader.readValue(&line)) return fail();
    // The index is a region's last line; the next line is another region or, after a blank line, a
    // page.
    region->index = toInt(line);
  }
  return self;
}

RigAtlas* rigAtlasReadFile(const char* path) {
  if (!path) return nullptr;
  std::string full = path;
  // The directory is everything before the last slash or backslash. A path whose only slash is its
  // first character keeps "/" as the directory, and a bare file name gives an empty one.
  size_t slash = full.find_last_of("/\\");
  std::string directory;
  if (slash == 0)
    directory = full.substr(0, 1);
  else if (slash != std::string::npos)
    directory = full.substr(0, slash);

  int length = 0;
  char* data = rigReadFile(path, &length);
  if (!data) return nullptr;
  RigAtlas* atlas = rigAtlasRead(data, length, directory.c_str());
  // The text can be freed because the atlas holds copies of every name it uses.
  rigFree(data);
  return atlas;
}

void rigAtlasDispose(RigAtlas* self) {
  if (!self) return;
  // Pages are released first; regions only point at their pages and free nothing of them.
  RigAtlasPage* page = self->pages;
  while (page) {
    RigAtlasPage* next = page->next;
    rigAtlasPageDispose(page);
    page = next;
  }
  RigAtlasRegion* region = self->regions;
  while (region) {
    RigAtlasRegion* next = region->next;
    rigAtlasRegionDispose(region);
    region = next;
  }
  rigFree(self);
}

RigAtlasRegion* rigAtlasFindRegion(const RigAtlas* self, const char* name) {
  if (!self || !name) return nullptr;
  // Linear search in file order; the first region with the name wins.
  for (RigAtlasRegion* region = self->regions; region; region = region->next)
    if (std::strcmp(region->name, name) == 0) return region;
  return nullptr;
}

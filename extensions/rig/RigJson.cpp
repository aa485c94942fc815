// JSON parsing for skeleton files. Every step stops at the text's terminating zero, so a document
// cut short fails (or ends a string) there instead of reading on.
#include "extensions/rig/RigJson.h"

#include <cmath>
#include <cstring>

#include "extensions/rig/RigExtension.h"

namespace {

// Position where the last failed parse stopped. It is reset at the start of each rigJsonCreate and
// stays null when a failure came from running out of memory.
const char* gErrorPosition = nullptr;

// Arrays and objects nest at most this deep; a deeper document fails instead of exhausting the
// stack (skeleton files nest a handful of levels).
constexpr int kMaxDepth = 512;

// Zero-filled, so a new item has type RIG_JSON_FALSE and no links until it is parsed.
RigJson* newItem() { return static_cast<RigJson*>(rigCalloc(1, sizeof(RigJson))); }

// Treats every byte up to 32 (space and control characters) as whitespace. Null is passed through,
// so calls such as skip(parseValue(...)) can be chained after a failure.
const char* skip(const char* in) {
  while (in && *in && static_cast<unsigned char>(*in) <= 32) ++in;
  return in;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads four hexadecimal digits at in; -1 when they are not all there.
long hex4(const char* in) {
  // Example: "00e9" gives 0xE9 (233). A terminator among the four characters gives -1 without
  // reading past it.
  long value = 0;
  for (int i = 0; i < 4; ++i) {
    int digit = hexValue(in[i]);  // stops at the terminator, which is not a digit
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// Takes a code point and writes 1 to 4 UTF-8 bytes. Example: 0xE9 gives 0xC3 0xA9, because 0xE9>>6
// is 3 and 0xE9&0x3F is 0x29.
int encodeUtf8(unsigned long code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

// Decodes the escape after a backslash at in[0] == '\\'. Writes the bytes to out (when not null)
// and returns how many; *consumed receives the characters used, the backslash included.
int decodeEscape(const char* in, char* out, int* consumed) {
  char scratch[4];
  // During the counting pass out is null, so the bytes go to scratch and only the count matters.
  char* bytes = out ? out : scratch;
  char c = in[1];
  *consumed = 2;
  switch (c) {
    case '\0':
      *consumed = 1;  // a lone backslash at the end: the string ends here
      return 0;
    case 'b': bytes[0] = '\b'; return 1;
    case 'f': bytes[0] = '\f'; return 1;
    case 'n': bytes[0] = '\n'; return 1;
    case 'r': bytes[0] = '\r'; return 1;
    case 't': bytes[0] = '\t'; return 1;
    case 'u': {
      long code = hex4(in + 2);
      if (code < 0) return 0;  // not an escape of four digits: dropped
      *consumed = 6;
      // Code point zero and a lone low surrogate produce no bytes, but all six characters are
      // consumed.
      if (code == 0 || (code >= 0xDC00 && code <= 0xDFFF)) return 0;
      if (code >= 0xD800 && code <= 0xDBFF) {
        if (in[6] != '\\' || in[7] != 'u') return 0;
        long low = hex4(in + 8);
        if (low < 0xDC00 || low > 0xDFFF) return 0;
        *consumed = 12;
        code = 0x10000 + (((code & 0x3FF) << 10) | (low & 0x3FF));
      }
      return encodeUtf8(static_cast<unsigned long>(code), bytes);
    }
    default:
      bytes[0] = c;
      return 1;
  }
}

// Two passes through the same decodeEscape guarantee the buffer sized by the first pass is exactly
// filled by the second. Returns the position after the closing quote.
const char* parseString(RigJson* item, const char* str) {
  const char* ptr = str + 1;
  size_t length = 0;
  // First pass: the decoded length.
  while (*ptr && *ptr != '"') {
    if (*ptr == '\\') {
      int consumed;
      length += decodeEscape(ptr, nullptr, &consumed);
      ptr += consumed;
    } else {
      ++length;
      ++ptr;
    }
  }
  char* out = static_cast<char*>(rigMalloc(length + 1));
  // Running out of memory returns null without setting an error position.
  if (!out) return nullptr;
  char* write = out;
  ptr = str + 1;
  while (*ptr && *ptr != '"') {
    if (*ptr == '\\') {
      int consumed;
      write += decodeEscape(ptr, write, &consumed);
      ptr += consumed;
    } else {
      *write++ = *ptr++;
    }
  }
  *write = '\0';
  // The quote is stepped over only when present, so the terminator is never skipped.
  if (*ptr == '"') ++ptr;
  item->valueString = out;
  item->type = RIG_JSON_STRING;
  return ptr;
}

// All digits, fraction digits included, are gathered into one float. scale counts the fraction
// digits and subscale holds the exponent. Example: "-1.25e2" gives n=125, scale=-2, subscale=2, so
// the result is -125 × 10^0 = -125.
const char* parseNumber(RigJson* item, const char* num) {
  float n = 0;
  float sign = 1;
  int scale = 0;
  int subscale = 0;
  int signSubscale = 1;
  if (*num == '-') {
    sign = -1;
    ++num;
  }
  // One leading zero is consumed, and any digits after it are read as usual.
  if (*num == '0') ++num;
  while (isDigit(*num)) n = n * 10.0f + static_cast<float>(*num++ - '0');
  // A dot counts only when a digit follows it. For "1." reading stops at the dot.
  if (*num == '.' && isDigit(num[1])) {
    ++num;
    while (isDigit(*num)) {
      n = n * 10.0f + static_cast<float>(*num++ - '0');
      if (scale > -100000) --scale;
    }
  }
  if (*num == 'e' || *num == 'E') {
    ++num;
    if (*num == '+') {
      ++num;
    } else if (*num == '-') {
      signSubscale = -1;
      ++num;
    }
    // Digits beyond any meaningful exponent are read but no longer counted, so the sum cannot overflow.
    while (isDigit(*num)) {
      if (subscale < 100000) subscale = subscale * 10 + (*num - '0');
      ++num;
    }
  }
  n = sign * n * std::pow(10.0f, static_cast<float>(scale + subscale * signSubscale));
  item->valueFloat = n;
  // valueInt truncates toward zero and saturates. Examples: 3.9 gives 3, -3.9 gives -3, 1e20 gives
  // 2147483647, and NaN gives 0.
  if (std::isnan(n))
    item->valueInt = 0;
  else if (n >= 2147483647.0f)
    item->valueInt = 2147483647;
  else if (n <= -2147483648.0f)
    item->valueInt = -2147483647 - 1;
  else
    item->valueInt = static_cast<int>(n);
  item->type = RIG_JSON_NUMBER;
  return num;
}

const char* parseValue(RigJson* item, const char* value, int depth);

// Appends a new child after `last` (or as the first child); null when memory runs out.
RigJson* appendChild(RigJson* item, RigJson* last) {
  // Links the new child at the tail through next and prev, and counts it in item->size.
  RigJson* child = newItem();
  if (!child) return nullptr;
  if (last) {
    last->next = child;
    child->prev = last;
  } else {
    item->child = child;
  }
  ++item->size;
  return child;
}

// The depth has already been raised by parseValue. An empty "[ ]" yields an array with size 0 and
// no child.
const char* parseArray(RigJson* item, const char* value, int depth) {
  item->type = RIG_JSON_ARRAY;
  value = skip(value + 1);
  if (*value == ']') return value + 1;

  RigJson* child = appendChild(item, nullptr);
  if (!child) return nullptr;
  // Whitespace is skipped on both sides of each element, so the loop sees ',' or ']' directly.
  value = skip(parseValue(child, skip(value), depth));
  if (!value) return nullptr;
  while (*value == ',') {
    child = appendChild(item, child);
    if (!child) return nullptr;
    value = skip(parseValue(child, skip(value + 1), depth));
    if (!value) return nullptr;
  }
  // Any other character after an element fails at that position. The partial children stay linked
  // to item and are released with the root by rigJsonCreate.
  if (*value == ']') return value + 1;
  gErrorPosition = value;
  return nullptr;
}

// Parses one "key": value pair into child and returns the position after trailing whitespace, or
// null.
const char* parseMember(RigJson* child, const char* value, int depth) {
  if (*value != '"') {
    gErrorPosition = value;
    return nullptr;
  }
  value = skip(parseString(child, value));
  if (!value) return nullptr;
  // The parsed key is moved from valueString into name, leaving valueString free for a string
  // value.
  child->name = child->valueString;
  child->valueString = nullptr;
  if (*value != ':') {
    gErrorPosition = value;
    return nullptr;
  }
  return skip(parseValue(child, skip(value + 1), depth));
}

// Duplicate keys are all kept in order; rigJsonGetItem returns the first one.
const char* parseObject(RigJson* item, const char* value, int depth) {
  item->type = RIG_JSON_OBJECT;
  value = skip(value + 1);
  if (*value == '}') return value + 1;

  RigJson* child = appendChild(item, nullptr);
  if (!child) return nullptr;
  value = parseMember(child, value, depth);
  if (!value) return nullptr;
  while (*value == ',') {
    child = appendChild(item, child);
    if (!child) return nullptr;
    value = parseMember(child, skip(value + 1), depth);
    if (!value) return nullptr;
  }
  if (*value == '}') return value + 1;
  gErrorPosition = value;
  return nullptr;
}

const char* parseValue(RigJson* item, const char* value, int depth) {
  if (!value) return nullptr;
  // Literals match by prefix, so "nullx" reads null and leaves "x" to the caller, which then fails
  // unless this is the top-level value.
  if (std::strncmp(value, "null", 4) == 0) {
    item->type = RIG_JSON_NULL;
    return value + 4;
  }
  if (std::strncmp(value, "false", 5) == 0) {
    item->type = RIG_JSON_FALSE;
    return value + 5;
  }
  if (std::strncmp(value, "true", 4) == 0) {
    item->type = RIG_JSON_TRUE;
    item->valueInt = 1;
    return value + 4;
  }
  if (*value == '"') return parseString(item, value);
  if (*value == '-' || isDigit(*value)) return parseNumber(item, value);
  if (*value == '[' || *value == '{') {
    // Refusing to nest past kMaxDepth bounds the recursion through parseArray and parseObject.
    if (depth >= kMaxDepth) {
      gErrorPosition = value;
      return nullptr;
    }
    return *value == '[' ? parseArray(item, value, depth + 1) : parseObject(item, value, depth + 1);
  }
  gErrorPosition = value;
  return nullptr;
}

// Compares after folding only ASCII A–Z to lowercase. Null equals only null.
bool equalsIgnoringCase(const char* a, const char* b) {
  if (!a || !b) return a == b;
  for (;; ++a, ++b) {
    char ca = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
    char cb = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
    if (ca != cb) return false;
    if (ca == '\0') return true;
  }
}

}  // namespace

RigJson* rigJsonCreate(const char* text) {
  gErrorPosition = nullptr;
  if (!text) return nullptr;
  RigJson* root = newItem();
  if (!root) return nullptr;
  // On failure the whole partial tree is released through the root, and the error position set
  // during parsing is kept.
  if (!parseValue(root, skip(text), 0)) {
    rigJsonDispose(root);
    return nullptr;
  }
  return root;
}

// Example: A with children B and C and next sibling D is relinked as A,B,C,D. A is then freed and
// the walk continues at B, so every node is reached once.
void rigJsonDispose(RigJson* self) {
  // Without recursion: each value's children are spliced in ahead of its next sibling.
  while (self) {
    if (self->child) {
      RigJson* last = self->child;
      while (last->next) last = last->next;
      last->next = self->next;
      self->next = self->child;
      self->child = nullptr;
    }
    RigJson* next = self->next;
    rigFree(const_cast<char*>(self->valueString));
    rigFree(const_cast<char*>(self->name));
    rigFree(self);
    self = next;
  }
}

const char* rigJsonGetError() { return gErrorPosition; }

// Searches only direct children, comparing keys without regard to case, and returns the first
// match.
RigJson* rigJsonGetItem(const RigJson* object, const char* name) {
  if (!object) return nullptr;
  for (RigJson* child = object->child; child; child = child->next)
    if (equalsIgnoringCase(child->name, name)) return child;
  return nullptr;
}

const char* rigJsonGetString(const RigJson* object, const char* name, const char* defaultValue) {
  const RigJson* item = rigJsonGetItem(object, name);
  // A member that is present but not a string yields its null valueString, not the default.
  return item ? item->valueString : defaultValue;
}

float rigJsonGetFloat(const RigJson* object, const char* name, float defaultValue) {
  const RigJson* item = rigJsonGetItem(object, name);
  // A present member that is not a number yields 0, since only numbers set valueFloat.
  return item ? item->valueFloat : defaultValue;
}

int rigJsonGetInt(const RigJson* object, const char* name, int defaultValue) {
  const RigJson* item = rigJsonGetItem(object, name);
  // True yields 1; false, null and other non-numbers yield 0.
  return item ? item->valueInt : defaultValue;
}

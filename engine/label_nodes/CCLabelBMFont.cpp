// Bitmap-font label: character placement, line breaking, alignment, colour and opacity.
#include "engine/label_nodes/CCLabelBMFont.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/label_nodes/CCBMFontConfiguration.h"
#include "engine/sprites/CCSprite.h"
#include "engine/support/ccUTF8.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"
#include "host/foundation/Printable.h"

namespace canvas {

namespace {

const ccColor3B kWhite = {255, 255, 255};

// A new 0-terminated copy of the units (none for an empty vector).
uint16_t* copyUnits(const uint16_t* units, size_t count) {
  // The caller owns the returned array and frees it with delete[]; count 0 gives a lone
  // terminator.
  auto* out = new uint16_t[count + 1];
  if (count) std::memcpy(out, units, count * sizeof(uint16_t));
  out[count] = 0;
  return out;
}

void append(std::vector<uint16_t>& to, const std::vector<uint16_t>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// width_ of -1 means no wrapping, since updateLabel breaks lines only for a positive width.
CCLabelBMFont::CCLabelBMFont()
    : string_(nullptr),
      initialString_(nullptr),
      alignment_(kCCTextAlignmentCenter),
      width_(-1),
      configuration_(nullptr),
      lineBreakWithoutSpaces_(false),
      reusedChar_(nullptr),
      displayedOpacity_(255),
      realOpacity_(255),
      displayedColor_(kWhite),
      realColor_(kWhite),
      cascadeColorEnabled_(true),
      cascadeOpacityEnabled_(true),
      opacityModifyRGB_(false) {}

CCLabelBMFont::~CCLabelBMFont() {
  if (reusedChar_) reusedChar_->release();
  if (configuration_) configuration_->release();
  delete[] string_;
  delete[] initialString_;
}

// The short form uses width -1, so no wrapping, and left alignment, so alignLines is skipped.
CCLabelBMFont* CCLabelBMFont::create(const char* text, const char* fntFile) {
  return create(text, fntFile, -1, kCCTextAlignmentLeft, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* text, const char* fntFile, float width,
                                     CCTextAlignment alignment, const CCPoint& imageOffset) {
  auto* label = new CCLabelBMFont();
  if (label->initWithString(text, fntFile, width, alignment, imageOffset)) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

void CCLabelBMFont::purgeFontConfigurations() { FNTConfigRemoveCache(); }

// With no font file the label gets an empty texture and no configuration, so createFontChars lays
// out nothing.
bool CCLabelBMFont::init() { return initWithString(nullptr, nullptr, -1, kCCTextAlignmentLeft, CCPointZero); }

bool CCLabelBMFont::initWithString(const char* text, const char* fntFile, float width,
                                   CCTextAlignment alignment, const CCPoint& imageOffset) {
  CCTexture2D* texture = nullptr;
  if (fntFile) {
    CCBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
    if (!configuration) {
      CCLog("Bitmap font: cannot load %s", host::printable(fntFile).c_str());
      return false;
    }
    // The new configuration is retained before the old is released, so passing the same file again
    // never drops it to zero.
    configuration->retain();
    if (configuration_) configuration_->release();
    configuration_ = configuration;
    fntFile_ = fntFile;
    texture = CCTextureCache::sharedTextureCache()->addImage(configuration_->getAtlasName().c_str());
    // Without its page image the font cannot draw anything.
    if (!texture) {
      CCLog("Bitmap font: cannot load the page image of %s", host::printable(fntFile).c_str());
      return false;
    }
  } else {
    texture = new CCTexture2D();
    texture->autorelease();
  }

  if (!text) text = "";
  // The batch capacity is the UTF-8 byte count, which is never smaller than the UTF-16 unit count
  // that gets sprites.
  if (!CCSpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(std::strlen(text))))
    return false;

  width_ = width;
  alignment_ = alignment;
  displayedOpacity_ = realOpacity_ = 255;
  displayedColor_ = realColor_ = kWhite;
  cascadeOpacityEnabled_ = cascadeColorEnabled_ = true;
  setContentSize(CCExtentZero);
  // Premultiplied-alpha textures turn this flag on, and createFontChars hands it to every new
  // glyph sprite.
  opacityModifyRGB_ = getTexture()->hasPremultipliedAlpha();
  CCNode::setAnchorPoint(CCPoint(0.5f, 0.5f));
  imageOffset_ = imageOffset;

  if (reusedChar_) reusedChar_->release();
  reusedChar_ = new CCSprite();
  reusedChar_->initWithTexture(getTexture(), CCRectangle(0, 0, 0, 0), false);
  reusedChar_->setBatchNode(this);

  setString(text, true);
  return true;
}

// --- text -------------------------------------------------------------------------------------

void CCLabelBMFont::setString(const char* text) { setString(text, true); }

void CCLabelBMFont::setCString(const char* text) { setString(text); }

void CCLabelBMFont::setString(const char* text, bool update) {
  if (!text) text = "";
  if (update) initialStringUTF8_ = text;
  // Invalid UTF-8 gives no units: an empty layout.
  uint16_t* units = ccUTF8ToUTF16(text);
  setString(units, update);
  delete[] units;
}

void CCLabelBMFont::setString(const uint16_t* text, bool update) {
  uint16_t* copy = copyUnits(text, text ? static_cast<size_t>(ccUTF16Length(text)) : 0);
  // With update the units become the unbroken source text and the layout is rebuilt through
  // updateLabel; without it they replace the displayed string_ directly.
  if (update) {
    delete[] initialString_;
    initialString_ = copy;
  } else {
    delete[] string_;
    string_ = copy;
  }
  // Every glyph sprite is hidden first, so sprites past the end of a shorter new text stay hidden
  // after createFontChars shows the ones it reuses.
  if (CCArray* children = getChildren()) {
    for (unsigned int i = 0; i < children->count(); ++i)
      static_cast<CCNode*>(children->objectAtIndex(i))->setVisible(false);
  }
  createFontChars();
  if (update) updateLabel();
}

int CCLabelBMFont::kerningAmountForFirst(uint16_t first, uint16_t second) {
  if (!configuration_) return 0;
  // The key is packed as the configuration packs it; the first glyph's previous of 0xFFFF only
  // finds a pair the file lists under that id.
  return configuration_->kerningAmountForKey((static_cast<unsigned int>(first) << 16) | (second & 0xFFFFu));
}

void CCLabelBMFont::createFontChars() {
  const int n = string_ ? ccUTF16Length(string_) : 0;
  if (n == 0 || !configuration_) {
    setContentSize(CCExtentZero);
    return;
  }
  const float s = CCDirector::sharedDirector()->getContentScaleFactor();
  const float commonHeight = static_cast<float>(configuration_->getCommonHeight());

  int lines = 1;
  // Only the first n-1 units are checked, so a final newline adds no line: ab\n counts 1 line and
  // a\nb counts 2.
  for (int i = 0; i < n - 1; ++i) {
    if (string_[i] == '\n') ++lines;
  }
  const float totalHeight = commonHeight * static_cast<float>(lines);
  // Layout runs in atlas pixels from the top line down: with 3 lines of height 20, y starts at 40
  // and drops by 20 at each newline.
  float y = commonHeight * static_cast<float>(lines) - commonHeight;
  float x = 0;
  uint16_t previous = 0xFFFF;
  float longest = 0;
  ccBMFontDef last{};
  const std::set<unsigned int>* characters = configuration_->getCharacterSet();

  for (int i = 0; i < n; ++i) {
    const uint16_t c = string_[i];
    if (c == '\n') {
      x = 0;
      y -= commonHeight;
      continue;
    }
    // A unit missing from the font is skipped with no advance, so no sprite is shown for its
    // index.
    if (!characters || characters->find(c) == characters->end()) continue;
    const int kerning = kerningAmountForFirst(previous, c);
    const ccBMFontDef* definition = configuration_->definitionForChar(c);
    if (!definition) continue;
    last = *definition;

    CCRectangle rect(definition->rect.origin.x / s, definition->rect.origin.y / s,
                     definition->rect.size.width / s, definition->rect.size.height / s);
    rect.origin = rect.origin + imageOffset_;

    // Each sprite's tag is its unit's index in string_, which is how breakLines and alignLines
    // find the sprite for a unit.
    auto* sprite = static_cast<CCSprite*>(getChildByTag(i));
    if (sprite) {
      sprite->setVisible(true);
    } else {
      sprite = new CCSprite();
      sprite->initWithTexture(getTexture(), rect, false);
      addChild(sprite, i, i);
      sprite->release();  // the label holds the only reference
      sprite->setOpacityModifyRGB(opacityModifyRGB_);
      sprite->updateDisplayedColor(displayedColor_);
      sprite->updateDisplayedOpacity(displayedOpacity_);
    }
    sprite->setTextureRect(rect, false, rect.size);

    // Positions are glyph centres in pixels, divided by the scale at the end: x 0, xOffset 2,
    // width 10 and no kerning give 7, or 3.5 points at scale 2.
    const float px =
        x + definition->xOffset + definition->rect.size.width * 0.5f + static_cast<float>(kerning);
    // rect was divided by s, so its height is multiplied back: y 0, common height 20, yOffset 3
    // and a 10-pixel glyph give 20 - 3 - 5 = 12.
    const float py = y + (commonHeight - definition->yOffset) - rect.size.height * 0.5f * s;
    sprite->setPosition(CCPoint(px / s, py / s));

    x += static_cast<float>(definition->xAdvance + kerning);
    previous = c;
    longest = std::max(longest, x);
  }

  float width = longest;
  // The last glyph may reach past its advance: longest 50, width 12 and advance 10 give 52.
  if (last.rect.size.width > last.xAdvance) width = longest + last.rect.size.width - last.xAdvance;
  setContentSize(CCExtent(width / s, totalHeight / s));
}

void CCLabelBMFont::updateLabel() {
  // Each relayout starts again from the unbroken initialString_, so earlier inserted line breaks
  // never pile up.
  setString(initialString_, false);
  if (width_ > 0) breakLines();
  if (alignment_ != kCCTextAlignmentLeft) alignLines();
}

void CCLabelBMFont::breakLines() {
  const std::vector<uint16_t> whole = ccUTF16ToVector(string_);
  const size_t count = whole.size();
  std::vector<uint16_t> multiline;
  std::vector<uint16_t> lastWord;
  size_t i = 0;
  int skip = 0;
  bool startWord = false;
  bool startLine = false;
  float startOfWord = -1;
  float startOfLine = -1;

  // The highest tag of any child bounds the search for the next sprite.
  int maxTag = -1;
  // Tags start at 0 and may have gaps, so the search below stops at maxTag instead of at the child
  // count.
  if (CCArray* children = getChildren()) {
    for (unsigned int c = 0; c < children->count(); ++c)
      maxTag = std::max(maxTag, static_cast<CCNode*>(children->objectAtIndex(c))->getTag());
  }

  for (int j = 0; j < static_cast<int>(getChildrenCount());) {
    CCSprite* sprite = nullptr;
    int k = 0;
    while (j + skip + k <= maxTag && !(sprite = static_cast<CCSprite*>(getChildByTag(j + skip + k)))) ++k;
    if (!sprite) break;
    // A hidden sprite belongs to no unit of the current text; it is stepped over with the gap
    // before it added to skip.
    if (!sprite->isVisible()) {
      skip += k;
      ++j;
      continue;
    }
    if (i >= count) break;

    uint16_t c = whole[i];
    const int rememberedSkip = skip;
    // Nothing placed on this line yet: breaking before this sprite would only repeat.
    const bool firstOnLine = !startLine;

    const float scaleX = getScaleX();
    // Edges are measured in the label's scaled space from the positions of the unbroken layout, so
    // right - startOfLine is the width from the line's start.
    const float halfWidth = sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
    const float left = sprite->getPosition().x * scaleX - halfWidth;
    const float right = sprite->getPosition().x * scaleX + halfWidth;

    if (!startWord) startOfWord = left;
    if (!startLine) startOfLine = startOfWord;

    if (c == '\n') {
      ccUTF16TrimTrailingWhitespace(lastWord);
      lastWord.push_back('\n');
      append(multiline, lastWord);
      lastWord.clear();
      // i moves forward by the k tags without a sprite, to the unit this sprite is taken to draw.
      i += static_cast<size_t>(k);
      if (i >= count) break;
      startLine = false;
      c = whole[i];
      startOfWord = startOfLine = -1;
    } else {
      startLine = true;
    }

    if (ccUTF16IsWhitespace(c)) {
      lastWord.push_back(c);
      append(multiline, lastWord);
      lastWord.clear();
      startWord = false;
      startOfWord = -1;
      ++i;
    } else if (right - startOfLine > width_ && !(lineBreakWithoutSpaces_ && firstOnLine)) {
      if (lineBreakWithoutSpaces_) {
        ccUTF16TrimTrailingWhitespace(lastWord);
        lastWord.push_back('\n');
        append(multiline, lastWord);
        lastWord.clear();
        if (i >= count) break;
        startWord = startLine = false;
        startOfWord = startOfLine = -1;
        // Here j is not advanced and firstOnLine will be true on the next pass, so that sprite is
        // placed without breaking again.
        continue;  // the same sprite starts the next line
      }
      lastWord.push_back(c);
      // If nothing but spaces precedes the word there is no earlier line to end, so those spaces
      // are dropped instead of a newline being added; otherwise the line ends before lastWord,
      // which carries on to the next line.
      if (ccUTF16FindLastNotChar(multiline, ' ') == -1) {
        multiline.clear();
      } else {
        ccUTF16TrimTrailingWhitespace(multiline);
        if (!multiline.empty()) multiline.push_back('\n');
      }
      ++i;
      startOfLine = -1;
      startWord = startLine;
      startLine = false;
    } else {
      // Fits; a glyph wider than the whole width stays alone on its line so that breaking ends.
      lastWord.push_back(c);
      ++i;
      startWord = startLine;
    }
    // The gap just crossed is added to skip so the next search starts past it.
    skip = rememberedSkip + k;
    ++j;
  }

  append(multiline, lastWord);
  multiline.push_back(0);
  setString(multiline.data(), false);
}

void CCLabelBMFont::alignLines() {
  const int n = string_ ? ccUTF16Length(string_) : 0;
  std::vector<uint16_t> line;
  int c0 = 0;
  // l counts the newlines passed, each of which holds a tag with no sprite, so unit t of a line
  // has tag c0 + t + l: in ab\ncd, cd has tags 3 and 4.
  int l = 0;
  const float contentWidth = getContentSize().width;
  for (int p = 0; p <= n; ++p) {
    const uint16_t unit = p < n ? string_[p] : 0;
    if (unit != '\n' && unit != 0) {
      line.push_back(unit);
      continue;
    }
    if (line.empty()) {
      ++l;
      continue;
    }
    const int m = static_cast<int>(line.size());
    auto* lastSprite = static_cast<CCSprite*>(getChildByTag(c0 + m - 1 + l));
    if (!lastSprite) continue;  // the line stays; its units count towards the next
    // The line's right edge: the last sprite's x plus half its width.
    const float lineWidth = lastSprite->getPosition().x + lastSprite->getContentSize().width * 0.5f;
    float shift = 0;
    // contentWidth 100 and lineWidth 60 shift a centred line by 20 and a right-aligned one by 40.
    if (alignment_ == kCCTextAlignmentCenter) {
      shift = contentWidth * 0.5f - lineWidth * 0.5f;
    } else if (alignment_ == kCCTextAlignmentRight) {
      shift = contentWidth - lineWidth;
    }
    if (shift != 0) {
      for (int t = 0; t < m; ++t) {
        if (CCNode* child = getChildByTag(c0 + t + l))
          child->setPosition(CCPoint(child->getPosition().x + shift, child->getPosition().y));
      }
    }
    c0 += m;
    ++l;
    line.clear();
  }
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment) {
  alignment_ = alignment;
  updateLabel();
}

void CCLabelBMFont::setWidth(float width) {
  width_ = width;
  updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
  lineBreakWithoutSpaces_ = breakWithoutSpace;
  updateLabel();
}

// --- transform setters --------------------------------------------------------------------------

void CCLabelBMFont::setScale(float scale) {
  // Scaling changes the widths breakLines measures, so each scale setter lays the text out again.
  CCSpriteBatchNode::setScale(scale);
  updateLabel();
}

void CCLabelBMFont::setScaleX(float scaleX) {
  CCSpriteBatchNode::setScaleX(scaleX);
  updateLabel();
}

void CCLabelBMFont::setScaleY(float scaleY) {
  CCSpriteBatchNode::setScaleY(scaleY);
  updateLabel();
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& anchorPoint) {
  if (anchorPoint.equals(getAnchorPoint())) return;
  CCSpriteBatchNode::setAnchorPoint(anchorPoint);
  updateLabel();
}

// --- colour and opacity -----------------------------------------------------------------------

void CCLabelBMFont::setColor(const ccColor3B& color) {
  displayedColor_ = realColor_ = color;
  if (!cascadeColorEnabled_) return;
  // The parent's displayed colour counts only when the parent cascades colour; otherwise white
  // leaves the label's colour as set.
  ccColor3B parentColor = kWhite;
  auto* parent = dynamic_cast<CCRGBAProtocol*>(getParent());
  if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
  updateDisplayedColor(parentColor);
}

void CCLabelBMFont::updateDisplayedColor(const ccColor3B& parentColor) {
  // Each channel is scaled by the parent's: 200 under 128 gives 200*128/255 = 100.4, truncated to
  // 100.
  displayedColor_.r = static_cast<uint8_t>(realColor_.r * parentColor.r / 255.0);
  displayedColor_.g = static_cast<uint8_t>(realColor_.g * parentColor.g / 255.0);
  displayedColor_.b = static_cast<uint8_t>(realColor_.b * parentColor.b / 255.0);
  if (CCArray* children = getChildren()) {
    for (unsigned int i = 0; i < children->count(); ++i) {
      if (auto* item = dynamic_cast<CCRGBAProtocol*>(children->objectAtIndex(i)))
        item->updateDisplayedColor(displayedColor_);
    }
  }
}

void CCLabelBMFont::setOpacity(uint8_t opacity) {
  displayedOpacity_ = realOpacity_ = opacity;
  if (!cascadeOpacityEnabled_) return;
  // As with colour, a parent that does not cascade opacity counts as fully opaque.
  uint8_t parentOpacity = 255;
  auto* parent = dynamic_cast<CCRGBAProtocol*>(getParent());
  if (parent && parent->isCascadeOpacityEnabled()) parentOpacity = parent->getDisplayedOpacity();
  updateDisplayedOpacity(parentOpacity);
}

void CCLabelBMFont::updateDisplayedOpacity(uint8_t parentOpacity) {
  displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255.0);
  if (CCArray* children = getChildren()) {
    for (unsigned int i = 0; i < children->count(); ++i) {
      if (auto* item = dynamic_cast<CCRGBAProtocol*>(children->objectAtIndex(i)))
        item->updateDisplayedOpacity(displayedOpacity_);
    }
  }
}

void CCLabelBMFont::setOpacityModifyRGB(bool value) {
  opacityModifyRGB_ = value;
  if (CCArray* children = getChildren()) {
    for (unsigned int i = 0; i < children->count(); ++i) {
      if (auto* item = dynamic_cast<CCRGBAProtocol*>(children->objectAtIndex(i)))
        item->setOpacityModifyRGB(value);
    }
  }
}

}  // namespace canvas

// Drawing primitives on the built-in flat-colour program.
#include "engine/draw/CCDrawingPrimitives.h"

#include <GLES2/gl2.h>

#include "engine/base/CCLog.h"
#include "engine/base/ccTypes.h"
#include "engine/director/CCDirector.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"

namespace canvas {
namespace {

// State shared by every primitive; s_initialized stays false after a failed fetch, so each draw
// tries again and logs again.
bool s_initialized = false;
CCGLProgram* s_shader = nullptr;  // retained while initialised
GLint s_colorLocation = -1;
GLint s_pointSizeLocation = -1;
// Colour and point size start as opaque white and size 1, persist across draws and survive
// ccDrawFree.
ccColor4F s_color = {1.0f, 1.0f, 1.0f, 1.0f};
float s_pointSize = 1.0f;

// False (with a log line) when no program can be had: nothing is drawn then.
bool prepare() {
  // Returns at once once initialised, so this costs one flag test per draw.
  ccDrawInit();
  if (!s_shader) return false;
  return true;
}

// Shared by the three draws: binds the program, sets its built-in uniforms, then the current
// colour.
void useProgramWithColour() {
  s_shader->use();
  s_shader->setUniformsForBuiltins();
  s_shader->setUniformLocationWith4fv(s_colorLocation, &s_color.r, 1);
}

}  // namespace

void ccDrawInit() {
  if (s_initialized) return;
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  // A missing cache is treated like a missing program.
  s_shader = cache ? cache->programForKey(kCCShader_Position_uColor) : nullptr;
  if (!s_shader) {
    CCLog("Draw: the flat-colour program is not available; nothing is drawn");
    return;
  }
  // Held until ccDrawFree releases it.
  s_shader->retain();
  // Looked up once per initialisation; a name the program lacks gives -1.
  s_colorLocation = glGetUniformLocation(s_shader->getProgram(), "u_color");
  s_pointSizeLocation = glGetUniformLocation(s_shader->getProgram(), "u_pointSize");
  s_initialized = true;
}

void ccDrawFree() {
  if (s_shader) s_shader->release();
  s_shader = nullptr;
  s_colorLocation = s_pointSizeLocation = -1;
  s_initialized = false;
}

void ccDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Each channel maps 0..255 to 0..1, e.g. 255 gives 1.0 and 128 about 0.502.
  s_color = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void ccPointSize(float pointSize) {
  // The scale is read now: 2 points at factor 2 store 4 pixels, and a later change of factor does
  // not alter it.
  s_pointSize = pointSize * CCDirector::sharedDirector()->getContentScaleFactor();
}

void ccDrawPoint(const CCPoint& point) {
  if (!prepare()) return;
  GLfloat vertex[2] = {point.x, point.y};
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
  useProgramWithColour();
  // Only points set the size uniform; lines and polylines ignore it.
  s_shader->setUniformLocationWith1f(s_pointSizeLocation, s_pointSize);
  // A stack array will do here because glDrawArrays reads client memory during the call.
  glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertex);
  glDrawArrays(GL_POINTS, 0, 1);
  ccDrawCallCount++;
}

void ccDrawLine(const CCPoint& origin, const CCPoint& destination) {
  if (!prepare()) return;
  GLfloat vertices[4] = {origin.x, origin.y, destination.x, destination.y};
  useProgramWithColour();
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
  glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
  glDrawArrays(GL_LINES, 0, 2);
  ccDrawCallCount++;
}

void ccDrawPoly(const CCPoint* vertices, unsigned int numberOfPoints, bool closePolygon) {
  // A null or empty list returns before the program is fetched.
  if (!vertices || numberOfPoints == 0 || !prepare()) return;
  static_assert(sizeof(CCPoint) == 2 * sizeof(GLfloat), "points are passed to GL as they are");
  useProgramWithColour();
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
  glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
  // Closed joins the last point to the first: 3 points give 3 segments closed, 2 open.
  glDrawArrays(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, 0, static_cast<GLsizei>(numberOfPoints));
  ccDrawCallCount++;
}

}  // namespace canvas

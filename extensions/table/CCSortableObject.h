// An object that carries an unsigned id by which a CCArrayForObjectSorting keeps it ordered.
#pragma once

namespace canvas {
namespace extension {

class CCSortableObject {
 public:
  virtual ~CCSortableObject() {}
  virtual void setObjectID(unsigned int objectID) = 0;
  virtual unsigned int getObjectID() = 0;
};

}  // namespace extension
}  // namespace canvas

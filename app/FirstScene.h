// The scene the launch runs first, from one factory: the title scene of the game. Tests put
// their own small scene in its place.
#pragma once

#include <functional>

#include "engine/nodes/CCScene.h"

// A new autoreleased scene (null when it cannot be built).
canvas::CCScene* createFirstScene();
// Replaces the factory (an empty function restores the title scene).
void setFirstSceneFactory(std::function<canvas::CCScene*()> factory);

// The engine's umbrella header: every public header of the canvas library.
#pragma once

#include "engine/base/CCAffineMatrix.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/matrix/mat4.h"
#include "engine/matrix/mat4stack.h"
#include "engine/matrix/matrix.h"
#include "engine/matrix/mxTypes.h"
#include "engine/matrix/vec.h"

// Base objects, pools and containers
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCCopying.h"
#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCDictElement.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCFloatNumber.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCPoolStack.h"
#include "engine/base/CCSet.h"
#include "engine/base/CCString.h"
#include "engine/base/TypeInfo.h"
#include "engine/base/ccBase64.h"
#include "engine/base/ccEngineVersion.h"
#include "engine/base/ccObjectArray.h"
#include "engine/base/ccPointerArray.h"
#include "engine/base/ccUtils.h"

// Scheduler and timers
#include "engine/scheduler/CCScheduleSelector.h"
#include "engine/scheduler/CCScheduler.h"
#include "engine/scheduler/CCTimer.h"

// Text and device helpers
#include "engine/support/ccFPSImage.h"
#include "engine/support/ccUTF8.h"

// Notifications, keypad and script hooks
#include "engine/keypad/CCKeypadDelegate.h"
#include "engine/keypad/CCKeypadDispatcher.h"
#include "engine/keypad/CCKeypadHandler.h"
#include "engine/script/CCScriptEngine.h"
#include "engine/script/CCScriptEngineManager.h"
#include "engine/script/CCScriptHandlerEntry.h"
#include "engine/support/CCNotificationCenter.h"
#include "engine/support/CCNotificationObserver.h"
#include "engine/support/CCPrettyPrinter.h"
#include "engine/support/ccScreenDensity.h"

// Files, images, compression and settings
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/platform/linux/CCFileUtilsIOS.h"
#include "engine/support/CCUserSettings.h"
#include "engine/support/ZipUtils.h"

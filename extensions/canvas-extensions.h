// Umbrella header of the engine extensions (library canvas-extensions).
#pragma once

#include "extensions/rig/Rig.h"
#include "extensions/network/CCHttpClient.h"
#include "extensions/network/CCHttpRequest.h"
#include "extensions/network/CCHttpResponse.h"
#include "extensions/skeleton/CCSkeleton.h"
#include "extensions/skeleton/CCSkeletonAnimation.h"
#include "extensions/scroll/CCScrollView.h"
#include "extensions/scroll/CCScrollViewDelegate.h"
#include "extensions/table/CCArrayForObjectSorting.h"
#include "extensions/table/CCSortableObject.h"
#include "extensions/table/CCSortedObject.h"
#include "extensions/table/CCTableView.h"
#include "extensions/table/CCTableViewCell.h"
#include "extensions/table/CCTableViewDataSource.h"
#include "extensions/table/CCTableViewDelegate.h"

#pragma once

// The book's globals put back to a fresh start: when a suite's guard is made, before its set-up,
// and again when it goes, after the suite's own objects are gone. A fixture holds one as its
// first member, so that no test sees what an earlier one left and every suite resets the same
// list.

#include "control/ExternalClipController.h"
#include "control/FrameController.h"
#include "control/FrameTicker.h"
#include "events/GameDispatcher.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/GameStates.h"
#include "params/InteractiveParams.h"
#include "params/StarsParam.h"
#include "runtime/audio/SoundService.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/storage/LocalStores.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"

namespace test_support {

class BookGlobals {
 public:
  BookGlobals() { reset(); }
  ~BookGlobals() { reset(); }
  BookGlobals(const BookGlobals&) = delete;
  BookGlobals& operator=(const BookGlobals&) = delete;

  // The model and the schedulers go before the hub they listen on.
  static void reset() {
    GameModel::releaseInstance();
    FrameController::releaseInstance();
    FrameTicker::releaseInstance();
    ExternalClipController::releaseInstance();
    LanguageModel::releaseInstance();
    GameDispatcher::releaseInstance();
    GameStates::reset();
    StarsParam::clear();
    ScreenSize::reset();
    DeviceDetectUtils::reset();
    InteractiveParams::setTouchEnabled(false);
    FPSParams::min = FPSParams::max = -1;
    rt::LocalStores::setInstance(nullptr);
    rt::setSoundService(nullptr);
    rt::ApplicationFolder::setNativePath("");
  }
};

}  // namespace test_support

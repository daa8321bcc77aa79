#pragma once

#include <memory>

class IScreenController;

// Where the placeholder clips of a page find the page controller that loaded its extra assets.
class ExternalClipController {
 public:
  // Throws SingletonError while the instance exists; use getInstance().
  ExternalClipController();

  static ExternalClipController& getInstance();
  // Drops the instance (tests, shutdown).
  static void releaseInstance();

  // The registered page controller, or null; it unregisters itself when it goes.
  IScreenController* screenController = nullptr;

 private:
  static inline std::unique_ptr<ExternalClipController> _instance;
};

#pragma once

#include <memory>

#include "runtime/display/MovieClip.h"

// A still clip with one frame per language, each labelled with its locale code; it shows the
// current language's frame and follows language changes while it is on the display tree.
class MultilanguageClip : public rt::MovieClip {
 public:
  explicit MultilanguageClip(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~MultilanguageClip() override;

 protected:
  // Also the hub's "langChanged" handler.
  void setLanguage(rt::Event* event = nullptr);
  virtual void onAddedToStage(rt::Event& event);
  virtual void onRemovedFromStage(rt::Event& event);

 private:
  void onLanguageChanged(rt::Event& event) { setLanguage(&event); }
  void stopListeningOnHub();

  std::weak_ptr<rt::EventDispatcher> _hub;
};

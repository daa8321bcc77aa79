#pragma once

#include <memory>

#include "view/MultilanguageClip.h"

// The title page's hint to look for stars: shown until the reader finds the first one, then it
// fades away; a stars reset brings it back.
class FirstStarText_00 : public MultilanguageClip {
 public:
  static constexpr double FADE_SECONDS = 0.5;

  explicit FirstStarText_00(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~FirstStarText_00() override;

 protected:
  void onAddedToStage(rt::Event& event) override;
  void onRemovedFromStage(rt::Event& event) override;

 private:
  void onStarSelected(rt::Event& event);
  void onResetStars(rt::Event& event);
  void stopListening();

  std::weak_ptr<rt::EventDispatcher> _starsHub;
};

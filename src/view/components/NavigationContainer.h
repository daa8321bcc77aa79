#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Point.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/tween/TweenGroup.h"

namespace rt {
class AssetQueue;
class Event;
class EventDispatcher;
}  // namespace rt
class CreditsButton;
class GameModel;
class LanguageSelector;
class ShowcaseButton;
class SimpleTouchButton;

// The buttons over everything: next and previous arrows, index, language selector, credits and
// showcase. Which are shown follows the application state; every change slides them to or from
// the screen edges. The bar only puts requests on the hub, it never changes the state itself.
// On a wide screen it also covers the screen beyond the 1152-unit visible area; in test mode it
// carries a frame-rate toggle.
class NavigationContainer : public rt::Sprite {
 public:
  using SymbolFactory = std::function<std::shared_ptr<rt::DisplayObject>(const std::string&)>;
  // Makes the embedded images and the library symbols below by name; the application wires it
  // to its class space. Unset, or giving null, the bar draws plain placeholders.
  static inline SymbolFactory symbolFactory;

  static constexpr const char* ARROW_SKIN = "btn_arrow_png";
  static constexpr const char* INDEX_SKIN = "btn_index_png";
  static constexpr const char* FPS_SKIN = "logo_mini_jpg";
  static constexpr const char* SELECTOR_CLASS = "LanguageSelectorClip";
  static constexpr const char* CREDITS_CLASS = "CreditsBTN";
  static constexpr const char* SHOWCASE_CLASS = "ShowcaseBTN";
  static constexpr const char* LEFT_COVER_URL = "assets/przykrywka_lewa.png";
  static constexpr const char* RIGHT_COVER_URL = "assets/przykrywka_prawa.png";
  static constexpr double SLIDE_TIME = 0.25;

  NavigationContainer();
  ~NavigationContainer() override;

  void init(GameModel& model, rt::EventDispatcher& dispatcher, bool active = true);
  // Applies GameStates::currentState when it differs from the one stored.
  void updateState(rt::Event* event = nullptr);

  bool active() const { return _active; }
  void setActive(bool value) { _active = value; }

  int state() const { return _state; }
  const std::shared_ptr<SimpleTouchButton>& nextButton() const { return _next; }
  const std::shared_ptr<SimpleTouchButton>& prevButton() const { return _prev; }
  const std::shared_ptr<SimpleTouchButton>& indexButton() const { return _index; }
  const std::shared_ptr<LanguageSelector>& languageSelector() const { return _selector; }
  const std::shared_ptr<CreditsButton>& creditsButton() const { return _credits; }
  const std::shared_ptr<ShowcaseButton>& showcaseButton() const { return _showcase; }
  // Test mode only.
  const std::shared_ptr<SimpleTouchButton>& fpsButton() const { return _fps; }
  // Wide screens only, once the covers' queue has finished.
  const std::shared_ptr<rt::Sprite>& coversContainer() const { return _covers; }
  const std::shared_ptr<rt::Shape>& bands() const { return _bands; }

 private:
  // One of the six elements, seen through the members they all have.
  struct Element {
    std::shared_ptr<rt::DisplayObject> object;
    std::function<bool()> show;
    std::function<void(bool)> setShow;
    std::function<rt::Point()> tweenTo;
  };

  std::shared_ptr<rt::DisplayObject> make(const std::string& name, double w, double h,
                                          unsigned color) const;
  std::shared_ptr<SimpleTouchButton> makeButton(const std::string& skin, double w, double h,
                                                unsigned color) const;
  void buildFpsToggle();
  void buildElements();
  void loadCovers();
  void onCoversLoaded();
  void applyRow(const bool (&row)[6]);
  void onSlidesEnded();
  std::vector<Element> elements() const;

  void onNext();
  void onPrev();
  void onIndex();
  void onFps();
  void onBlock(rt::Event& event);
  void onUnblock(rt::Event& event);
  void onUpdateNavState(rt::Event& event);
  void sendSound();

  GameModel* _model = nullptr;
  std::weak_ptr<rt::EventDispatcher> _dispatcher;
  bool _active = true;
  int _state = 0;

  std::shared_ptr<SimpleTouchButton> _next;
  std::shared_ptr<SimpleTouchButton> _prev;
  std::shared_ptr<SimpleTouchButton> _index;
  std::shared_ptr<LanguageSelector> _selector;
  std::shared_ptr<CreditsButton> _credits;
  std::shared_ptr<ShowcaseButton> _showcase;
  std::shared_ptr<SimpleTouchButton> _fps;

  std::unique_ptr<rt::AssetQueue> _coversQueue;
  std::shared_ptr<rt::Sprite> _covers;
  std::shared_ptr<rt::Shape> _bands;

  // The set of slides started last; earlier sets run on to their own end.
  rt::TweenGroup::Ptr _slides;
  std::shared_ptr<int> _token = std::make_shared<int>(0);
};

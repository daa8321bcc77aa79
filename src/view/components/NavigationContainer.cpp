/*
 * Builds the six sliding elements once in init and from then on works from events on the hub.
 * UPDATE_NAVIGATION_STATE leads to updateState, which picks a fixed row of flags; applyRow sets
 * the flags, adds the shown elements and slides all six, and onSlidesEnded takes the hidden ones
 * off the display. Taps on next, previous and index go the other way, as a request and a sound on
 * the same hub, and only while _active is true. init must come before updateState: a state stored
 * while no elements exist is not applied again until the state changes.
 */
#include "view/components/NavigationContainer.h"

#include <cmath>

#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "model/GameModel.h"
#include "params/FPSParams.h"
#include "params/GameStates.h"
#include "params/SoundGroupNames.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Ease.h"
#include "utils/ScreenSize.h"
#include "utils/WhileAlive.h"
#include "view/buttons/CreditsButton.h"
#include "view/buttons/ShowcaseButton.h"
#include "view/buttons/SimpleTouchButton.h"
#include "view/components/LanguageSelector.h"

namespace {
// Shown elements per state, in the order next, previous, index, selector, credits, showcase.
constexpr bool kTitleRow[6] = {false, false, true, true, true, true};
constexpr bool kPageRow[6] = {true, true, true, false, false, false};
constexpr bool kIndexRow[6] = {false, false, true, false, false, false};
constexpr bool kExternalRow[6] = {true, false, true, false, false, false};

constexpr double kCoverOverlap = 10;
// Half of the 1152-unit visible area, 576: the covers and bands are measured from the screen
// centre by this much to each side.
constexpr double kHalfVisible = ScreenSize::MAX_WIDTH / 2;
}  // namespace

NavigationContainer::NavigationContainer() = default;

// The hub is held weakly, so it may already be gone, and its listeners with it. The tweens are
// stopped by hand because they act on the elements, which others may still hold after the bar has
// gone.
NavigationContainer::~NavigationContainer() {
  if (auto hub = _dispatcher.lock()) {
    hub->removeEventListener(GameEvent::BLOCK_NAVIGATION, this, &NavigationContainer::onBlock);
    hub->removeEventListener(GameEvent::UNBLOCK_NAVIGATION, this, &NavigationContainer::onUnblock);
    hub->removeEventListener(GameEvent::UPDATE_NAVIGATION_STATE, this,
                             &NavigationContainer::onUpdateNavState);
  }
  for (const Element& e : elements()) rt::Tween::killTweensOf(e.object.get());
  _coversQueue.reset();
}

std::shared_ptr<rt::DisplayObject> NavigationContainer::make(const std::string& name, double w,
                                                             double h, unsigned color) const {
  if (symbolFactory) {
    if (auto object = symbolFactory(name)) return object;
  }
  // Without the artwork the bar still works: a plain coloured plate of a button's size.
  auto plate = std::make_shared<rt::Shape>();
  plate->setName(name);
  plate->graphics().beginFill(color);
  plate->graphics().drawRect(0, 0, w, h);
  plate->graphics().endFill();
  return plate;
}

std::shared_ptr<SimpleTouchButton> NavigationContainer::makeButton(const std::string& skin,
                                                                   double w, double h,
                                                                   unsigned color) const {
  auto button = std::make_shared<SimpleTouchButton>();
  button->setSkinClass([this, skin, w, h, color] { return make(skin, w, h, color); });
  return button;
}

// The model is kept as a plain pointer and must outlive the bar. The dispatcher must be owned by a
// shared_ptr, or the weak reference stays empty and no request is ever sent. None of the six
// elements is on the display after this; the first updateState puts them there.
void NavigationContainer::init(GameModel& model, rt::EventDispatcher& dispatcher, bool active) {
  _model = &model;
  _dispatcher = dispatcher.weak_from_this();
  _active = active;
  dispatcher.addEventListener(GameEvent::BLOCK_NAVIGATION, this, &NavigationContainer::onBlock);
  dispatcher.addEventListener(GameEvent::UNBLOCK_NAVIGATION, this, &NavigationContainer::onUnblock);
  dispatcher.addEventListener(GameEvent::UPDATE_NAVIGATION_STATE, this,
                              &NavigationContainer::onUpdateNavState);
  if (model.config() && model.config()->testmode) buildFpsToggle();
  buildElements();
  if (ScreenSize::isWideScreen) loadCovers();
}

void NavigationContainer::buildFpsToggle() {
  _fps = makeButton(FPS_SKIN, 60, 60, 0x336699);
  // Flipped, the button draws upwards from its y: a 60-unit plate at height + 1 covers height - 59
  // to height + 1. It is not among elements(), so no state hides it.
  _fps->setScaleY(-1);
  _fps->setX(ScreenSize::scaledWidth * 0.5);
  _fps->setY(ScreenSize::scaledHeight + 1);
  _fps->setActive(true);
  _fps->onTapFunction = [this](CoreTapButton&) { onFps(); };
  addChildAt(_fps, 0);
}

void NavigationContainer::buildElements() {
  const double W = ScreenSize::scaledWidth;
  const double H = ScreenSize::scaledHeight;

  _next = makeButton(ARROW_SKIN, 100, 100, 0x2e8b57);
  _next->propagateEvents = true;
  _next->onTapFunction = [this](CoreTapButton&) { onNext(); };
  // The positions use the measured size, not the 100 asked for, because artwork from the factory
  // may have another size.
  const double arrowW = _next->width();
  const double arrowH = _next->height();
  _next->startPosition(W, H - arrowH);
  _next->endPosition(W - arrowW, H - arrowH);

  _prev = makeButton(ARROW_SKIN, 100, 100, 0x2e8b57);
  // Mirrored, the arrow draws to the left of its x. With a width of 100 it covers -100 to 0 at the
  // start, just off the screen, and 0 to 100 at the end.
  _prev->setScaleX(-1);
  _prev->propagateEvents = true;
  _prev->onTapFunction = [this](CoreTapButton&) { onPrev(); };
  _prev->startPosition(0, H - arrowH);
  _prev->endPosition(_prev->width(), H - arrowH);

  _index = makeButton(INDEX_SKIN, 100, 100, 0xdaa520);
  _index->onTapFunction = [this](CoreTapButton&) { onIndex(); };
  _index->startPosition(W, 0);
  _index->endPosition(W - _index->width(), 0);

  // The zero size is never seen: a plate fails the cast and the next line makes a real selector.
  _selector = std::dynamic_pointer_cast<LanguageSelector>(make(SELECTOR_CLASS, 0, 0, 0));
  if (!_selector) _selector = std::make_shared<LanguageSelector>();
  const double selectorX = ScreenSize::isWideScreen ? 50 + ScreenSize::marginX + 10 : 50;
  if (auto hub = _dispatcher.lock()) _selector->setDispatcher(hub.get());
  _selector->init(true);
  _selector->startPosition(selectorX, H + 85);
  _selector->endPosition(selectorX, H);

  _credits = std::dynamic_pointer_cast<CreditsButton>(make(CREDITS_CLASS, 0, 0, 0));
  if (!_credits) {
    _credits = std::make_shared<CreditsButton>();
    // Drawn above and to the left of its origin, as the artwork is.
    auto plate = std::make_shared<rt::Shape>();
    plate->graphics().beginFill(0x8b4513);
    // At the end position this covers W - 130 to W - 10 and H - 60 to H. At the start, 85 lower,
    // its top is at H + 25, below the screen.
    plate->graphics().drawRect(-120, -60, 120, 60);
    plate->graphics().endFill();
    _credits->addChild(plate);
  }
  _credits->startPosition(W - 10, H + 85);
  _credits->endPosition(W - 10, H);

  _showcase = std::dynamic_pointer_cast<ShowcaseButton>(make(SHOWCASE_CLASS, 0, 0, 0));
  if (!_showcase) {
    _showcase = std::make_shared<ShowcaseButton>();
    auto plate = std::make_shared<rt::Shape>();
    plate->graphics().beginFill(0x6a5acd);
    plate->graphics().drawRect(0, 0, 160, 60);
    plate->graphics().endFill();
    _showcase->addChild(plate);
  }
  _showcase->startPosition(0, -_showcase->height());
  _showcase->endPosition(0, 0);
}

std::vector<NavigationContainer::Element> NavigationContainer::elements() const {
  std::vector<Element> list;
  auto add = [&list](auto& ptr) {
    if (!ptr) return;
    auto* raw = ptr.get();
    list.push_back(Element{ptr, [raw] { return raw->show(); }, [raw](bool v) { raw->setShow(v); },
                           [raw] { return raw->tweenTo.value_or(raw->start); }});
  };
  // This order must match the columns of the rows above, since applyRow pairs them by index. A
  // null element is left out and would shift the ones after it, so buildElements always makes all
  // six.
  add(_next);
  add(_prev);
  add(_index);
  add(_selector);
  add(_credits);
  add(_showcase);
  return list;
}

void NavigationContainer::updateState(rt::Event*) {
  const int state = GameStates::currentState;
  if (state == _state) return;
  // Stored even for a state without a row, which leaves the bar as it is. Coming back from such a
  // state to MENU therefore applies the title row again.
  _state = state;
  switch (state) {
    case GameStates::MENU:
      applyRow(kTitleRow);
      break;
    case GameStates::SCREEN:
    case GameStates::CUTSCENE:
      applyRow(kPageRow);
      break;
    case GameStates::INDEX:
      applyRow(kIndexRow);
      break;
    case GameStates::EXTERNAL_SCREEN:
      applyRow(kExternalRow);
      break;
    default:
      break;
  }
}

void NavigationContainer::applyRow(const bool (&row)[6]) {
  const std::vector<Element> list = elements();
  // The flags come first because the slide targets are read from the elements further down.
  for (size_t i = 0; i < list.size(); ++i) list[i].setShow(row[i]);
  for (size_t i = 0; i < list.size(); ++i) {
    if (!row[i]) continue;
    addChild(list[i].object);
    // Pairs with the dispose in onSlidesEnded, which runs when the selector leaves the display.
    if (list[i].object == _selector) _selector->init();
  }

  rt::TweenOptions options;
  options.ease = &rt::Ease::linear;
  // A set started while an earlier one runs does not stop it: each runs to its own end, and the
  // newer one, stepping later, has the last word on every element.
  options.overwrite = rt::Overwrite::None;
  std::vector<rt::Tween::Ptr> tweens;
  // Hidden elements slide too, so they stay on the display until the slides end.
  for (const Element& e : list) {
    const rt::Point to = e.tweenTo();
    tweens.push_back(
        rt::DisplayTween::to(*e.object, SLIDE_TIME, {{"x", to.x}, {"y", to.y}}, options));
  }
  std::weak_ptr<int> alive = _token;
  _slides =
      rt::TweenGroup::parallel(std::move(tweens), whileAlive(alive, [this] { onSlidesEnded(); }));
}

void NavigationContainer::onSlidesEnded() {
  for (const Element& e : elements()) {
    // The flag is read now, not when the slides began, so an element that a newer row shows again
    // stays. The parent check passes over elements that were never added or are already off, and
    // so keeps the selector from being disposed twice.
    if (e.show() || e.object->parent() != this) continue;
    removeChild(e.object.get());
    if (e.object == _selector) _selector->dispose();
  }
}

void NavigationContainer::loadCovers() {
  _coversQueue = std::make_unique<rt::AssetQueue>(
      "covers", _model ? _model->loaderContext : std::shared_ptr<rt::AssetContext>());
  _coversQueue->append(LEFT_COVER_URL, "marginLeft");
  _coversQueue->append(RIGHT_COVER_URL, "marginRight");
  _coversQueue->onItemError = [](rt::AssetItem& item) {
    rt::debugLog("LOADER ERROR:" + item.errorType + ":" + item.errorText);
  };
  // The callback is tied to _token, which lives as long as the bar, because it uses a plain this.
  std::weak_ptr<int> alive = _token;
  _coversQueue->onComplete = whileAlive(alive, [this](rt::AssetQueue&) { onCoversLoaded(); });
  _coversQueue->start();
}

void NavigationContainer::onCoversLoaded() {
  // The covers are built once.
  if (_covers) return;
  auto left = _coversQueue->getContent("marginLeft");
  auto right = _coversQueue->getContent("marginRight");
  const double cx = ScreenSize::center().x;
  _covers = std::make_shared<rt::Sprite>();
  // A cover that did not load leaves its margin to a black band, so that nothing beyond the
  // visible area shows either way.
  double leftX = std::trunc(cx - kHalfVisible + kCoverOverlap) - kCoverOverlap;
  double rightEnd = std::trunc(cx + kHalfVisible - kCoverOverlap) + kCoverOverlap + 1;
  // Each image reaches 10 units into the visible area. With the centre at 700, the right one
  // starts at 1266, while the area ends at 1276.
  if (right) {
    right->setX(std::trunc(cx + kHalfVisible - kCoverOverlap));
    right->setY(0);
    _covers->addChild(right);
    rightEnd = right->x() + right->width();
  }
  if (left) {
    left->setX(std::trunc(cx - kHalfVisible - left->width() + kCoverOverlap));
    left->setY(0);
    _covers->addChild(left);
    leftX = left->x();
  }
  addChildAt(_covers, 0);
  if (leftX > 0) {
    _bands = std::make_shared<rt::Shape>();
    auto& g = _bands->graphics();
    g.beginFill(0x000000);
    // With the centre at 700 and no images, leftX is 124 and rightEnd 1277, so the bands cover 0
    // to 126 and 1276 to 1402. The extra units overlap the edges, leaving no gap.
    g.drawRect(0, 0, leftX + 2, ScreenSize::DEFAULT_HEIGHT);
    g.drawRect(rightEnd - 1, 0, leftX + 2, ScreenSize::DEFAULT_HEIGHT);
    g.endFill();
    addChild(_bands);
  }
}

void NavigationContainer::sendSound() {
  if (auto hub = _dispatcher.lock()) {
    hub->dispatchEvent(
        GameSoundEvent(GameSoundEvent::PLAY_SOUND, "przycisk", SoundGroupNames::DEFAULT_GROUP));
  }
}

void NavigationContainer::onNext() {
  if (!_active) return;
  if (auto hub = _dispatcher.lock()) hub->dispatchEvent(GameEvent(GameEvent::STEP_NEXT));
  sendSound();
}

void NavigationContainer::onPrev() {
  if (!_active) return;
  if (auto hub = _dispatcher.lock()) hub->dispatchEvent(GameEvent(GameEvent::STEP_PREV));
  sendSound();
}

void NavigationContainer::onIndex() {
  if (!_active) return;
  // Cleared before the request goes out, so a second tap sends nothing and an unblock raised while
  // the request is handled still holds.
  _active = false;
  if (auto hub = _dispatcher.lock()) hub->dispatchEvent(GameEvent(GameEvent::SHOW_INDEX));
  sendSound();
}

void NavigationContainer::onFps() {
  // Any value other than 60 becomes 60. This button does not look at _active, so it works while
  // navigation is blocked.
  FPSParams::max = FPSParams::max == 60 ? 30 : 60;
  rt::Stage* target = _model && _model->stage() ? _model->stage() : stage();
  if (target) target->setFrameRate(FPSParams::max);
  if (auto hub = _dispatcher.lock()) hub->dispatchEvent(GameEvent(GameEvent::FPS_CHANGED));
}

// Only the flag changes: the buttons stay where they are, and their taps are dropped in the
// handlers.
void NavigationContainer::onBlock(rt::Event&) { _active = false; }

void NavigationContainer::onUnblock(rt::Event&) {
  _active = true;
  // init adds the listeners before it builds the buttons, so the arrows may still be null here.
  if (_next) _next->setAlpha(1);
  if (_prev) _prev->setAlpha(1);
}

void NavigationContainer::onUpdateNavState(rt::Event& event) { updateState(&event); }

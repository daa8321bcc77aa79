#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/IDisposable.h"
#include "interfaces/IFrameUpdatable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Point.h"

namespace rt {
class Timer;
}
class MultiFrameButton;
class PlayStopButton;
class TwoFrameButton;

// The spaceship's console: light switches, the window shutter, the small window, the radio and
// the wipers, the cat that flies at the windshield until a wipe knocks it off, and the prints a
// tap leaves on the glass. The speed lever and the brake belong to the page, which drives the
// star field with them.
class S07_PlanStatek : public rt::MovieClip, public IDisposable, public IFrameUpdatable {
 public:
  // Prints on the glass at once, and the least distance between two (window coordinates).
  static constexpr int MAX_COUNT = 3;
  static constexpr double MIN_DISTANCE = 30;
  static constexpr const char* PRINT_CLASS = "s07_odcisk";

  explicit S07_PlanStatek(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S07_PlanStatek() override;

  // The cat's next run starts after delay + 3 to 5 seconds; a wait already running starts over.
  void kotTimerStart(double delay = 0);
  // Knocks the cat off the glass; with autoRestart a new wait begins.
  void kotOut(bool autoRestart = true);
  // The wiper test, every frame while a wipe runs.
  void frameUpdate() override;
  void dispose() override;
  // The view's rule that switches pointer input off on containers must not reach the console.
  void setMouseEnabled(bool) override {}

  bool kotTimerRunning() const;
  // Oldest first.
  const std::vector<std::shared_ptr<rt::MovieClip>>& prints() const { return _prints; }
  const std::vector<std::shared_ptr<rt::MovieClip>>& fadingPrints() const { return _fading; }

  std::shared_ptr<rt::MovieClip> okno;
  std::shared_ptr<rt::MovieClip> za_oknem;
  std::shared_ptr<TwoFrameButton> swiatla_btn;
  std::shared_ptr<TwoFrameButton> awaryjne_btn;
  std::shared_ptr<MultiFrameButton> okno_btn;
  std::shared_ptr<MultiFrameButton> male_okno_btn;
  std::shared_ptr<MultiFrameButton> radio_btn;
  std::shared_ptr<PlayStopButton> wycieraczki_btn;
  std::shared_ptr<MultiFrameButton> speed_btn;
  std::shared_ptr<MultiFrameButton> hamulec_btn;

 private:
  std::shared_ptr<rt::MovieClip> behind(const char* name) const;
  void updateLights();
  void onShutter();
  void onSmallWindow();
  void onWipe();
  void onRadio();
  void onSplash();
  void stopWiperTest();
  void onAddedToStage(rt::Event& event);
  void onRemovedFromStage(rt::Event& event);
  void stopListeningToStage();
  void onStageTap(rt::Event& event);
  void addPrint(const rt::Point& at);
  void onPrintRemoved(rt::DisplayObject& print);

  // Timeline clips behind the glass.
  std::shared_ptr<rt::MovieClip> _zaslona;
  std::shared_ptr<rt::MovieClip> _maleOkno;
  std::shared_ptr<rt::MovieClip> _wycieraczka;
  std::shared_ptr<rt::MovieClip> _kot;
  std::shared_ptr<rt::DisplayObject> _swiatla1;
  std::shared_ptr<rt::DisplayObject> _swiatla2;

  std::vector<std::shared_ptr<rt::MovieClip>> _prints;
  std::vector<std::shared_ptr<rt::MovieClip>> _fading;
  int _kotStartX = 0;
  std::unique_ptr<rt::Timer> _kotTimer;
  bool _wiperTest = false;
  // The stage the tap listener is on, and the event name it was installed under.
  std::weak_ptr<rt::EventDispatcher> _tapStage;
  std::string _tapType;
  // Callbacks handed to clips and tweens check it, so that none acts on a console that is gone.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

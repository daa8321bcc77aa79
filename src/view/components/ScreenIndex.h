#pragma once

#include <functional>
#include <memory>
#include <string>

#include "interfaces/IDisposable.h"
#include "runtime/display/Sprite.h"

namespace rt {
class AssetItem;
class AssetQueue;
class Bitmap;
class BitmapData;
class DisplayObjectContainer;
class Event;
class EventDispatcher;
}  // namespace rt
class CoreTapButton;
class GameModel;
class LanguageSelector;
class TwoFrameButton;

// The page index: a picture of the whole book that slides down over what is shown, with the
// stars found so far drawn into it and a paw on the current page. A tap on a page's thumbnail
// chooses that page ("newIndexSelected" one frame later, then the overlay blocks itself); the
// current page's thumbnail and the close button ask for it to close ("showIndex"). Its toggles
// switch the music and the narration, its reset button asks to reset the found stars. The
// application makes one per opening: init, show, and on its answer hide, then dispose.
//
// The layout comes from the library symbol IndexReference, which lies unseen behind the picture
// at its top-left corner: containers "b0" to "b22" hold each page's touch shape and have their
// origin where the paw sits; children "s1", "s2", ... stand at the star slots' top-left corners,
// four per page with stars, numbered across the book.
class ScreenIndex : public rt::Sprite, public IDisposable {
 public:
  static constexpr const char* INDEX_URL = "assets/index_1152.jpg";
  static constexpr const char* INDEX_ALL_STARS_URL = "assets/index_1152_od.jpg";
  static constexpr const char* REFERENCE_CLASS = "IndexReference";
  static constexpr const char* MUSIC_CLASS = "MusicButton";
  static constexpr const char* LECTOR_CLASS = "LectorButton";
  static constexpr const char* CLOSE_CLASS = "CloseIndexButton";
  static constexpr const char* RESET_CLASS = "ResetStarsButton";
  static constexpr const char* SELECTOR_CLASS = "LanguageSelectorClip";
  // The highest page position that gets a paw.
  static constexpr int MAX_PAW_ID = 22;
  static constexpr double SLIDE_TIME = 0.5;

  using SymbolFactory = std::function<std::shared_ptr<rt::DisplayObject>(const std::string&)>;
  // Makes the library symbols above by name; the application wires it to its class space.
  // Unset, or giving null, the overlay uses plain stand-ins.
  static inline SymbolFactory symbolFactory;

  ScreenIndex();
  ~ScreenIndex() override;

  // Keeps both; called before every show().
  void init(GameModel& model, rt::EventDispatcher& dispatcher);
  // Loads the picture and, once it is ready, slides the overlay down.
  void show();
  // Slides the overlay up and frees its picture, paw and toggles.
  void hide();
  // The chosen page: the current one from show() on, then the one picked.
  int newIndexID() const { return _newIndexID; }
  // Redraws every star slot from the store (emptied by the hub's answer to "resetStars") and
  // slides the reset button away. The argument is not used.
  void resetStars(int id = -1);
  void dispose() override;

  // What is on the overlay, for the application and for tests.
  bool blocked() const { return _blocked; }
  bool listensForTaps() const { return !_tapType.empty(); }
  const std::shared_ptr<rt::Bitmap>& picture() const { return _picture; }
  const std::shared_ptr<rt::DisplayObjectContainer>& reference() const { return _reference; }
  const std::shared_ptr<rt::Bitmap>& paw() const { return _paw; }
  const std::shared_ptr<TwoFrameButton>& musicButton() const { return _musicButton; }
  const std::shared_ptr<TwoFrameButton>& lectorButton() const { return _lectorButton; }
  const std::shared_ptr<CoreTapButton>& closeButton() const { return _closeButton; }
  const std::shared_ptr<CoreTapButton>& resetButton() const { return _resetButton; }
  const std::shared_ptr<LanguageSelector>& languageSelector() const { return _selector; }

 private:
  std::shared_ptr<rt::DisplayObject> make(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> makeButton(const std::string& name, double w, double h, unsigned color) const;
  void onPictureLoaded(rt::AssetItem& item);
  void onPictureFailed(rt::AssetItem& item);
  void drawStars();
  void addControls(double px, double py);
  void placePaw();
  void slideIn();
  void onShown();
  void onHidden();
  void listenForTaps(bool on);
  void onStageTap(rt::Event& event);
  void onPagePicked(int page);
  void onPickSettled();
  void onClose();
  void onMusic(TwoFrameButton& button);
  void onLector(TwoFrameButton& button);
  void onReset();
  void slideResetAway();
  void freeControl(std::shared_ptr<CoreTapButton> button);
  void send(const std::string& type);
  void sound(const std::string& type, const std::string& name, const std::string& group);
  // Runs fn on the next frame unless the overlay was disposed by then.
  void nextFrame(void (ScreenIndex::*fn)());

  GameModel* _model = nullptr;
  std::weak_ptr<rt::EventDispatcher> _dispatcher;
  int _newIndexID = 0;
  bool _showPaw = false;
  bool _blocked = true;
  // From hide() on.
  bool _hiding = false;

  std::unique_ptr<rt::AssetQueue> _loader;
  // The pixels as loaded, kept for the redraw after a reset; the picture shows a copy.
  std::shared_ptr<rt::BitmapData> _loaded;
  std::shared_ptr<rt::Bitmap> _picture;
  std::shared_ptr<rt::DisplayObjectContainer> _reference;
  std::shared_ptr<rt::Bitmap> _paw;
  std::shared_ptr<TwoFrameButton> _musicButton;
  std::shared_ptr<TwoFrameButton> _lectorButton;
  std::shared_ptr<CoreTapButton> _closeButton;
  std::shared_ptr<CoreTapButton> _resetButton;
  std::shared_ptr<LanguageSelector> _selector;

  std::weak_ptr<rt::EventDispatcher> _tapStage;
  std::string _tapType;
  // Replaced by dispose: callbacks of the earlier life do nothing.
  std::shared_ptr<int> _token = std::make_shared<int>(0);
};

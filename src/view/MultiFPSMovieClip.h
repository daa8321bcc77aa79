#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "params/SoundGroupNames.h"
#include "runtime/display/MovieClip.h"

// The timeline clip under every button of the book. Its rest frame (the default frame) and the
// first frame of each play segment are chosen by frame labels that carry the language, the upper
// frame rate and a sound variant: [locale "_"] "fps" rate ["_" variant], with no prefix for
// Polish. It follows changes of frame rate and language while it is on the display tree, and
// `repeat()` ends an animation (the last frame's script calls it).
class MultiFPSMovieClip : public rt::MovieClip {
 public:
  explicit MultiFPSMovieClip(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~MultiFPSMovieClip() override;

  // On every add to the display tree: go to the default frame and play (true) or stop (false).
  bool autoplay = true;

  // The clip's labels in timeline order, read once at construction.
  std::vector<rt::FrameLabel> labels;
  std::vector<std::string> labelsNames;
  int labelsCount = 0;

  // ("", 1); unset once destroyed.
  std::optional<rt::FrameLabel> startFrame;
  // The rest frame; unset while the upper frame rate is not known yet.
  std::optional<rt::FrameLabel> defaultFrame;
  // Where the last play segment began.
  std::optional<rt::FrameLabel> frame;

  // The sound variant that chooses the segment; -1: the prop's sound still plays and carries on.
  int frameID = 0;
  // The upper frame rate was not set when the default frame was due.
  bool fpsNotSetByDefault = false;
  bool backAlwaysToDefault = false;
  bool rewindOnRepeat = true;
  // A segment started by playFrame() or by an add with autoplay runs.
  bool playing = false;

  // Ends an animation; public because frame scripts call it from outside the class.
  virtual void repeat();
  // Starts a play segment for the language and the variant; false when none was started.
  virtual bool playFrame();
  // Stops at the start of the last segment.
  virtual void stopPlaying();
  // Drops the listeners and the label records; the clip stays inert afterwards.
  virtual void destroy();

  bool destroyed() const { return _destroyed; }

 protected:
  virtual void onAddedToStage(rt::Event& event);
  virtual void onRemovedFromStage(rt::Event& event);
  // Puts a sound request on the hub; nothing is read back.
  void s(const std::string& name, const std::string& group = SoundGroupNames::DEFAULT_GROUP);
  // Chooses the default frame; also what the hub's "fps" and "langChanged" run.
  virtual void setDefaultFrame(rt::Event* event = nullptr);
  virtual std::string getFramePrefix() const;

  // The first label with exactly this name, or null.
  const rt::FrameLabel* findLabel(const std::string& name) const;
  // The frame number of `frame`, falling back to the default frame and then to frame 1.
  int segmentFrame() const;
  int defaultFrameNumber() const { return defaultFrame ? defaultFrame->frame : 1; }

 private:
  void onHubSettingChanged(rt::Event& event);
  void listenForAdd();
  void stopListeningForAdd();
  void listenOnHub();
  void stopListeningOnHub();

  // The hub the "fps" and "langChanged" listeners are on, while they are.
  std::weak_ptr<rt::EventDispatcher> _hub;
  bool _destroyed = false;
};

#pragma once

// A sprite with a timeline: numbered frames, labels, a script per frame and timeline-placed
// children (runtime/display/Timeline.h).
//
// Settled semantics:
// - A frame's script runs each time the playhead enters the frame: by playing on (in the frame's
//   script phase, Stage.h) or by a jump (gotoAndPlay, gotoAndStop, nextFrame, prevFrame), at once,
//   before the jump returns. A jump to the frame already shown runs nothing and changes only the
//   playing state (TraceTest.ScriptsRunOnEveryEnterByPlayOrJumpButNotForTheSameFrame).
// - A jump made inside a frame script of the same clip runs the new frame's script right after the
//   running script returns (never inside it); a script that keeps jumping is cut off after 1000
//   rounds, the rest waits for the next script phase
//   (TraceTest.JumpInsideAFrameScriptRunsTheNewScriptAfterTheRunningOne,
//   TraceTest.ScriptThatAlwaysJumpsIsCutOff).
// - A playing timeline goes on from its last frame to frame 1
//   (TraceTest.FrameOrderParentsBeforeChildrenAndLoop). A one-frame timeline does not move and
//   does not run its script again (TraceTest.OneFrameTimelineRunsItsScriptOnce).
// - A new clip stands on frame 1, playing. Its frame-1 script runs at the first script phase in
//   which the clip is on the stage's tree (not inside its constructor, so the code that made it can
//   still set it up). A clip does not advance in the frame in which that first script is due: it
//   shows frame 1 for one frame, like every newly placed clip
//   (TraceTest.NewClipRunsItsFrameOneScriptAtTheNextScriptPhase).
// - Only timelines on the stage's tree advance and run due scripts; a clip off the tree keeps its
//   frame (jumps still run their scripts at once) (TraceTest.TimelinesOffTheTreeDoNotAdvance).
// - stop() stops this timeline only; nested clips go on
//   (TraceTest.StopInAScriptHoldsAndStoppingDoesNotStopNestedClips). stopAllMovieClips() stops the
//   clip and every clip below it, the children first
//   (TraceTest.StopAllMovieClipsStopsChildrenFirstAndWalksACopyOfEachList).
// - Children placed by the timeline are built and dropped as the playhead moves (with arrival and
//   departure events), keep their identity for the frames of their span and can be reached by name
//   as soon as the jump that placed them returns. Keyframe values are applied when the playhead
//   reaches a new value, so a child moved by code keeps its place until the timeline moves it;
//   its visibility changes only where the keyframes change it, so a child hidden by code stays
//   hidden (ConsoleControls.TheWipersMarkerStaysHiddenThroughEveryWipe).
//   Children added by code stay, whatever the playhead does
//   (TraceTest.PlacedChildrenKeepIdentityInTheirSpanAndComeAndGo,
//   TraceTest.KeyframesTweenAndDoNotOverrideCodeWhileStill).
// - An unknown label throws std::invalid_argument; frame numbers are clamped to 1 .. totalFrames
//   (TraceTest.LabelsFirstOfANameCountsAndUnknownLabelsThrow).
// All the playhead operations are virtual so that subclasses can add to them
// (TraceTest.FrameScriptsReachOverrides).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"

namespace rt {

// A frame given by number or by label.
struct FrameRef {
  FrameRef(int f) : frame(f) {}  // NOLINT(google-explicit-constructor)
  FrameRef(const char* l) : label(l ? l : "") {}
  FrameRef(std::string l) : label(std::move(l)) {}
  FrameRef(std::string_view l) : label(l) {}
  int frame = 0;
  std::string label;
  bool isLabel() const { return frame == 0; }
};

class MovieClip : public Sprite {
 public:
  MovieClip();
  explicit MovieClip(std::shared_ptr<const Timeline> timeline);
  ~MovieClip() override;

  virtual void play();
  virtual void stop();
  void stopAllMovieClips() override;
  virtual void gotoAndPlay(const FrameRef& frame);
  virtual void gotoAndStop(const FrameRef& frame);
  virtual void nextFrame();
  virtual void prevFrame();

  virtual int currentFrame() const { return _frame; }
  virtual int totalFrames() const { return _timeline->totalFrames; }
  // The label of the current frame or of the nearest labelled frame before it ("" when none).
  virtual std::string currentLabel() const;
  // The label on the current frame itself ("" when none).
  virtual std::string currentFrameLabel() const;
  virtual std::vector<FrameLabel> currentLabels() const;
  virtual bool isPlaying() const { return _playing; }

  // Replaces (or with an empty function removes) the script of a frame for this clip only.
  void addFrameScript(int frame, FrameScript script);
  // The frame of a label, 0 when there is none.
  int frameOfLabel(std::string_view label) const;
  const Timeline& timeline() const { return *_timeline; }

 protected:
  friend class Stage;
  // The stage's frame phases.
  void advancePlayhead();
  void runDueScript();

 private:
  struct Placed {
    std::shared_ptr<DisplayObject> object;  // null while the placement is not on the stage
    bool haveApplied = false;
    Keyframe applied;
  };
  using DepthKey = std::pair<int, size_t>;  // a placement's depth and index

  int resolve(const FrameRef& f) const;
  void jumpTo(int frame);
  void enterFrame(int frame);  // move the playhead and rebuild the placed children
  void updatePlacedChildren();
  // Where a new placed child of that depth goes in the children list.
  int placedChildIndex(int depth) const;
  void runScripts();
  const FrameScript* scriptFor(int frame) const;

  std::shared_ptr<const Timeline> _timeline;
  std::map<int, FrameScript> _ownScripts;
  std::vector<Placed> _placed;        // by placement index
  std::set<DepthKey> _placedByDepth;  // the placements that have an object, deepest last
  int _frame = 1;
  bool _playing = true;
  bool _scriptDue = false;
  bool _fresh = true;
  int _inScript = 0;
};

}  // namespace rt

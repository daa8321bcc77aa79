#pragma once

// What the sound system tells the narration coordinator about the narration's life, so that
// the narration panels move their speech bubble and slide their text away.
class ILectorHooks {
 public:
  virtual ~ILectorHooks() = default;

  // A narration starts: the panels' bubbles move.
  virtual void playClip() = 0;
  // A narration is stopped, or has ended: the bubbles rest.
  virtual void stopClip() = 0;
  // A narration has played to its end: the panels slide their text away.
  virtual void lectorSoundCompleted() = 0;
};

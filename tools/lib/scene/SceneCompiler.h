#pragma once

// Turns the scene sources into the scenes package, drawing placeholder art for every clip.
//
// Statements (one per line, see SceneSource.h); `name` is the clip's class name:
//
//   page    GameScreen_04_i2 group=m01 [base=S04] [planes=plan_tlo,plan_przod] [stars=4]
//   plane   plan_tlo [color=#RRGGBB] [class=SYMBOL]  a parallax plane of the page (drawn by
//                                                    the builder, or an instance of SYMBOL)
//   multi   NAME rest=1,36 [frames=N] ...             MultiFrameButton: rest frames stop it
//   oneshot NAME end=N [stop=no] ...                  PlayStopButton: frame 1 stops, end repeats
//                                                    (stop=no: no script on frame 1)
//   toggle  NAME sounds=in1,in2 ...                   TwoFrameButton: frames 1 and 2
//   hold    NAME frames=N [sounds=a group=g] ...      ClickAndHold: loops while held
//   clip    NAME frames=N ...                         a drawn clip that plays its own timeline
//   lang    NAME pl="…" en="…" es="…" ru="…" ch="…"   MultilanguageClip: one frame per locale
//   symbol  NAME base=CLASS [frames=N] ...            any other symbol (interface parts)
//   star    s0 [at=x,y]                               a hidden-star spot (class Star)
//   ex      ex_NAME class=CLASS [at=x,y]              a placeholder for an extra asset
//   child   INSTANCE class=CLASS in=SYMBOL [at=x,y] [frames=a-b]   a child of any symbol
//   text    INSTANCE in=SYMBOL pl="…" [en=… es=… ru=… ch=…] [frames=a-b] [at=x,y]
//           [width=W] [textSize=S] [color=#RRGGBB] [align=left|center|right] [bold=yes]
//                                                    a text field, a child of any symbol
//
// Keys of the clip statements:
//   cues=F:sound,F:group/sound,F:stop:sound    sound requests (stop: a halt) on frame F, in order
//   sounds=a*6,b [group=g]                     the clip's sound list (frame 1), in the page's group
//   do=F:op[:arg...],...                       other operations: stop, play, repeat, reset,
//                                              goto:FRAME|LABEL:play|stop, steps:N, call:SLOT,
//                                              pointerOff[:all], show:CHILD, hide:CHILD,
//                                              sound:NAME[:GROUP], halt:NAME[:GROUP]
//                                              (a stop or repeat given here on a rest or end
//                                              frame takes the place of the one the kind adds,
//                                              so do=36:repeat,36:sound:x ends before the sound)
//   labels=name:F,...   base=CLASS   at=x,y   size=w,h   color=#RRGGBB
//   look=NAME           what the clip is drawn as: a look of the props' vocabulary
//                       (tools/lib/art/PropLooks.cpp: horse, tap, oven, window, door, lamp...),
//                       whose action plays over the clip's frames, or a plain box, star, cloud,
//                       arrow; none draws nothing
//   in=PLANE|SYMBOL|-|none   where the clip is placed: on the page artwork by default ("-"),
//                            in a plane or another symbol, or nowhere ("none")
//   as=INSTANCE              the instance name on the page (default: the clip's name)
//   area=no                  no hit area (clips and symbols have none unless area=yes)
//   keys=F:x:y[:sx[:sy[:rot[:alpha]]]];...   keyframes of the placed instance (any placement),
//                            each moving evenly to the next; they replace at=
//
// A page without plane statements gets the planes of `planes=` or of the configuration's page
// layers (SceneOptions), else plan_tlo, plan_srodek, plan_przod; a page without star statements
// gets `stars=` (default 4) spots s0, s1, ... spread over the picture.

#include <map>
#include <string>
#include <vector>

#include "runtime/package/PackageDefinition.h"
#include "tools/lib/scene/SceneSource.h"

namespace assets {

struct SceneOptions {
  // Plane names by artwork class (from the configuration's parallax layers).
  std::map<std::string, std::vector<std::string>> planes;
  // When set, filled with how many props (multi, oneshot, toggle, hold) each page artwork draws
  // with each look.
  std::map<std::string, std::map<std::string, int>>* propLooks = nullptr;
};

// Throws SceneError naming the file and line of the first fault.
rt::PackageDefinition compileScenes(const std::vector<SceneSource>& sources,
                                    const SceneOptions& options = {});

}  // namespace assets

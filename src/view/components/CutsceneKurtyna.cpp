#include "view/components/CutsceneKurtyna.h"

#include "runtime/display/Shape.h"

CutsceneKurtyna::CutsceneKurtyna(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(timeline ? timeline : std::make_shared<rt::Timeline>()) {
  if (timeline) return;
  auto plate = std::make_shared<rt::Shape>();
  plate->setName("plate");
  plate->graphics().beginFill(0x2b1d14);
  plate->graphics().drawRect(0, 0, PLACEHOLDER_WIDTH, PLACEHOLDER_HEIGHT);
  plate->graphics().endFill();
  addChild(plate);
}

CutsceneKurtyna::~CutsceneKurtyna() = default;

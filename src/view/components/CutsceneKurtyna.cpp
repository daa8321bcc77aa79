#include "view/components/CutsceneKurtyna.h"

#include "runtime/display/Shape.h"

CutsceneKurtyna::CutsceneKurtyna(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(timeline ? timeline : std::make_shared<rt::Timeline>()) {
  if (timeline) return;
  auto plate = std::make_shared<rt::Shape>();
  plate->setName("plate");
  const double side = (PLACEHOLDER_WIDTH - OPENING_WIDTH) / 2;
  auto& g = plate->graphics();
  g.beginFill(0x2b1d14);
  g.drawRect(0, 0, side, PLACEHOLDER_HEIGHT);
  g.drawRect(side + OPENING_WIDTH, 0, side, PLACEHOLDER_HEIGHT);
  g.drawRect(side, OPENING_BOTTOM, OPENING_WIDTH, PLACEHOLDER_HEIGHT - OPENING_BOTTOM);
  g.endFill();
  addChild(plate);
}

CutsceneKurtyna::~CutsceneKurtyna() = default;

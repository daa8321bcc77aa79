/*
 * A movie clip that gets an empty timeline when given none.
 */
#include "view/components/CutsceneKurtyna.h"

CutsceneKurtyna::CutsceneKurtyna(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(timeline ? timeline : std::make_shared<rt::Timeline>()) {}

CutsceneKurtyna::~CutsceneKurtyna() = default;

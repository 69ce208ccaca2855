// Every action of the engine in one include, for scenes that animate their nodes.
//
//   node->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, {100.f, 200.f}),
//                                            engine::DelayTime::create(1.f),
//                                            engine::RemoveSelf::create()));
#pragma once

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/actions/animate.h"
#include "engine/actions/bezier_actions.h"
#include "engine/actions/blink.h"
#include "engine/actions/colour_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"

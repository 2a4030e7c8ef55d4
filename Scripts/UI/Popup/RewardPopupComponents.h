#pragma once
// The rewards and retention family: the gift, daily quest, lucky wheel and notification
// services, and the popups that show them.
#include "engine/Scene/ComponentRegistry.h"

void RegisterRewardComponents(engine::ComponentRegistry& registry);

#pragma once
#include "engine/Scene/ComponentRegistry.h"

// The language service and the label component, by the names templates use.
void RegisterLanguageComponents(engine::ComponentRegistry& registry);

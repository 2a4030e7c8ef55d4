#pragma once
// The popups between levels: the claim popup with its item views, and the equipment and
// science screens with their cells.
#include "engine/Scene/ComponentRegistry.h"

void RegisterProgressionPopupComponents(engine::ComponentRegistry& registry);

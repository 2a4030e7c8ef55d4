#pragma once
// A marker component for scene objects that belong to the advert tracking; it has no behaviour.
#include "engine/Scene/GameObject.h"

class TrackingRequest : public engine::Component {};

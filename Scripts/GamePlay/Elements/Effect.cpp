/*
 * Counts the remaining time down and deactivates the object at zero.
 */
#include "GamePlay/Elements/Effect.h"

void Effect::Update(float deltaTime) {
    _duration -= deltaTime;
    if (_duration <= 0.f) gameObject()->SetActive(false);
}

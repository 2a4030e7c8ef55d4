#include "GamePlay/Elements/Tank/Module/TankColliderBase.h"

#include <algorithm>
#include <utility>

#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/SessionState.h"

ColliderListener ColliderListener::Make(std::function<bool(engine::Collider2D*)> fn) {
    // Main thread only; 0 is kept for empty and bound listeners.
    ColliderListener l;
    if (!fn) return l;
    l.fn_ = std::make_shared<const std::function<bool(engine::Collider2D*)>>(std::move(fn));
    l.serial_ = ++SessionState::Current().nextColliderSerial;
    return l;
}

void TankColliderBase::AddListener(const ColliderListener& listener) {
    if (listener.IsEmpty()) return;
    _listener.push_back(listener);
}

void TankColliderBase::RemoveListener(const ColliderListener& listener) {
    std::erase_if(_listener, [&](const ColliderListener& l) { return l == listener; });
}

void TankColliderBase::OnCollide(engine::Collider2D* other) {
    if (!_tankController || !_tankController->CanUpdate()) return;
    // By index, on a copy of each listener: a listener may add or remove listeners, or destroy
    // the tank, while the chain is being walked.
    for (size_t i = 0; i < _listener.size(); ++i) {
        ColliderListener listener = _listener[i];
        if (listener(other)) return;
    }
}

#include "engine/Animation/AnimationEvents.h"

#include <vector>

#include "engine/Scene/GameObject.h"

namespace engine {

int SendAnimationEvent(GameObject* object, const std::string& name) {
    if (!object) return 0;
    // A receiver may add or remove components while it handles the event: hear the ones that
    // were there when the event went out, as long as they still are.
    std::vector<Ref<Component>> receivers;
    for (auto& c : object->components())
        if (ComponentCast<AnimationEventReceiver>(c.get())) receivers.emplace_back(c.get());
    int heard = 0;
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c || c->gameObject() != object) continue;
        if (auto* r = ComponentCast<AnimationEventReceiver>(c)) {
            r->OnAnimationEvent(name);
            ++heard;
        }
    }
    return heard;
}

std::string AnimationObjectPath(const GameObject* object) {
    if (!object) return "<none>";
    std::string path = object->name();
    for (const GameObject* p = object->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace engine

/*
 * Finds component types by name, builds components through their stored factories and lists the
 * registered names in sorted order.
 */
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    const TypeInfo* info = Find(name);
    if (!info) return nullptr;
    std::unique_ptr<Component> c = info->create();
    // The factory knows nothing of the registry name, so it is stamped on here.
    c->typeName_ = name;
    return c;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : types_) out.push_back(name);
    return out;
}

}  // namespace engine

#include "Manager/ManagerUi.h"

#include <fmt/format.h>

#include "UI/UiBase.h"
#include "engine/Core/Errors.h"
#include "engine/Scene/GameObject.h"

engine::Task<bool> ManagerUi::Initialize() {
    _totalUi.clear();
    for (const auto& entry : EnumTable<UiCategory>::entries) _totalUi[entry.value];
    return engine::Task<bool>::FromResult(true);
}

MyStack<engine::Ref<UiBase>>& ManagerUi::StackOf(UiCategory category) {
    auto it = _totalUi.find(category);
    if (it == _totalUi.end())
        throw engine::KeyNotFoundError(
            fmt::format("The given key '{0}' was not present in the dictionary.", static_cast<int>(category)));
    return it->second;
}

void ManagerUi::Prune(MyStack<engine::Ref<UiBase>>& stack) {
    // An empty reference compares equal to every reference whose target is gone.
    for (int before = -1; before != stack.Count();) {
        before = stack.Count();
        stack.Remove(engine::Ref<UiBase>());
    }
}

bool ManagerUi::StillExists(const UiBase* element) {
    if (!element) return false;
    for (const engine::GameObject* o = element->gameObject(); o; o = o->parent())
        if (o->IsDestroyPending()) return false;
    return element->gameObject() != nullptr;
}

int ManagerUi::GetCount(UiCategory category) {
    auto& stack = StackOf(category);
    Prune(stack);
    return stack.Count();
}

UiBase* ManagerUi::Peek(UiCategory category) {
    auto& stack = StackOf(category);
    Prune(stack);
    return stack.Peek().Get();
}

void ManagerUi::AddUi(UiBase* param) {
    if (!param) return;
    auto& stack = StackOf(param->GetCategory());
    Prune(stack);
    if (param->GetCategory() == UiCategory::Popup && stack.Count() == 0) {
        auto& scenes = StackOf(UiCategory::Scene);
        Prune(scenes);
        if (scenes.Count() > 0)
            if (UiBase* sceneTop = scenes.Peek().Get(); StillExists(sceneTop)) sceneTop->OnDim();
    }
    if (stack.Count() > 0)
        if (UiBase* top = stack.Peek().Get(); StillExists(top)) top->OnDim();
    stack.Push(engine::Ref<UiBase>(param));
    param->OnWakeUp();
}

void ManagerUi::RemoveUi(UiBase* param) {
    if (!param) return;
    auto& stack = StackOf(param->GetCategory());
    Prune(stack);
    if (stack.Count() > 0) {
        param->OnDim();
        stack.Remove(engine::Ref<UiBase>(param));
    }
    if (stack.Count() > 0)
        if (UiBase* top = stack.Peek().Get(); StillExists(top)) top->OnWakeUp();
    if (param->GetCategory() == UiCategory::Popup && stack.Count() == 0) {
        auto& scenes = StackOf(UiCategory::Scene);
        Prune(scenes);
        if (scenes.Count() > 0)
            if (UiBase* sceneTop = scenes.Peek().Get(); StillExists(sceneTop)) sceneTop->OnWakeUp();
    }
}

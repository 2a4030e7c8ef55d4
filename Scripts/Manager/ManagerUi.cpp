/*
 * Routes wake and dim calls between UI elements as they join and leave per-category stacks. AddUi
 * dims what is about to be covered, pushes, then wakes the newcomer; RemoveUi dims the leaver,
 * removes it, then wakes what is uncovered. Each stack is pruned right after it is fetched, so
 * counts and tops ignore deleted elements. Initialize has to run first, because StackOf throws for
 * a category without a stack.
 */
#include "Manager/ManagerUi.h"

#include <fmt/format.h>

#include "engine/Core/Errors.h"
#include "engine/Scene/GameObject.h"

engine::Task<bool> ManagerUi::Initialize() {
    _totalUi.clear();
    // Indexing the map is enough to create the empty stack.
    for (const auto& entry : EnumTable<UiCategory>::entries) _totalUi[entry.value];
    return engine::Task<bool>::FromResult(true);
}

MyStack<engine::Ref<IUiStackElement>>& ManagerUi::StackOf(UiCategory category) {
    auto it = _totalUi.find(category);
    if (it == _totalUi.end())
        throw engine::KeyNotFoundError(
            fmt::format("The given key '{0}' was not present in the dictionary.", static_cast<int>(category)));
    return it->second;
}

// Starting at -1 forces a first pass; the loop ends once a Remove leaves the count unchanged.
void ManagerUi::Prune(MyStack<engine::Ref<IUiStackElement>>& stack) {
    // An empty reference compares equal to every reference whose target is gone.
    for (int before = -1; before != stack.Count();) {
        before = stack.Count();
        stack.Remove(engine::Ref<IUiStackElement>());
    }
}

bool ManagerUi::StillExists(const IUiStackElement* element) {
    if (!element) return false;
    // Destruction may be pending on an ancestor only, so the whole parent chain is checked.
    for (const engine::GameObject* o = element->gameObject(); o; o = o->parent())
        if (o->IsDestroyPending()) return false;
    return element->gameObject() != nullptr;
}

int ManagerUi::GetCount(UiCategory category) {
    auto& stack = StackOf(category);
    Prune(stack);
    return stack.Count();
}

IUiStackElement* ManagerUi::Peek(UiCategory category) {
    auto& stack = StackOf(category);
    Prune(stack);
    return stack.Peek().Get();
}

void ManagerUi::AddUi(IUiStackElement* param) {
    if (!param) return;
    auto& stack = StackOf(param->StackCategory());
    Prune(stack);
    // Tested before the push, while the count still tells whether this is the first popup.
    if (param->StackCategory() == UiCategory::Popup && stack.Count() == 0) {
        auto& scenes = StackOf(UiCategory::Scene);
        Prune(scenes);
        if (scenes.Count() > 0)
            if (IUiStackElement* sceneTop = scenes.Peek().Get(); StillExists(sceneTop)) sceneTop->OnDim();
    }
    if (stack.Count() > 0)
        if (IUiStackElement* top = stack.Peek().Get(); StillExists(top)) top->OnDim();
    stack.Push(engine::Ref<IUiStackElement>(param));
    // Called after the push, so the element already counts as the top when it wakes.
    param->OnWakeUp();
}

void ManagerUi::RemoveUi(IUiStackElement* param) {
    if (!param) return;
    auto& stack = StackOf(param->StackCategory());
    Prune(stack);
    if (stack.Count() > 0) {
        param->OnDim();
        stack.Remove(engine::Ref<IUiStackElement>(param));
    }
    // The remaining top is woken whichever element left, even if it was the top already.
    if (stack.Count() > 0)
        if (IUiStackElement* top = stack.Peek().Get(); StillExists(top)) top->OnWakeUp();
    if (param->StackCategory() == UiCategory::Popup && stack.Count() == 0) {
        auto& scenes = StackOf(UiCategory::Scene);
        Prune(scenes);
        if (scenes.Count() > 0)
            if (IUiStackElement* sceneTop = scenes.Peek().Get(); StillExists(sceneTop)) sceneTop->OnWakeUp();
    }
}

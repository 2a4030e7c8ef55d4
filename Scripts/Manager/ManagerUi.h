#pragma once
// The UI stack service: one stack of live UI elements per UiCategory. An element joins its
// stack when it is activated and leaves it when deactivated; the element that comes to the
// top hears OnWakeUp and the one that gets covered hears OnDim. The first popup over a scene
// dims the scene's top element and the last popup to leave wakes it up again.
//
// The stacks hold non-owning references: the scene owns the UI objects. An element whose
// object has been destroyed (this frame or earlier, it or an ancestor) no longer counts as a
// top, so nobody talks to an object that is on its way out.
#include <map>

#include "Manager/IService.h"
#include "Manager/IUiStackElement.h"
#include "Manager/MyStack.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"

class ManagerUi : public IService {
public:
    // Creates one empty stack per UiCategory value.
    engine::Task<bool> Initialize() override;
    void Destroy() override {}

    // How many elements that category's stack holds; the menu reads a popup count of 0 as
    // "no popup open". Entries whose objects were deleted are not counted.
    int GetCount(UiCategory category);
    // Only the elements' activation and deactivation hooks call these.
    void AddUi(IUiStackElement* param);
    void RemoveUi(IUiStackElement* param);

    // The live top of a category's stack, or nullptr (tests, debug overlay).
    IUiStackElement* Peek(UiCategory category);

    // False while the element's object (or an ancestor) is destroyed or about to be.
    static bool StillExists(const IUiStackElement* element);

private:
    MyStack<engine::Ref<IUiStackElement>>& StackOf(UiCategory category);
    // Drops the references whose targets have been deleted.
    static void Prune(MyStack<engine::Ref<IUiStackElement>>& stack);

    std::map<UiCategory, MyStack<engine::Ref<IUiStackElement>>> _totalUi;
};

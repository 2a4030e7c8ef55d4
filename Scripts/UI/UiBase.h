#pragma once
// The base of every UI element: a component on a UI object that joins the UI stack of its
// category while it is active. The category and the name are authored on the template:
//
//   { "type": "PopupWin", "fields": { "uiCategory": 1, "uiName": 1 } }
#include "Manager/IUiStackElement.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerSound;
class ManagerUi;

class UiBase : public IUiStackElement {
public:
    UiCategory uiCategory = UiCategory::Popup;
    UiName uiName = UiName::NotSet;

    // The two authored fields, for the Describe of every derived element.
    template <typename T>
    static void DescribeUiBase(engine::TypeBuilder<T>& t) {
        t.Field("uiCategory", static_cast<UiCategory T::*>(&UiBase::uiCategory));
        t.Field("uiName", static_cast<UiName T::*>(&UiBase::uiName));
    }
    static void Describe(engine::TypeBuilder<UiBase>& t) { DescribeUiBase(t); }

    UiCategory GetCategory() const { return uiCategory; }
    UiName GetUIName() const { return uiName; }
    UiCategory StackCategory() const override { return uiCategory; }

    // The back key (Escape, the phone's back button) while this element is the topmost popup:
    // what its close button would do. Elements that must be answered (result screens, doors,
    // blockers) keep the default and ignore it.
    virtual void OnBackPressed() {}

    // Called by ManagerUi when the element comes to the top of its stack / gets covered.
    void OnWakeUp() override;
    void OnDim() override;

protected:
    // Creation: fetches the UI stack and the sound service.
    void Awake() override;
    // Activation / deactivation: joins / leaves the stack of its category.
    void OnEnable() override;
    void OnDisable() override;

    // Null in a process without a sound service (tools, some tests): the element stays silent.
    ManagerSound* managerSound() const { return _managerSound.Get(); }

    engine::Ref<ManagerSound> _managerSound;
    ManagerUi* mgUi = nullptr;
};

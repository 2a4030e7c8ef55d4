/*
 * Binds both language classes to fixed names, which must stay equal to those in templates.
 */
#include "Manager/Language/LanguageComponents.h"

#include "Manager/Language/ManagerLanguage.h"
#include "Manager/Language/MultiLanguage.h"

void RegisterLanguageComponents(engine::ComponentRegistry& registry) {
    registry.Register<ManagerLanguage>("ManagerLanguage");
    registry.Register<MultiLanguage>("MultiLanguage");
}

#pragma once
// A debugging aid: counts and logs every start of touch its object takes part in
// ("Contact: Ball touched Blocks"). Demo scenes and scenario tests use it to show that
// bodies meet what they should.
#include "engine/Physics/Contacts.h"
#include "engine/Scene/GameObject.h"

namespace engine {

class ContactLog : public Component, public ContactHandler {
public:
    int contacts = 0;
    int triggers = 0;

    void OnContactBegin(const Contact2D& contact) override;
    void OnTriggerBegin(const Contact2D& contact) override;
};

}  // namespace engine

/*
 * Counts and logs each touch start reported to its object, contacts and triggers separately; a
 * null other object is logged as "?".
 */
#include "engine/Physics/ContactLog.h"

#include "engine/Core/Log.h"

namespace engine {

void ContactLog::OnContactBegin(const Contact2D& contact) {
    ++contacts;
    Log::Info("Contact: {} touched {}", gameObject()->name(), contact.otherObject ? contact.otherObject->name() : "?");
}

void ContactLog::OnTriggerBegin(const Contact2D& contact) {
    ++triggers;
    Log::Info("Trigger: {} entered {}", gameObject()->name(), contact.otherObject ? contact.otherObject->name() : "?");
}

}  // namespace engine

#include "Manager/ManagerDateTime.h"

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Storage/KeyValueStore.h"

void ManagerDateTime::Set(const std::string& id, engine::DateTime value) {
    auto& store = engine::Engine::Get().store();
    // Only a time the reader takes back is written: a clock at the end of the calendar plus a
    // gift's wait would otherwise store a year 10000 that no later start could read.
    store.SetString(Key(id), value.Clamped().ToString());
    store.Save();
}

engine::DateTime ManagerDateTime::Get(const std::string& id, engine::DateTime defaultValue) {
    auto& store = engine::Engine::Get().store();
    std::string text = store.GetString(Key(id), defaultValue.ToString());
    if (auto parsed = engine::DateTime::Parse(text)) return *parsed;
    // A damaged timestamp must not stop a gift timer forever: fall back to the default.
    engine::Log::Warning("Stored time '{}' under '{}' is not readable; using {}.", text, Key(id),
                         defaultValue.ToString());
    return defaultValue;
}

bool ManagerDateTime::Have(const std::string& id) {
    return !engine::Engine::Get().store().GetString(Key(id), "").empty();
}

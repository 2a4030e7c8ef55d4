#include "engine/Audio/Audio.h"

namespace engine {

Audio::Audio(bool nullBackend) : null_(nullBackend) {}
Audio::~Audio() = default;

}  // namespace engine

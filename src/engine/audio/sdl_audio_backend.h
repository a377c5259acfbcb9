#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

// Sound through SDL_mixer: one mixer channel per voice. Open fails (null, logged) when there is
// no audio device; the caller then keeps the null back end.
std::unique_ptr<AudioBackend> OpenSdlAudioBackend();

}  // namespace engine

// Sound through SDL2_mixer behind the engine's audio backend interface.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

// Opens the default audio device (44.1 kHz, 16-bit stereo, like every AudioClip). Without a
// usable device it logs one line and returns a silent NullAudioBackend instead.
std::unique_ptr<AudioBackend> MakeMixerAudioBackend();

}  // namespace engine

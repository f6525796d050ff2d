// Public header of audio: clips and their synthesizer recipes, sources, the listener, mixers, the engine.
#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_recipe.h"

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Clips come from the sounds tree the sound generator writes at build time: one folder per
// library ("SFX Groups", "Music Groups", "Loop Groups", "Clips"), holding <name>.wav files and a
// groups.json that lists each group's variants and playback volume:
//   {"groups": [{"id": "Coin", "volume": 0.8, "files": ["Coin.wav", "Coin_2.wav"]}]}

struct ClipVariant {
  AudioClipPtr clip;
  float volume = 1;
};

struct ClipGroup {
  std::string id;
  std::vector<ClipVariant> clips;
};

// A group as its manifest lists it, before any clip is read.
struct ClipGroupManifest {
  std::string id;
  float volume = 1;
  std::vector<std::string> files;  // "Coin.wav", "Coin_2.wav"
};

// $SHOPFLOOR_SOUNDS when set, else the installed sounds beside the executable, else the build
// tree's sounds folder (SHOPFLOOR_SOUNDS_DIR).
const std::filesystem::path& SoundsFolder();
void SetSoundsFolder(std::filesystem::path dir);

// The groups of a folder's manifest in their listed order, no clip read; errors as below.
std::vector<ClipGroupManifest> ReadClipGroupManifest(const std::string& folder);
// Every group of a folder in its listed order. A missing folder or manifest is an error (logged,
// no groups); an unreadable clip is logged and left out of its group.
std::vector<ClipGroup> LoadClipGroups(const std::string& folder);
// One clip of a folder by file stem ("Clips", "StorePick"), read once and then shared; null and a
// logged error when missing.
AudioClipPtr LoadClip(const std::string& folder, const std::string& name);
// The same by "Folder/Name" ("Clips/StorePick").
AudioClipPtr LoadClip(const std::string& path);

}  // namespace engine

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace PelkoSdk {

// The framework's toolkit: remote stage and season strings, weighted random choice and colour
// arithmetic. Hue, saturation and value are in 0..1. Inside PelkoSdk this class hides the
// framework namespace: write ::Pelko::Runtime there.
class Pelko {
 public:
  // raw split at every useChar, empty entries kept.
  static std::vector<std::string> SplitRawRemoteSettingsStringWithChar(char useChar, const std::string& raw);
  // Stages count from 1; nullopt outside 1..entries. A part that is not an integer reads as
  // partDefault.
  static std::optional<std::vector<int>> GetCurrentStageRemote(int currentStageIndex,
                                                               const std::vector<std::string>& entries,
                                                               int partDefault = -1);
  // Seasons count from 0, a negative one counts as 0; nullopt past the entries.
  static std::optional<std::vector<int>> GetCurrentSeasonRemote(int currentSeasonIndex,
                                                                const std::vector<std::string>& entries,
                                                                int partDefault = -1);
  // values[id], or -1 outside the list.
  static int GetRemoteValueWithId(int id, const std::vector<int>& values);

  // A weighted draw: each choice occurs as often as its weight (weights <= 0 add nothing).
  // nullopt for an empty pool.
  static std::optional<int> GetRandomNumberWithPercantageFromZero(const std::vector<int>& weights);
  static std::optional<int> GetRandomNumberWithPercantageFromOne(const std::vector<int>& weights);
  static std::optional<int> GetRandomNumberWithPercentageFromZeroWithDictionary(const std::map<int, int>& weights);
  // The expanded pools themselves: keys, or indices.
  static std::vector<int> SetPercentagesList(const std::map<int, int>& weights);
  static std::vector<int> SetPercentagesList(const std::vector<int>& weights);

  static engine::Color DeSaturateColor(const engine::Color& color, int percantage);
  static engine::Color SaturateColor(const engine::Color& color, int percantage);
  static engine::Color DarkColor(const engine::Color& color, int percantage);
  static engine::Color LightColor(const engine::Color& color, int percantage);
  static engine::Color GetComplimentaryColor(const engine::Color& color);
  static void GetTriadColor(const engine::Color& color, engine::Color& second, engine::Color& third);
  static float Remap(float value, float fromMin, float fromMax, float toMin, float toMax);
};

}  // namespace PelkoSdk

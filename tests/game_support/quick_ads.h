#pragma once

namespace game_test {

// vendors.json for tests that watch rewarded ads: either network shows one for a second and
// closes it itself.
inline constexpr const char* kQuickAds = R"({"ironsource": {"rewarded": {"adSeconds": 1, "autoClose": true}},
                                             "admob": {"rewarded": {"adSeconds": 1, "autoClose": true}}})";

}  // namespace game_test

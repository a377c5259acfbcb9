/*
 * Compares two views of the engine's component classes: what the headers declare, found by
 * scanning their text, and what the component registry knows at run time. The scan yields a map
 * from class name to first base and traits, and the first test walks the base names in it to pick
 * out the types that need an entry. The second test takes the other direction: it names some of
 * those types in a JSON template, builds the objects, copies them and reads the fields back from
 * the copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/template_reader.h"
#include "engine/audio/audio_source.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// What the engine's headers declare of a class: its first base, whether it lists fields
// (overrides Reflect) and whether it is abstract (declares a pure virtual).
struct DeclaredClass {
  // The name of the first base as written, without engine::, and the path relative to the scanned
  // root, which is used only in the failure text.
  std::string base, header;
  bool reflects = false, abstract = false;
};

// Maps class name to declaration. The keys carry no namespace or outer class, so two classes of
// the same name share one entry and the one read last wins.
std::map<std::string, DeclaredClass> ScanHeaders(const std::filesystem::path& root) {
  // Group 1 is the class and group 2 its first base, so "class A final : public engine::B, public
  // C {" gives A and B. Excluding ';' before the brace keeps a match from running on into a later
  // declaration.
  static const std::regex head(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:engine::)?(\w+)[^{;]*\{)");
  static const std::regex reflect(R"(void\s+Reflect\s*\(\s*FieldVisitor\s*&[^)]*\)\s*override)");
  static const std::regex pure(R"(\)\s*(?:const\s*)?=\s*0\s*;)");
  std::map<std::string, DeclaredClass> classes;
  for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (std::sregex_iterator m(text.begin(), text.end(), head), end; m != end; ++m) {
      size_t at = m->position() + m->length();
      // The match ends just after the opening brace, so the depth starts at 1 and reaches 0 at the
      // brace that closes the class.
      for (int depth = 1; depth > 0 && at < text.size(); ++at) depth += text[at] == '{' ? 1 : text[at] == '}' ? -1 : 0;
      const std::string body = text.substr(m->position() + m->length(), at - m->position() - m->length());
      classes[(*m)[1]] = {(*m)[2], std::filesystem::relative(entry.path(), root).generic_string(),
                          std::regex_search(body, reflect), std::regex_search(body, pure)};
    }
  }
  return classes;
}

// Every concrete component type that lists fields (itself or through a base) must be registered,
// or templates cannot name it and copies leave it out.
TEST(AssetsRegistry, EveryReflectedEngineComponentIsRegistered) {
  Runtime runtime;
  const auto classes = ScanHeaders(std::filesystem::path(__FILE__).parent_path() / "../../src/engine");
  // With too few classes found, the loop below would have nothing to complain about and the test
  // would pass without checking.
  ASSERT_GT(classes.size(), 40u) << "the headers were not found";
  std::set<std::string> bases;
  for (auto& [name, c] : classes) bases.insert(c.base);
  // Follows the chain of first bases by name, starting with the class itself, and stops at a base
  // the scan did not find.
  const auto lineage = [&](std::string name, auto test) {
    for (auto it = classes.find(name); it != classes.end(); it = classes.find(it->second.base))
      if (test(it->second)) return true;
    return false;
  };
  std::ostringstream unregistered;
  for (auto& [name, c] : classes) {
    const bool component = lineage(name, [](const DeclaredClass& d) { return d.base == "Component"; });
    const bool reflected = lineage(name, [](const DeclaredClass& d) { return d.reflects; });
    // A class that another one names as its base counts as a base type and needs no entry of its
    // own, even if it is concrete.
    if (!component || !reflected || c.abstract || bases.count(name)) continue;
    if (!ComponentRegistry::Instance().Find(name)) unregistered << "\n  " << name << " (" << c.header << ")";
  }
  EXPECT_EQ(unregistered.str(), "") << "reflected component types that are not registered:";
}

// The rig and the audio types, named in a template and copied with their fields.
TEST(AssetsRegistry, CamerasAndAudioCanBeNamedInTemplates) {
  Runtime runtime;
  Scene scratch("scratch", -1, false);
  // The ".." in follow is a path from Shot to its parent, Rig.
  auto roots = ReadObjectTree(nlohmann::json::parse(R"({"name": "Rig", "components": [
      {"type": "Camera"}, {"type": "CameraBrain", "defaultBlendTime": 0.5}, {"type": "AudioSource", "volume": 0.25},
      {"type": "MusicPlayer"}], "children": [{"name": "Shot", "components": [
      {"type": "VirtualCamera", "priority": 12, "follow": ".."}]}]})"),
                              "t.json", scratch);
  ASSERT_TRUE(roots.ok()) << roots.error();
  // All checks below read the copy, so a field that is parsed but not carried over by Instantiate
  // fails here.
  GameObject* copy = Instantiate(*roots->front());
  EXPECT_FLOAT_EQ(copy->GetComponent<AudioSource>()->volume, 0.25f);
  auto* shot = copy->transform().Find("Shot")->gameObject().GetComponent<VirtualCamera>();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->priority, 12);
  // The reference has to lead to the copied Rig, not to the one in the scratch scene.
  EXPECT_EQ(shot->follow.get(), &copy->transform());
}

}  // namespace
}  // namespace engine

/*
 * Loads objects with GUID components from JSON and checks the id each one holds, how it is found
 * by that id, and what is logged when the data is missing, malformed or shared. The Read helper
 * brings the objects into the active scene and steps one frame, so the tests look at live
 * components. Problems are reported in the log and do not make reading fail.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/template_writer.h"
#include "engine/platform/guid.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/guid_component.h"
#include "engine/scene/instantiate.h"

namespace engine {
namespace {

constexpr const char* kFirst = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kSecond = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

class GuidComponentTest : public ::testing::Test {
 protected:
  std::vector<GameObject*> Read(const std::string& json) {
    Scene scratch("scratch", -1, false);
    auto roots = ReadObjectTree(nlohmann::json::parse(json), "t.json", scratch);
    EXPECT_TRUE(roots.ok()) << roots.error();
    // After a failed read the list is empty, so the callers' size assertions stop the test before
    // they index into it.
    if (!roots) return {};
    // The objects leave the scratch scene here, because that scene ends with this function.
    for (GameObject* root : *roots) runtime.scenes().activeScene().Adopt(*root);
    runtime.Step(1.0 / 60);
    return *roots;
  }

  Runtime runtime;
  assets_test::TestDataScope data;
};

TEST_F(GuidComponentTest, EachInstanceKeepsTheGuidItsSceneGivesIt) {
  // The raw string is split so that kFirst can be spliced in between its quotes; the second GUID
  // is kSecond in upper case.
  auto roots = Read(std::string(R"({"objects": [
      {"instance": "Prefabs/Field", "name": "Left", "overrides": {"#GuidComponent": {"guid": ")") + kFirst + R"("}}},
      {"instance": "Prefabs/Field", "name": "Right", "overrides": {"#GuidComponent": {"guid": "7C9E6679-7425-40DE-944B-E07FC1F90AE7"}}}]})");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->GetComponent<GuidComponent>()->GetGuid(), kFirst);
  EXPECT_EQ(roots[1]->GetComponent<GuidComponent>()->GetGuid(), kSecond);  // the standard lower-case form
  EXPECT_EQ(GuidComponent::Find(kSecond), roots[1]->GetComponent<GuidComponent>());
  EXPECT_EQ(WriteObjectTree(*roots[0])["components"][0]["guid"], kFirst);  // saved with the scene as read
  // Destroyed at once, so the lookup below must already fail without another frame.
  runtime.DestroyNow(*roots[0]);
  EXPECT_EQ(GuidComponent::Find(kFirst), nullptr);
}

TEST_F(GuidComponentTest, MissingBadAndSharedGuidsAreReported) {
  LogCapture log;
  auto roots = Read(std::string(R"({"objects": [
      {"name": "Blank", "components": [{"type": "GuidComponent"}]},
      {"name": "Bad", "components": [{"type": "GuidComponent", "guid": "shelf-1"}]},
      {"name": "One", "components": [{"type": "GuidComponent", "guid": ")") + kFirst + R"("}]},
      {"name": "Two", "components": [{"type": "GuidComponent", "guid": ")" + kFirst + R"("}]}]})");
  ASSERT_EQ(roots.size(), 4u);
  // The generated value differs from run to run, so it is read back from the component and used to
  // build the expected message.
  const std::string fresh = roots[0]->GetComponent<GuidComponent>()->GetGuid();
  EXPECT_TRUE(Guid::Parse(fresh).has_value());
  EXPECT_TRUE(log.Contains("GuidComponent on 'Blank' has no guid in its data; it has " + fresh + " for this run only"));
  EXPECT_TRUE(log.Contains(R"(GuidComponent on 'Bad': "shelf-1" is not a GUID (8-4-4-4-12 hex digits))"));
  EXPECT_TRUE(log.Contains(std::string("GuidComponent on 'Two': ") + kFirst + " is already held by 'One'"));
  // The first holder keeps the GUID, and the later duplicate does not replace it in the lookup.
  EXPECT_EQ(GuidComponent::Find(kFirst), roots[2]->GetComponent<GuidComponent>());
  // Malformed text is reported, yet it stays the component's id and can be found.
  EXPECT_EQ(GuidComponent::Find("shelf-1"), roots[1]->GetComponent<GuidComponent>());
}

}  // namespace
}  // namespace engine

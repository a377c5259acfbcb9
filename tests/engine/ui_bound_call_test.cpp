/*
 * Runs method calls that are stored as data: a target object, a component name, a method name and
 * an optional argument. Most tests load a panel template, instantiate it, operate its widgets and
 * read the effect from the TestCounter on the panel's Counter child. SetUp registers the
 * component's name first, because the template and the calls find it by that name. The last two
 * tests build BoundCall values directly, to reach a derived component and to check that bad
 * bindings are logged without changing the counter.
 */
#include <string>

#include "assets_test_support.h"
#include "engine/assets/templates.h"
#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

// Lists its methods once, as game components do.
class TestCounter : public Component {
 public:
  // The strings given here are the names a binding can use. A method left out cannot be called
  // from data, however public it is in C++.
  static void ReflectMethods(MethodTable& m) {
    m.Add("Add", &TestCounter::Add);
    m.Add("SetOn", &TestCounter::SetOn);
    m.Add("Rename", &TestCounter::Rename);
    m.Add("Scale", &TestCounter::Scale);
    m.Add("Reset", &TestCounter::Reset);
  }
  void Add(int n) { count += n; }
  void SetOn(bool value) { on = value; }
  void Rename(const std::string& value) { label = value; }
  void Scale(float value) { scale = value; }
  // Returns the assigned value, 0. It is the one listed method with no parameter, which the error
  // case with an unwanted argument relies on.
  int Reset() { return count = 0; }

  int count = 0;
  bool on = false;
  std::string label;
  float scale = 0;
};

// A counter of a kind the data does not know, bound by its base type's name.
class TestDoubleCounter : public TestCounter {};

class UiBoundCallTest : public UiTest {
 protected:
  // Only the base type is registered. TestDoubleCounter stays unknown by name, as the derived
  // component test needs.
  void SetUp() override { ComponentRegistry::Instance().Add<TestCounter>("TestCounter"); }

  // Gives a fresh copy of the panel on each call and runs a frame, so the copy is ready for input
  // when the caller gets it. The load is checked with EXPECT because gtest's ASSERT returns
  // without a value, which a function returning a pointer does not allow.
  GameObject* Panel() {
    auto original = LoadTemplate("Prefabs/BoundPanel");
    EXPECT_TRUE(original.ok()) << original.error();
    GameObject* panel = Instantiate(**original);
    Frame();
    return panel;
  }
  // The child and the component must exist, as both results are dereferenced without a check.
  static TestCounter& CounterOf(GameObject& panel) {
    return *panel.transform().Find("Counter")->gameObject().GetComponent<TestCounter>();
  }
  template <class T>
  static T& Widget(GameObject& panel, const char* name) {
    return *panel.transform().Find(name)->gameObject().GetComponent<T>();
  }

  // As a member it is constructed before SetUp and lives until the fixture is destroyed, so the
  // test data is in place for every Panel() call.
  assets_test::TestDataScope data;
};

// The template's argument is 5, so two taps take the count from 0 to 5 and then to 10. The second
// tap shows that the binding survives its first use.
TEST_F(UiBoundCallTest, TappedButtonCallsItsBoundMethodWithTheArgument) {
  GameObject* panel = Panel();
  Tap({540, 960});
  EXPECT_EQ(CounterOf(*panel).count, 5);
  Tap({540, 960});
  EXPECT_EQ(CounterOf(*panel).count, 10);
}

TEST_F(UiBoundCallTest, EachCopyCallsItsOwnTarget) {
  GameObject* first = Panel();
  GameObject* second = Panel();
  // The event is raised directly, so the screen position of the two overlapping copies plays no
  // part. If the copied binding still held another panel's target, the second count would stay at
  // 0.
  Widget<Button>(*second, "Add").onClick.Invoke();
  EXPECT_EQ(CounterOf(*first).count, 0);
  EXPECT_EQ(CounterOf(*second).count, 5);
}

TEST_F(UiBoundCallTest, WithoutAnArgumentTheWidgetsValueIsPassedOn) {
  GameObject* panel = Panel();
  GameObject& lamp = panel->transform().Find("Lamp")->gameObject();
  // One change of the switch drives several bindings: the new value goes to SetOn and to the
  // lamp's active state, while Rename gets its own fixed argument.
  Widget<Toggle>(*panel, "Switch").SetIsOn(true);
  EXPECT_TRUE(CounterOf(*panel).on);
  EXPECT_EQ(CounterOf(*panel).label, "switched");
  EXPECT_TRUE(lamp.activeSelf());
  Widget<Toggle>(*panel, "Switch").SetIsOn(false);
  EXPECT_FALSE(lamp.activeSelf());
  Widget<Slider>(*panel, "Dial").SetValue(0.25f);
  EXPECT_FLOAT_EQ(CounterOf(*panel).scale, 0.25f);
}

// A lookup by exact type would find nothing here, since the object carries only the derived class.
// The call has to accept a component whose base is TestCounter, and adds 4 to 0.
TEST_F(UiBoundCallTest, ABaseTypesNameReachesADerivedComponent) {
  GameObject* go = GameObject::Create("Derived");
  TestDoubleCounter* counter = go->AddComponent<TestDoubleCounter>();
  BoundCall{Ref<GameObject>(go), "TestCounter", "Add", 4}.Invoke();
  EXPECT_EQ(counter->count, 4);
}

// A null argument in the table stands for a binding that has none. Camera and Teapot differ in
// that the first is a known type absent from the target, while the second is no known type at all.
TEST_F(UiBoundCallTest, BadBindingsAreLoggedAndCallNothing) {
  struct Case {
    const char* what;
    const char* component;
    const char* method;
    nlohmann::json argument;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown method", "TestCounter", "Explode", nullptr, "lists no method"},
      {"component not on the target", "Camera", "Add", 1, "has no Camera"},
      {"component type nobody registered", "Teapot", "Add", 1, "no component type is registered as Teapot"},
      {"string for an int", "TestCounter", "Add", "five", "takes an int"},
      {"fraction for an int", "TestCounter", "Add", 1.5, "takes an int"},
      {"argument for a method taking none", "TestCounter", "Reset", 3, "takes nothing"},
      {"missing argument", "TestCounter", "Add", nullptr, "gives none"},
      {"object method that does not exist", "GameObject", "Destroy", nullptr, "lists only SetActive"},
  };
  GameObject* panel = Panel();
  TestCounter& counter = CounterOf(*panel);
  // Starting from 7 makes a wrong call visible: Reset would leave 0, and Add with 1.5 cut down to
  // 1 would leave 8.
  counter.count = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoundCall call{Ref<GameObject>(&counter.gameObject()), c.component, c.method, c.argument};
    // A new capture for each case, so a message from an earlier one cannot satisfy the check.
    LogCapture log;
    call.Invoke();
    EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back());
    EXPECT_EQ(counter.count, 7);
  }
  LogCapture log;
  // An empty target has to be noticed before any component lookup, and ends in a log line like the
  // other failures.
  BoundCall{Ref<GameObject>(), "TestCounter", "Add", 1}.Invoke();
  EXPECT_TRUE(log.Contains("target is missing"));
}

}  // namespace
}  // namespace engine

/*
 * Tests toggles alone and in a group, by tapping them on screen and by setting them from code.
 * MakeToggles lays out a row and records each toggle's change events in its Entry, while States
 * reads the whole row at once. Tests with a group create it first, and set its options before the
 * toggles join, because the opening state depends on them.
 */
#include <memory>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

class UiToggleTest : public UiTest {
 protected:
  struct Entry {
    Toggle* toggle;
    Image* check;
    std::vector<bool> changes;
    Vector2 at;
  };

  // Toggles in a row, each with a check mark.
  void MakeToggles(int count, ToggleGroup* group) {
    canvas = MakeCanvas();
    for (int i = 0; i < count; ++i) {
      auto e = std::make_unique<Entry>();
      // Integer division centres the row: three toggles sit at -200, 0 and 200, and a single one
      // at 0.
      const Vector2 offset(float(i - count / 2) * 200, 0);
      Image* box = MakeImage("Toggle" + std::to_string(i), canvas, offset, {150, 150});
      e->check = MakeImage("Check", box, {0, 0}, {100, 100});
      e->check->sprite = "check";
      // The mark covers the middle of the box, exactly where the tap lands, so it must not catch
      // the press itself.
      e->check->raycastTarget = false;
      e->toggle = box->gameObject().AddComponent<Toggle>();
      e->toggle->graphic = Ref<Graphic>(e->check);
      e->toggle->SetGroup(group);
      // The listener keeps this address. Each Entry lives on the heap, so moving its unique_ptr or
      // growing the vector does not move it.
      Entry* raw = e.get();
      e->toggle->onValueChanged.AddListener([raw](bool on) { raw->changes.push_back(on); });
      // The canvas centre is at (540, 960), so the same offset serves for layout and for tapping.
      e->at = Vector2(540, 960) + offset;
      entries.push_back(std::move(e));
    }
    // Lets the toggles and their group settle before a test reads their state.
    Frame();
  }
  std::vector<bool> States() const {
    std::vector<bool> out;
    for (auto& e : entries) out.push_back(e->toggle->isOn());
    return out;
  }

  Canvas* canvas = nullptr;
  std::vector<std::unique_ptr<Entry>> entries;
};

TEST_F(UiToggleTest, ClickFlipsAndShowsTheCheckMark) {
  MakeToggles(1, nullptr);
  Entry& e = *entries[0];
  EXPECT_FALSE(e.check->enabled());
  Tap(e.at);
  EXPECT_TRUE(e.toggle->isOn());
  EXPECT_TRUE(e.check->enabled());
  Tap(e.at);
  EXPECT_FALSE(e.toggle->isOn());
  EXPECT_EQ(e.changes, (std::vector<bool>{true, false}));
  // The silent setter still has to update the mark; only the event is left out.
  e.toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(e.check->enabled());
  EXPECT_EQ(e.changes.size(), 2u);
  e.toggle->SetIsOn(true);  // no change, no event
  EXPECT_EQ(e.changes.size(), 2u);
}

TEST_F(UiToggleTest, GroupKeepsExactlyOneOn) {
  GameObject* holder = GameObject::Create("Group");
  ToggleGroup* group = holder->AddComponent<ToggleGroup>();
  MakeToggles(3, group);
  // The group starts with its first toggle on.
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  Tap(entries[2]->at);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The toggle that was pushed off by its neighbour must be told as well, not just the one tapped.
  EXPECT_EQ(entries[0]->changes.back(), false);
  // The on toggle cannot be clicked off.
  Tap(entries[2]->at);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  ASSERT_EQ(group->ActiveToggles().size(), 1u);
  EXPECT_EQ(group->ActiveToggles()[0], entries[2]->toggle);
  // Code may still switch them all off.
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
  entries[1]->toggle->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(UiToggleTest, GroupAllowingSwitchOffMayEndWithNoneOn) {
  GameObject* holder = GameObject::Create("Group");
  ToggleGroup* group = holder->AddComponent<ToggleGroup>();
  group->allowSwitchOff = true;
  MakeToggles(3, group);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  Tap(entries[1]->at);
  // The second tap switches the same toggle off again, which this group permits.
  Tap(entries[1]->at);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // A disabled toggle leaves the group: turning another on does not touch it.
  entries[0]->toggle->SetIsOn(true);
  // The toggle is still on when it is disabled, so it stays on while toggle 2 becomes the group's
  // active one.
  entries[0]->toggle->SetEnabled(false);
  entries[2]->toggle->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace engine

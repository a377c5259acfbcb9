/*
 * Builds the overlay's three windows: frame times, the tree of live scenes, and the log. Build
 * places them and is called between ImGui's NewFrame and Render; each window reads its data
 * afresh, so nothing in the tree is cached between frames. BeginWindow and EndWindow wrap each one
 * and, while capture_ is set, also collect its text. CaptureText uses this to run two frames by
 * itself and return what the windows say.
 */
#include "engine/debug_gui/debug_overlay.h"

#include <cxxabi.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "engine/assets/field_lister.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

const ImVec4 kDimmed{0.55f, 0.55f, 0.55f, 1};

// Prefers the component's own type name; when that is empty it demangles the C++ one, and falls
// back to the raw name if demangling fails. The demangled buffer comes from malloc, hence the
// free.
std::string TypeNameOf(const Component& c) {
  if (*c.TypeName()) return c.TypeName();
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(c).name();
  std::free(demangled);
  return name;
}

void ComponentNode(Component& c) {
  const std::string type = TypeNameOf(c);
  // The address serves as the ImGui id, so two components of the same type open separately and a
  // node stays open when its label gains the disabled suffix.
  if (!ImGui::TreeNode(&c, "%s%s", type.c_str(), c.enabled() ? "" : " (disabled)")) return;
  // Reached just for open nodes, so collapsed components cost no field listing.
  for (const FieldInfo& f : ListFields(c)) {
    ImGui::Text("%s = %s", f.name.c_str(), f.value.c_str());
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", f.type.c_str());
  }
  ImGui::TreePop();
}

void ObjectNode(GameObject& object) {
  const bool active = object.activeInHierarchy();
  if (!active) ImGui::PushStyleColor(ImGuiCol_Text, kDimmed);
  const bool open = ImGui::TreeNode(&object, "%s%s", object.name().c_str(), active ? "" : " (inactive)");
  // Popped before the early return to keep the style stack balanced, and before the children so
  // that each object picks its own colour.
  if (!active) ImGui::PopStyleColor();
  if (!open) return;
  for (auto& c : object.components()) ComponentNode(*c);
  for (Transform* child : object.transform().children()) ObjectNode(child->gameObject());
  ImGui::TreePop();
}

ImVec4 LevelColour(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return {1, 0.4f, 0.4f, 1};
    case LogLevel::Warn:
      return {1, 0.85f, 0.3f, 1};
    case LogLevel::Info:
      return {0.9f, 0.9f, 0.9f, 1};
    case LogLevel::Debug:
      break;
  }
  return kDimmed;
}

}  // namespace

DebugOverlay::DebugOverlay() : context_(ImGui::CreateContext()) {
  // CreateContext does not replace a context that is already current, so the settings below need
  // this switch.
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the working directory
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.92f;
}

DebugOverlay::~DebugOverlay() { ImGui::DestroyContext(context_); }

void DebugOverlay::Build() {
  ImGui::SetCurrentContext(context_);
  // Stacked down the left edge: the game's screen is a portrait phone's.
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  const float width = std::min(screen.x - 20, 420.0f);
  // On a 390 x 844 screen the width is 370 and the tree gets (844 - 150) * 0.6 = 416.4. The log
  // then starts at 566.4 and is 267.6 high, ending 10 short of the bottom edge. On very short
  // screens the minimum heights win and the windows run past it.
  const float treeHeight = std::max((screen.y - 150) * 0.6f, 100.0f);
  FrameTimes({10, 10, width, 120});
  SceneTree({10, 140, width, treeHeight});
  LogWindow({10, 150 + treeHeight, width, std::max(screen.y - 160 - treeHeight, 80.0f)});
}

void DebugOverlay::BeginWindow(const char* title, const Placement& at) {
  // Applies just the first time a window appears, so one the user has moved or resized stays that
  // way.
  ImGui::SetNextWindowPos({at.x, at.y}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({at.width, at.height}, ImGuiCond_FirstUseEver);
  ImGui::Begin(title);
  if (capture_) ImGui::LogToClipboard(64);  // opens every tree while logging
}

// Logging ends with each window, so a capture collects the windows one by one.
void DebugOverlay::EndWindow() {
  if (capture_) {
    // LogFinish puts the logged text on the clipboard, so it has to run before the text is read
    // back; a capture therefore overwrites the clipboard.
    ImGui::LogFinish();
    if (const char* text = ImGui::GetClipboardText()) *capture_ += text;
    *capture_ += "\n";
  }
  ImGui::End();
}

void DebugOverlay::FrameTimes(const Placement& at) {
  BeginWindow("Frame time", at);
  std::vector<float> ms(frames_.count());
  for (size_t i = 0; i < ms.size(); ++i) ms[i] = frames_.at(i) * 1000;
  const float average = frames_.average();
  ImGui::Text("%.1f ms average, %.1f ms longest, %.0f fps", average * 1000, frames_.longest() * 1000,
              average > 0 ? 1 / average : 0.0f);
  ImGui::SetNextItemWidth(-1);  // the whole width of the window
  // The scale tops out at 33.4 ms or more: a steady 16.7 ms sits at half height, while a 50 ms
  // spike stretches the scale to 50.
  ImGui::PlotLines("##frames", ms.data(), static_cast<int>(ms.size()), 0, nullptr, 0,
                   std::max(frames_.longest() * 1000, 33.4f), ImVec2(0, 50));
  EndWindow();
}

void DebugOverlay::SceneTree(const Placement& at) {
  BeginWindow("Scenes", at);
  if (Runtime::Exists()) {
    for (Scene* scene : Runtime::Current().scenes().liveScenes()) {
      // TreePop is owed only for an open node, so a collapsed scene skips it.
      if (!ImGui::TreeNode(scene, "%s [%d]", scene->name().c_str(), scene->buildIndex())) continue;
      for (GameObject* object : scene->GetRootGameObjects()) ObjectNode(*object);
      ImGui::TreePop();
    }
  }
  EndWindow();
}

void DebugOverlay::LogWindow(const Placement& at) {
  BeginWindow("Log", at);
  if (ImGui::SmallButton("Clear")) log_.Clear();
  ImGui::BeginChild("lines");
  for (const LogTail::Line& line : log_.Lines()) {
    ImGui::PushStyleColor(ImGuiCol_Text, LevelColour(line.level));
    // Takes the text as it is, so a percent sign in a log line is not read as a format.
    ImGui::TextUnformatted(line.text.c_str(), line.text.c_str() + line.text.size());
    ImGui::PopStyleColor();
  }
  // Scrolls only when the view is already at the bottom, so a reader who has scrolled up is left
  // in place.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1);  // follow the tail
  ImGui::EndChild();
  EndWindow();
}

std::string DebugOverlay::CaptureText(float width, float height) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // No back end feeds ImGui here, so the screen size and time step that NewFrame needs are set by
  // hand.
  io.DisplaySize = {width, height};
  io.DeltaTime = 1.0f / 60;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the font atlas; no texture is needed
  // New windows only size themselves on their first frame, so the text is read from the second.
  std::string text;
  for (int frame = 0; frame < 2; ++frame) {
    ImGui::NewFrame();
    capture_ = frame == 1 ? &text : nullptr;
    Build();
    // Cleared after each pass so that capture_ never keeps pointing at the local string.
    capture_ = nullptr;
    ImGui::Render();
  }
  return text;
}

}  // namespace engine

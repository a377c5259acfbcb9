#include "showcase/model_gallery.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_loader.h"
#include "engine/render/primitives.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folders.h"
#include "showcase/billboard.h"
#include "showcase/static_batch.h"

namespace showcase {
namespace {

using engine::Vector3;

std::vector<std::string> ModelNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// "card_terminal" reads "card terminal".
std::string LabelOf(std::string name) {
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// "figure female" reads "figure" over "female": the space nearest the middle breaks the line.
std::string OnTwoLines(std::string label) {
  size_t best = std::string::npos;
  for (size_t i = label.find(' '); i != std::string::npos; i = label.find(' ', i + 1))
    if (best == std::string::npos || std::abs(int(i) - int(label.size() / 2)) < std::abs(int(best) - int(label.size() / 2)))
      best = i;
  if (best != std::string::npos) label[best] = '\n';
  return label;
}

engine::GameObject* Child(engine::Transform& parent, const std::string& name, const Vector3& at) {
  engine::GameObject* go = parent.gameObject().scene().Create(name);
  go->transform().SetParent(&parent, false);
  go->transform().SetLocalPosition(at);
  return go;
}

}  // namespace

void ModelGallery::Reflect(engine::FieldVisitor& v) {
  v.Field("folder", folder);
  v.Field("columns", columns);
  v.Field("cellSize", cellSize);
  v.Field("rowSpacing", rowSpacing);
  v.Field("fitSize", fitSize);
  v.Field("yaw", yaw);
  v.Field("maxScale", maxScale);
  v.Field("plinthHeight", plinthHeight);
  v.Field("plinthColor", plinthColor);
  v.Field("labelSize", labelSize);
  v.Field("labelColor", labelColor);
}

void ModelGallery::Awake() {
  const std::filesystem::path dir = engine::DataFolders::ReadOnly() / folder;
  const std::vector<std::string> names = ModelNames(dir);
  if (names.empty()) {
    engine::Log::Error("ModelGallery on '" + name() + "': no models in " + dir.string());
    return;
  }
  const int cols = std::max(1, columns);
  const int rows = (int(names.size()) + cols - 1) / cols;
  for (size_t i = 0; i < names.size(); ++i) {
    const int col = int(i) % cols, row = int(i) / cols;
    AddCell(names[i], Vector3((col - (cols - 1) * 0.5f) * cellSize, 0, ((rows - 1) * 0.5f - row) * rowSpacing));
  }
  // The cells' shapes were read to bake them; the few drawn on their own are made again.
  engine::Primitives::ReleaseArrays();
}

void ModelGallery::AddCell(const std::string& model, Vector3 at) {
  engine::GameObject* cell = Child(transform(), model, at);
  engine::GameObject* plinth = Child(cell->transform(), "Plinth", {0, plinthHeight * 0.5f, 0});
  plinth->AddComponent<engine::MeshFilter>()->SetPrimitive(
      {engine::PrimitiveShape::RoundedBox, Vector3(cellSize * 0.86f, plinthHeight, cellSize * 0.86f), 0.03f});
  plinth->AddComponent<engine::MeshRenderer>()->material()->SetColor(plinthColor);

  if (engine::GameObject* spawned = engine::ModelLoader::Spawn(folder + "/" + model, &cell->transform())) {
    spawned->transform().SetLocalRotation(engine::EulerDegrees({0, yaw, 0}) * spawned->transform().localRotation());
    Fit(spawned->transform());
  }

  // At the plinth's front edge, clear of the model even where the turned text leans back.
  // Hung from its first line, so a second one goes down into the gap before the next row.
  engine::GameObject* label =
      Child(cell->transform(), "Label", {0, plinthHeight + 0.13f + labelSize * 0.6f, -cellSize * 0.47f});
  auto* text = label->AddComponent<engine::TextMesh3D>();
  text->text = LabelOf(model);
  text->alignment = engine::TextAnchor::UpperCenter;
  text->fontSize = labelSize;
  text->color = labelColor;
  text->fontStyle = engine::FontStyle::Bold;  // thin stems vanish when the text is drawn this small
  // Labels stay within their plinth's width, so neighbours never touch: a long name goes on two
  // lines, and only a word longer than the plinth shrinks.
  const float room = cellSize * 0.86f;
  if (text->mesh().bounds().size().x > room) text->text = OnTwoLines(text->text);
  const float width = text->mesh().bounds().size().x;
  if (width > room) text->fontSize *= room / width;
  label->AddComponent<Billboard>();
  BakeStaticParts(*cell);
}

// Scales the model to fit the cell and stands it on the plinth, centred.
void ModelGallery::Fit(engine::Transform& model) const {
  bool any = false;
  engine::Bounds b;
  for (const engine::MeshRenderer* r : model.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds rb = r->bounds();
    b = any ? (b.Encapsulate(rb), b) : rb;
    any = true;
  }
  if (!any) return;
  const Vector3 size = b.size();
  const float largest = std::max({size.x, size.y, size.z, 1e-3f});
  const float scale = std::min(maxScale, fitSize / largest);
  const Vector3 cellOrigin = model.parent()->position();
  const Vector3 offset = (cellOrigin - Vector3(b.center.x, b.min().y, b.center.z)) * scale;
  model.SetLocalScale(model.localScale() * scale);
  model.SetLocalPosition(model.localPosition() * scale + offset + Vector3(0, plinthHeight, 0));
}

}  // namespace showcase

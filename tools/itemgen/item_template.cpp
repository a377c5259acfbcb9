/*
 * Finds the item objects that the configuration names and builds a template document for each from
 * its model. ItemObjects merges two configuration lists into one list of resource paths.
 * ItemTemplate takes one such path, derives the model's path and the root's name from it,
 * assembles the object tree in a temporary scene and serializes that tree. Failures travel back as
 * engine::Failure with a message that names the source or object.
 */
#include "itemgen/item_template.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/resources.h"
#include "engine/assets/template_writer.h"
#include "engine/render/model_loader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace tools {
namespace {

constexpr const char* kTemplateFolder = "Items/";

// The string entries of the array at `pointer` in a configuration file.
engine::Result<std::vector<std::string>> Strings(const std::string& file, const nlohmann::json::json_pointer& list,
                                                 const char* member) {
  auto json = engine::Resources::LoadJson(file);
  if (!json) return engine::Failure{json.error()};
  const std::string where = engine::Resources::SourceName(file) + ": " + list.to_string();
  if (!(*json)->contains(list) || !(*json)->at(list).is_array()) return engine::Failure{where + ": expected an array"};
  std::vector<std::string> out;
  for (const nlohmann::json& entry : (*json)->at(list)) {
    // Without a member name the entry itself must be the string. With one, a missing member yields
    // null, which the string test below rejects.
    const nlohmann::json& value = member ? entry.value(member, nlohmann::json()) : entry;
    if (!value.is_string()) return engine::Failure{where + ": an entry without a template path"};
    out.push_back(value.get<std::string>());
  }
  return out;
}

}  // namespace

std::string ItemModelPath(const std::string& object) {
  // rfind with position 0 matches only at the very start, so "Items/" deeper in the path stays.
  std::string rest = object.rfind(kTemplateFolder, 0) == 0 ? object.substr(std::string(kTemplateFolder).size()) : object;
  std::transform(rest.begin(), rest.end(), rest.begin(), [](unsigned char c) { return c == ' ' ? '_' : char(std::tolower(c)); });
  return "models/items/" + rest;
}

// Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole string is the name.
std::string ItemName(const std::string& object) { return object.substr(object.rfind('/') + 1); }

engine::Result<std::vector<std::string>> ItemObjects() {
  auto items = Strings("Pelko/AllMarketItemsName", nlohmann::json::json_pointer("/allMarketItems"), nullptr);
  if (!items) return items;
  auto products = Strings("Pelko/ProductsList", nlohmann::json::json_pointer("/products"), "Object");
  if (!products) return products;
  std::vector<std::string> all = *items;
  // Searching the growing list also drops repeats among the products themselves, and keeps
  // first-seen order.
  for (const std::string& object : *products)
    if (std::find(all.begin(), all.end(), object) == all.end()) all.push_back(object);
  // itemgen writes a file for each of them, so none may lead out of the data folder.
  for (const std::string& object : all)
    if (!engine::Resources::IsResourcePath(object)) return engine::Failure{"\"" + object + "\" is not a resource path"};
  return all;
}

engine::Result<nlohmann::json> ItemTemplate(const std::string& object) {
  const std::string model = ItemModelPath(object);
  std::string error;
  // A model that does not load fails this item before any scene is built.
  auto desc = engine::ModelLoader::Load(model, &error);
  if (!desc) return engine::Failure{object + ": " + error};
  engine::Scene scene(object, -1, false);
  engine::GameObject* root = scene.Create(ItemName(object));
  // One name for the model's part under every item, so overrides read "Model/Label#MeshRenderer".
  engine::ModelLoader::Spawn(*desc, &root->transform())->SetName("Model");
  return engine::WriteObjectTree(*root);
}

}  // namespace tools

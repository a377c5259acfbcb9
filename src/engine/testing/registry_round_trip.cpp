/*
 * Puts component types through two serialisation checks and gathers what went wrong as text.
 * FieldProblem calls Reflect on bare instances with a JSON writer and reader, while TreeProblem
 * sends a whole object through the template writer and reader in a scratch scene. Both return an
 * empty string for success, and RoundTripRegisteredTypes puts the type's name before whatever else
 * they return.
 */
#include "engine/testing/registry_round_trip.h"

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/json_reader.h"
#include "engine/assets/json_writer.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/template_writer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

nlohmann::json FieldsOf(Component& c) {
  nlohmann::json out = nlohmann::json::object();
  JsonWriter writer(out);
  c.Reflect(writer);
  return out;
}

// Empty when the fields survive a read into a fresh instance.
std::string FieldProblem(const ComponentRegistry::Entry& type) {
  const nlohmann::json written = FieldsOf(*type.create());
  ReadContext context(type.name);
  auto copy = type.create();
  JsonReader reader(written, "", context);
  copy->Reflect(reader);
  // Read errors gather in the context, so they are looked at before the comparison, which would
  // otherwise report a less direct symptom.
  if (context.failed()) return "its default fields do not read back: " + context.Outcome().error();
  const nlohmann::json again = FieldsOf(*copy);
  if (again != written) return "its fields read back as " + again.dump() + " from " + written.dump();
  return "";
}

// Empty when an object holding one comes back from a template document with it, under its name.
std::string TreeProblem(const ComponentRegistry::Entry& type) {
  Scene scene("round trip", -1, false);
  GameObject* object = scene.Create("Holder");
  // Transform is not added, yet the loop below still looks for it, so this relies on a created
  // object already having one.
  if (type.type != typeid(Transform)) object->AddComponent(type.create());
  const nlohmann::json document = WriteObjectTree(*object);
  auto roots = ReadObjectTree(document, type.name, scene);
  if (!roots) return "its template does not read back: " + roots.error();
  // The match is on the dynamic type, so a component that reports a name other than its registered
  // one is still found and gets its own message.
  for (auto& c : roots->front()->components())
    if (std::type_index(typeid(*c)) == type.type) {
      if (c->TypeName() != type.name) return std::string("it reads back named ") + c->TypeName();
      if (WriteObjectTree(*roots->front()) != document) return "its template reads back as something else";
      return "";
    }
  return "its template reads back without it: " + document.dump();
}

}  // namespace

std::vector<std::string> RoundTripRegisteredTypes() {
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  std::vector<std::string> problems;
  for (const std::string& name : registry.Names()) {
    const ComponentRegistry::Entry& type = *registry.Find(name);
    for (const std::string& problem : {FieldProblem(type), TreeProblem(type)})
      if (!problem.empty()) problems.push_back(name + ": " + problem);
  }
  return problems;
}

}  // namespace engine

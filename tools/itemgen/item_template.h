#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/result.h"

namespace tools {

// The market items' templates are made from their models: "Items/Agua Pura" (the template
// assets/Items/Agua Pura.json) holds the parts of assets/models/items/agua_pura.json under a root
// named "Agua Pura". Spelled out in the template, so every copy carries its meshes from the start.

// "Items/Agua Pura" -> "models/items/agua_pura"; "Items/Currency/Gold_50" -> "models/items/currency/gold_50".
std::string ItemModelPath(const std::string& object);
// "Items/Currency/Gold_50" -> "Gold_50".
std::string ItemName(const std::string& object);

// Every template path the configuration names: the market item list, then the products' objects
// not in it, each once, in order.
engine::Result<std::vector<std::string>> ItemObjects();

// The template document of one item, as itemgen writes it.
engine::Result<nlohmann::json> ItemTemplate(const std::string& object);

}  // namespace tools

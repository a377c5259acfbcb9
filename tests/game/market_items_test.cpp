// Every market item and money product the configuration names has a template that loads, is
// named after the item, shows a hand-sized mesh around its middle, matches its model and has an
// icon; the screens that show goods (shop, market, chests, offers) rely on all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/assets/templates.h"
#include "engine/localization/localization.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/sprite.h"
#include "itemgen/item_template.h"

namespace market_items_test {

// Largest side of a good in metres: small fruit to a watermelon or a pile of money.
constexpr float kSmallest = 0.08f, kLargest = 0.4f;
// How far the middle of a good's bounds may sit from its origin, as a share of its largest side.
constexpr float kOffCentre = 0.1f;

struct Product {
  std::string id;
  std::string object;
  std::string displayName;
};

std::vector<Product> Products() {
  std::vector<Product> out;
  auto json = engine::Resources::LoadJson("Pelko/ProductsList");
  if (!json) return out;
  for (const nlohmann::json& p : (*json)->at("products")) out.push_back({p.value("ID", ""), p.value("Object", ""), p.value("displayName", "")});
  return out;
}

// A money product's id is a five-character prefix and its amount ("Gold_250"); 0 for an item.
int MoneyAmount(const std::string& id) {
  if (id.size() <= 5 || id.size() > 14 || !std::all_of(id.begin() + 5, id.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return std::stoi(id.substr(5));
}

class MarketItems : public ::testing::Test {
 protected:
  MarketItems() { engine::Resources::Clear(); }
  ~MarketItems() override { engine::Resources::Clear(); }
  engine::Runtime runtime_;
};

TEST_F(MarketItems, EveryConfiguredObjectLoadsAsANamedHandSizedGoodMatchingItsModel) {
  auto objects = tools::ItemObjects();
  ASSERT_TRUE(objects) << objects.error();
  ASSERT_EQ(objects->size(), 42u) << "38 market items and 4 money products";
  std::map<int, float> moneyByAmount;  // largest side of each money product
  for (const std::string& object : *objects) {
    SCOPED_TRACE(object);
    auto root = engine::LoadTemplate(object);
    ASSERT_TRUE(root) << root.error();
    EXPECT_EQ((*root)->name(), tools::ItemName(object));

    // Measured on a copy in the running scene, as the screens place them.
    engine::GameObject* copy = engine::Instantiate(**root);
    bool any = false;
    engine::Bounds bounds;
    for (const engine::MeshRenderer* r : copy->GetComponentsInChildren<engine::MeshRenderer>()) {
      const auto* filter = r->gameObject().GetComponent<engine::MeshFilter>();
      if (!r->enabled() || !filter || !filter->mesh() || filter->mesh()->indices.empty()) continue;
      bounds = any ? (bounds.Encapsulate(r->bounds()), bounds) : r->bounds();
      any = true;
    }
    engine::Destroy(copy);
    ASSERT_TRUE(any) << "no visible mesh";
    const engine::Vector3 size = bounds.size();
    const float largest = std::max({size.x, size.y, size.z});
    EXPECT_GE(largest, kSmallest);
    EXPECT_LE(largest, kLargest);
    EXPECT_LE(glm::length(bounds.center), kOffCentre * largest) << "the good is not centred on its middle";
    if (const int amount = MoneyAmount(tools::ItemName(object)); amount > 0) moneyByAmount[amount] = largest;

    auto made = tools::ItemTemplate(object);
    ASSERT_TRUE(made) << made.error();
    auto file = engine::Resources::LoadJson(object);
    ASSERT_TRUE(file);
    EXPECT_TRUE(**file == *made) << engine::Resources::SourceName(object)
                                 << " differs from its model: run build/tools/itemgen/itemgen";
  }
  ASSERT_EQ(moneyByAmount.size(), 4u);
  for (auto it = moneyByAmount.begin(); std::next(it) != moneyByAmount.end(); ++it)
    EXPECT_LT(it->second, std::next(it)->second) << "more money is no bigger than " << it->first;
}

TEST_F(MarketItems, EveryItemAndProductHasAnIconNamedByItsId) {
  auto objects = tools::ItemObjects();
  ASSERT_TRUE(objects) << objects.error();
  std::vector<std::string> ids;
  for (const std::string& object : *objects) ids.push_back(tools::ItemName(object));
  const std::vector<Product> products = Products();
  ASSERT_FALSE(products.empty());
  for (const Product& p : products) {
    ids.push_back(p.id);
    // The icon rule needs an item's id and its template's name to agree.
    EXPECT_EQ(tools::ItemName(p.object), p.id) << p.object;
  }
  for (const std::string& id : ids) {
    SCOPED_TRACE("items/" + id);
    // As an Image widget names it.
    const engine::Sprite* sprite = engine::Sprites::Get("items/" + id);
    ASSERT_TRUE(sprite && sprite->texture);
    const engine::Texture& picture = *sprite->texture;
    // A drawing that reaches the edge is cut off on every button that shows it.
    int edge = 0, covered = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const uint8_t alpha = picture.pixels()[(size_t(y) * picture.width() + x) * 4 + 3];
        covered += alpha > 128;
        const bool border = x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1;
        edge += border && alpha > 0;
      }
    EXPECT_EQ(edge, 0) << "the drawing touches the edge";
    EXPECT_GT(covered, picture.width() * picture.height() / 5) << "too little drawn to read";
  }
}

// Chest rewards and offers show an item's id (its name), money rewards their display name.
TEST_F(MarketItems, EveryShownNameIsATermInEnglishAndGerman) {
  std::vector<std::string> terms;
  for (const Product& p : Products()) terms.push_back(p.displayName);
  auto items = engine::Resources::LoadJson("Pelko/AllMarketItemsName");
  ASSERT_TRUE(items);
  for (const nlohmann::json& object : (*items)->at("allMarketItems")) terms.push_back(tools::ItemName(object.get<std::string>()));
  ASSERT_EQ(terms.size(), 42u + 38u);
  engine::Localization::Reload();
  for (const char* language : {"English", "German"}) {
    ASSERT_TRUE(engine::Localization::SetLanguage(language));
    for (const std::string& term : terms)
      EXPECT_TRUE(engine::Localization::TryTranslate(term)) << language << " has no \"" << term << "\"";
  }
  engine::Localization::Reload();
}

}  // namespace market_items_test

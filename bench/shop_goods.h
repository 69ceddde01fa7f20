// The goods of the generated shop: its catalogue and what it holds where,
// as the shop itself knows them, so that every catalogue or stock command
// it sends is one the engine accepts (a free barcode, stock that is there).
//
// The model changes as the engine will when the command is sealed; when the
// engine refuses one (the shop makes the odd mistake on purpose),
// `takeBack` undoes what that command changed, so one refusal never spreads
// into the next commands.
//
// Places: index 0 is the shop floor ("shop"), the others are stores that
// receive goods and send them on to the shop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench/command_text.h"
#include "bench/shop_log.h"

namespace qv::bench {

// How the shop's currency prices goods: minor digits, and what one
// Egyptian pound buys in it.
struct Pricing {
  int decimals = 2;
  double perPound = 1;
};

struct PackModel {
  std::string id, name;
  int64_t factor = 0, price = 0;
  std::vector<std::string> barcodes;
};

struct AddOnModel {
  std::string id, name;
  int64_t price = 0;
};

struct ProductModel {
  std::string sku, name, category, origin;
  int64_t price = 0;  // per base unit (a piece, or a kilogram of weighed goods)
  std::optional<int64_t> official, wholesale, reorderAt;
  std::string expiry;
  std::vector<std::string> barcodes;
  std::vector<PackModel> packs;
  std::vector<AddOnModel> mods;
  int64_t unitCost = 0;  // what the shop pays for one base unit
  int64_t enteredPrice = 0, enteredCost = 0, enteredOn = 0;  // when first saved
  bool weighed = false, perishable = false;
};

class Goods {
 public:
  Goods(SplitMix64& rng, Pricing pricing, std::vector<std::string> stores);

  size_t productCount() const { return products_.size(); }
  bool hasStores() const { return places_.size() > 1; }
  bool stockedAt(size_t place) const { return !places_[place].stocked.empty(); }
  bool storesStocked() const;
  size_t placeCount() const { return places_.size(); }
  const std::string& placeName(size_t place) const { return places_[place].name; }
  const ProductModel& product(size_t index) const { return products_[index]; }
  std::optional<uint32_t> indexOf(std::string_view sku) const;

  // Staples sell and are bought most; a product `place` holds.
  size_t popularProduct();
  uint32_t stockedProduct(size_t place);
  int64_t qtyAt(size_t place, uint32_t product) const;
  // Goods sold, bought or sent back: `qty` thousandths of the base unit in
  // (or out, when negative) at `place`, as the engine will move them.
  void move(size_t place, uint32_t product, int64_t qty) { setQty(place, product, qtyAt(place, product) + qty); }
  // A quantity the way goods move: whole packs or pieces, grams of weighed
  // goods, up to about `mostUnits` base units.
  int64_t someQty(const ProductModel& product, int64_t mostUnits);

  // Each writes one command's own members and changes the model as the
  // engine will when it is sealed. `today` is days since 1970-01-01.
  void newProduct(CommandText& command, std::string sku, int64_t today);
  void newProductWithTakenCode(CommandText& command, std::string sku, int64_t today);
  void resaveProduct(CommandText& command, int64_t today);
  void changePrice(CommandText& command, int64_t today);
  void receive(CommandText& command);
  void recount(CommandText& command);
  void transferToShop(CommandText& command);
  void waste(CommandText& command);

  // A new command starts: what the last one changed is kept for good.
  void begin() { undo_.clear(); }
  // The engine refused the last command.
  void takeBack();

 private:
  struct Place {
    std::string name;
    std::vector<int64_t> qty;       // per product, thousandths of the base unit
    std::vector<uint32_t> stocked;  // products with qty > 0, in no order
    std::vector<uint32_t> slot;     // where each product sits in `stocked`
  };

  size_t placeFor(double storeShare);
  void setQty(size_t place, uint32_t product, int64_t qty);
  void writeCount(CommandText& command, size_t place, uint32_t product, int64_t counted, int64_t unitCost);

  std::string freeEan(std::string_view prefix);
  std::string nextInternalCode();
  void claim(const std::string& code);
  void release(const std::string& code);

  int64_t price(double poundsMajor);
  int64_t shopRounded(int64_t minor);
  void drawPacks(ProductModel& product, std::string_view eanPrefix);
  void reprice(ProductModel& product, int64_t today, bool offer);
  ProductModel drawProduct(std::string sku, int64_t today);
  void addProduct(CommandText& command, ProductModel product);
  void writeProduct(CommandText& command, const ProductModel& product);
  void replaceProduct(size_t index, ProductModel changed);

  SplitMix64& rng_;
  Pricing pricing_;
  std::vector<ProductModel> products_;
  std::vector<Place> places_;
  std::unordered_set<std::string> codes_;  // every barcode the catalogue holds
  std::unordered_map<std::string, uint32_t> bySku_;
  int64_t internalCounter_ = 0;            // the highest in-shop code handed out
  std::vector<std::function<void()>> undo_;
};

}  // namespace qv::bench

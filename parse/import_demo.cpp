/*
 * Builds a demo shop as the four sheets an owner imports: items, customers, suppliers and
 * movements, each starting with an Arabic header row. Every random choice comes from one Draws
 * sequence taken in a fixed order, so the same seed and today give the same tables. Adding,
 * removing or reordering any draw changes everything drawn after it. Stock is tracked per item
 * while movements are generated, so no sale takes more than was bought.
 */
#include "parse/import_demo.h"

#include <algorithm>
#include <string>

#include "engine/base/calendar.h"

namespace qv {

namespace {

struct DemoItem {
  std::string_view barcode, name;
  int price, cost;
  std::string_view category;
};

// Price and cost are whole numbers in the sheets, and each item's cost is below its price.
constexpr DemoItem kItems[] = {
    {"6221001000019", "شاي العروسة 250 جم", 32, 26, "مشروبات"},
    {"6221001000026", "سكر 1 كيلو", 38, 33, "تموين"},
    {"6221001000033", "أرز مصري 1 كيلو", 42, 36, "تموين"},
    {"6221001000040", "زيت عباد الشمس 1 لتر", 95, 82, "تموين"},
    {"6221001000057", "مكرونة 400 جم", 18, 14, "تموين"},
    {"6221001000064", "لبن كامل الدسم 1 لتر", 45, 39, "ألبان"},
    {"6221001000071", "جبنة بيضاء 500 جم", 70, 58, "ألبان"},
    {"6221001000088", "بيض كرتونة 30", 165, 150, "ألبان"},
    {"6221001000095", "عيش فينو 5 قطع", 10, 7, "مخبوزات"},
    {"6221001000101", "بسكويت شوكولاتة", 12, 9, "حلويات"},
    {"6221001000118", "مياه معدنية 1.5 لتر", 9, 6, "مشروبات"},
    {"6221001000125", "كوكاكولا 1 لتر", 25, 20, "مشروبات"},
    {"6221001000132", "صابون غسيل 1 كيلو", 60, 50, "منظفات"},
    {"6221001000149", "مناديل 10 علب", 85, 72, "منظفات"},
    {"6221001000156", "تونة 185 جم", 48, 41, "معلبات"},
    {"6221001000163", "فول مدمس علبة", 15, 11, "معلبات"},
    {"6221001000170", "قهوة تركي 100 جم", 75, 62, "مشروبات"},
    {"6221001000187", "شيبسي كبير", 15, 11, "حلويات"},
};

// Three people, then a contractor company, a café and a school.
constexpr std::string_view kCustomers[] = {"أحمد محمود", "منى السيد", "حسن عبد الله",
                                           "شركة النيل للمقاولات", "كافيه الزهراء", "مدرسة الأمل الخاصة"};
constexpr std::string_view kSuppliers[] = {"الأهرام للتوزيع", "شركة المصرية للجملة", "مؤسسة النور التجارية",
                                           "الدلتا لتجارة المواد الغذائية"};

// A linear congruential sequence modulo 2^31. s_ stays below 2^31, so its product with the
// multiplier fits in 64 bits. With seed 7 the first step gives 1282168116, so next() is about
// 0.597 and below(60) is 35.
class Draws {
 public:
  explicit Draws(uint32_t seed) : s_(seed) {}
  double next() {
    s_ = (s_ * 1103515245 + 12345) % 2147483648ULL;
    return double(s_) / 2147483648.0;
  }
  // next() is below 1, so the result lies in 0..n-1.
  int below(int n) { return int(next() * n); }

 private:
  uint64_t s_;
};

// DD/MM/YYYY of a day text.
std::string dayMonthYear(std::string_view day) {
  // Expects YYYY-MM-DD and rearranges its fixed positions.
  return std::string(day.substr(8, 2)) + "/" + std::string(day.substr(5, 2)) + "/" + std::string(day.substr(0, 4));
}

// The second modulo keeps the remainder in 0..6 for days before the epoch, where % on a negative
// count is negative.
bool isFriday(std::string_view day) { return ((dayCount(day) % 7) + 7) % 7 == 1; }  // 1970-01-01 was a Thursday

}  // namespace

DemoShop demoShop(std::string_view today, uint32_t seed) {
  Draws draw(seed);
  DemoShop shop;
  constexpr size_t kCount = std::size(kItems);
  std::vector<int> stock;

  shop.products.push_back({"الباركود", "اسم الصنف", "القسم", "سعر البيع", "سعر الشراء", "الكمية"});
  for (const DemoItem& item : kItems) {
    // Opening stock is 40 to 99 units per item; with seed 7 the first item gets 75.
    stock.push_back(40 + draw.below(60));
    shop.products.push_back({std::string(item.barcode), std::string(item.name), std::string(item.category),
                             std::to_string(item.price), std::to_string(item.cost), std::to_string(stock.back())});
  }

  shop.customers.push_back({"اسم العميل", "الموبايل", "الرصيد"});
  for (size_t i = 0; i < std::size(kCustomers); ++i) {
    // For indexes 0..5, i × 1234567 stays under 9000000, so the sum always has 8 digits and the
    // substr keeps all of them.
    std::string phone = "010" + std::to_string(10000000 + i * 1234567).substr(0, 8);
    // Only odd indexes draw a balance; even ones consume no draw.
    int balance = i % 2 ? draw.below(3000) : 0;
    shop.customers.push_back({std::string(kCustomers[i]), phone, std::to_string(balance)});
  }

  shop.suppliers.push_back({"المورد", "الرصيد"});
  for (std::string_view supplier : kSuppliers)
    shop.suppliers.push_back({std::string(supplier), std::to_string(draw.below(8000))});

  shop.moves.push_back({"التاريخ", "النوع", "الصنف", "الكمية", "السعر", "المبلغ", "العميل/المورد"});
  // A cash opening of 20000 on the day 90 days back comes before any movement.
  shop.moves.push_back({dayMonthYear(addDays(today, -90)), "رصيد افتتاحي", "الخزنة", "", "", "20000", ""});
  // Days run from 89 back to 1, so today itself gets no movements.
  for (int back = 89; back >= 1; --back) {
    std::string day = addDays(today, -back), date = dayMonthYear(day);
    for (size_t i = 0; i < kCount; ++i) {
      // At the start of each day, any item under 12 units is restocked by 30 to 59 units at its
      // cost.
      if (stock[i] >= 12) continue;
      int bought = 30 + draw.below(30);
      stock[i] += bought;
      std::string supplier(kSuppliers[draw.below(int(std::size(kSuppliers)))]);
      shop.moves.push_back({date, "شراء", std::string(kItems[i].name), std::to_string(bought),
                            std::to_string(kItems[i].cost), "", supplier});
    }
    // 8 to 21 sales a day, plus 10 on Fridays.
    int sales = 8 + draw.below(14) + (isFriday(day) ? 10 : 0);
    for (int k = 0; k < sales; ++k) {
      size_t i = size_t(draw.below(int(kCount)));
      // Sells 1 to 3 units, capped at what is left. An item at zero stock gives 0 and the sale is
      // skipped, though its draws are still spent.
      int sold = std::min(stock[i], 1 + draw.below(3));
      if (sold <= 0) continue;
      stock[i] -= sold;
      std::string customer;
      // About 8% of sales name a customer; the rest leave it blank.
      if (draw.next() < 0.08) customer = kCustomers[draw.below(int(std::size(kCustomers)))];
      shop.moves.push_back({date, "بيع", std::string(kItems[i].name), std::to_string(sold),
                            std::to_string(kItems[i].price), "", customer});
    }
    // On the first day of a month: rent of 6000 and electricity of 900 to 1399.
    if (day.substr(8, 2) == "01") {
      shop.moves.push_back({date, "مصروف", "إيجار", "", "", "6000", ""});
      shop.moves.push_back({date, "مصروف", "كهرباء", "", "", std::to_string(900 + draw.below(500)), ""});
    }
  }
  return shop;
}

}  // namespace qv

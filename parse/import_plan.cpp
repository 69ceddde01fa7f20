/*
 * Plans the import of one sheet as engine commands without posting them. planImport reads the
 * header through detectSheet to get the sheet kind and each role's column. It then hands each data
 * row to a Planner, which checks the cells, records issues tagged with the row number and appends
 * JSON commands to the plan. Each command's opId is a hash of its row's trimmed cells, so loading
 * the same file again gives the same ids, and commands already in the engine's log are not counted
 * as fresh. planJson writes the plan with its keys in sorted order.
 */
#include "parse/import_plan.h"

#include <algorithm>
#include <set>
#include <variant>

#include "engine/base/canonical.h"
#include "engine/base/forbidden.h"
#include "engine/base/primitives.h"
#include "engine/base/sha256.h"
#include "engine/base/text.h"
#include "engine/catalogue/catalogue.h"
#include "parse/import_number.h"

namespace qv {

namespace {

using Role = ImportRole;

std::string quoted(std::string_view ar, std::string_view value, std::string_view tail) {
  return std::string(ar) + std::string(value) + std::string(tail);
}

// One data row and what its cells say.
class RowCells {
 public:
  // Holds references only, so the row and the column map must outlive it.
  RowCells(const ImportRow& cells, const ImportColumns& columns) : cells_(cells), columns_(columns) {}

  const std::string* cell(Role role) const {
    auto col = columns_[size_t(role)];
    // An unmapped role and a column past the end of a short row both give null, which reads as a
    // blank cell.
    return col && *col < cells_.size() ? &cells_[*col] : nullptr;
  }
  std::string text(Role role) const {
    const std::string* c = cell(role);
    return c ? std::string(trimBlanks(*c)) : "";
  }
  ImportNumber number(Role role) const { return parseImportNumber(cell(role)); }

 private:
  const ImportRow& cells_;
  const ImportColumns& columns_;
};

class Planner {
 public:
  Planner(const LedgerEngine& engine, const ImportOptions& options, ImportPlan& plan)
      : engine_(engine), options_(options), plan_(plan), a_(plan.alloc) {
    JsonAlloc scratch;
    // Maps each existing product's normalised name to its code, which is the member name of its
    // record. emplace keeps the first code found for a name.
    Json products = productRecords(engine.state(), scratch);
    for (auto m = products.MemberBegin(); m != products.MemberEnd(); ++m)
      if (auto name = textMember(m->value, "name"))
        catalogue_.emplace(normalisedImportText(*name), std::string(jsonText(m->name)));
  }

  void row(size_t number, const ImportRow& cells) {
    // issue and command read row_ and cells_ for the rest of this row. cells_ points at the
    // caller's row and is only meaningful during this call.
    row_ = number;
    cells_ = &cells;
    RowCells r(cells, plan_.columns);
    std::string name = r.text(Role::Name);
    if (plan_.kind != "moves") {
      if (name.empty()) return issue("amber", "سطر من غير اسم — اتساب", "Row with no name — skipped");
      // Names are compared after normalisedImportText. A duplicate is only warned about and is
      // still planned; identical rows give the same opId, which add then drops.
      auto [earlier, fresh] = firstRow_.emplace(normalisedImportText(name), number);
      if (!fresh) {
        std::string n = std::to_string(earlier->second);
        issue("amber", "مكرر مع السطر " + n + " — هيتدمجوا", "Duplicate of row " + n + " — merged");
      }
    }
    if (plan_.kind == "products") product(r, name);
    else if (plan_.kind == "moves") move(r, name);
    else party(r, name);
  }

 private:
  void issue(std::string level, std::string ar, std::string en) {
    plan_.issues.push_back({row_, std::move(level), std::move(ar), std::move(en)});
  }

  // The roles' cells in order; the first that is not a usable number keeps
  // the row out with a red issue.
  bool numbersOk(const RowCells& r, std::initializer_list<Role> roles) {
    for (Role role : roles) {
      ImportNumber n = r.number(role);
      // Quantities are kept in thousandths; money uses the file's decimals.
      int scale = role == Role::Qty ? 3 : options_.dec;
      // A blank cell passes. Only text that is not a number, or a number beyond the safe range,
      // stops the row with a red issue quoting the cell.
      if (n.kind == ImportNumber::Kind::NotANumber || (n.isNumber() && !scaledImportNumber(n, scale))) {
        std::string value = r.text(role);
        issue("red", quoted("«", value, "» مش رقم"), quoted("\"", value, "\" is not a number"));
        return false;
      }
      // Only balances and amounts may be negative.
      if (n.isNegative() && role != Role::Balance && role != Role::Amount) {
        issue("red", "رقم بالسالب", "Negative number");
        return false;
      }
    }
    return true;
  }

  // Dereferencing holds only for cells numbersOk has passed, as every call here does. A blank cell
  // counts as 0.
  int64_t money(const ImportNumber& n) const { return n.isNumber() ? *scaledImportNumber(n, options_.dec) : 0; }
  // Called only on quantity cells that numbersOk has passed.
  static int64_t thousandths(const ImportNumber& n) { return *scaledImportNumber(n, 3); }

  Json text(std::string_view s) { return jsonString(s, a_); }
  Json object() { return Json(rapidjson::kObjectType); }
  Json list() { return Json(rapidjson::kArrayType); }
  void set(Json& object, std::string_view key, Json value) { object.AddMember(text(key), value, a_); }
  void set(Json& object, std::string_view key, std::string_view value) { set(object, key, text(value)); }
  void set(Json& object, std::string_view key, int64_t value) { set(object, key, Json(value)); }

  // repeat stays 0 except for movements, where repeatOf tells identical rows apart.
  Json command(std::string_view type, std::string_view prefix, std::string_view date, size_t repeat = 0) {
    Json c = object();
    set(c, "type", type);
    set(c, "opId", importOpId(prefix, *cells_, repeat));
    set(c, "date", date);
    return c;
  }

  void add(Json command) {
    std::string opId(jsonText(command["opId"]));
    // A second command with the same opId, as from two identical rows under one prefix, is
    // dropped.
    if (!added_.insert(opId).second) return;
    // A command already in the log stays in the list but is not counted as fresh; importPostList
    // skips it when posting.
    if (!engine_.eventOf(opId)) ++plan_.fresh;
    plan_.commands.PushBack(command, a_);
  }

  Json entry(std::initializer_list<std::pair<std::string_view, std::variant<std::string, int64_t>>> members) {
    Json e = object();
    for (const auto& [key, value] : members) {
      if (auto* s = std::get_if<std::string>(&value)) set(e, key, *s);
      else set(e, key, std::get<int64_t>(value));
    }
    return e;
  }

  Json one(Json element) {
    Json l = list();
    l.PushBack(element, a_);
    return l;
  }

  void product(const RowCells& r, const std::string& name) {
    if (isForbiddenItem(name))
      return issue("red", quoted("«", name, "» صنف محرّم ومش هيدخل"),
                   quoted("\"", name, "\" is a forbidden item and will not enter"));
    if (!numbersOk(r, {Role::Price, Role::Cost, Role::Qty})) return;
    int64_t price = money(r.number(Role::Price));
    ImportNumber costCell = r.number(Role::Cost), qtyCell = r.number(Role::Qty);
    std::optional<int64_t> cost;
    if (costCell.isNumber()) cost = money(costCell);
    std::string code = r.text(Role::Code);
    if (code.empty()) code = importItemCode(name);
    // Checked only when the price is nonzero, so a missing price raises no cost warning.
    if (cost && price != 0 && *cost > price)
      issue("amber", quoted("«", name, "» التكلفة أعلى من سعر البيع"), quoted("\"", name, "\" costs more than its price"));

    Json record = object();
    set(record, "sku", code);
    set(record, "name", name);
    Json barcodes = list();
    // A code of 6 to 14 digits, such as "6221001000019", also serves as the item's barcode. A
    // derived "n-" code never does.
    bool digitsOnly = code.size() >= 6 && code.size() <= 14 &&
                      std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digitsOnly) barcodes.PushBack(text(code), a_);
    set(record, "barcodes", std::move(barcodes));
    set(record, "price", price);
    if (std::string category = r.text(Role::Category); !category.empty()) set(record, "category", category);
    // The upsert and the opening use prefixes "p" and "ps", so one row yields two distinct opIds.
    Json upsert = command("productUpsert", "p", options_.date);
    set(upsert, "product", std::move(record));
    add(std::move(upsert));

    // Opening stock is added only for a nonzero quantity; numbersOk has already refused a negative
    // one.
    if (!qtyCell.isNumber() || qtyCell.isZero()) return;
    if (!cost)
      issue("amber", quoted("«", name, "» من غير تكلفة — اتحسبت بسعر البيع"),
            quoted("\"", name, "\" has no cost — priced at its sale price"));
    Json opening = command("opening", "ps", options_.date);
    set(opening, "stock", one(entry({{"sku", code}, {"loc", options_.loc}, {"qty", thousandths(qtyCell)},
                                     {"unitCost", cost.value_or(price)}})));
    add(std::move(opening));
  }

  void party(const RowCells& r, const std::string& name) {
    if (!numbersOk(r, {Role::Balance})) return;
    int64_t balance = money(r.number(Role::Balance));
    // Supplier sheets also use customerUpsert; only the opening's key tells the two apart. The
    // name serves as the id.
    Json upsert = command("customerUpsert", "c", options_.date);
    set(upsert, "customer", entry({{"id", name}, {"name", name}}));
    add(std::move(upsert));
    // A negative balance still gets the upsert, but no opening.
    if (balance < 0)
      return issue("amber", quoted("«", name, "» رصيده بالسالب — راجعه وسجّله بإيدك"),
                   quoted("\"", name, "\" has a negative balance — check and enter it by hand"));
    if (balance == 0) return;
    Json opening = command("opening", "cb", options_.date);
    set(opening, plan_.kind == "suppliers" ? "suppliers" : "customers", one(entry({{"id", name}, {"amount", balance}})));
    add(std::move(opening));
  }

  // The k-th time these cells come with this prefix in this file, from 0.
  size_t repeatOf(std::string_view prefix) {
    JsonAlloc scratch;
    Json key(rapidjson::kArrayType);
    key.PushBack(jsonString(prefix, scratch), scratch);
    for (const std::string& c : *cells_) key.PushBack(jsonString(trimBlanks(c), scratch), scratch);
    // The key is canonical JSON of the prefix and the trimmed cells, so different cells cannot run
    // together into one key. It is called only after a movement passes its checks, so rejected
    // rows do not advance the count.
    return repeats_[canonicalJson(key)]++;
  }

  void move(const RowCells& r, const std::string& name) {
    if (!numbersOk(r, {Role::Qty, Role::Price, Role::Amount})) return;
    std::optional<std::string> date = parseImportDate(r.text(Role::Date));
    if (!date) {
      std::string value = r.text(Role::Date);
      return issue("red", quoted("تاريخ مش مفهوم «", value, "»"), quoted("Unreadable date \"", value, "\""));
    }
    std::string type = normalisedImportText(r.text(Role::Type));
    ImportNumber qtyCell = r.number(Role::Qty), priceCell = r.number(Role::Price), amountCell = r.number(Role::Amount);
    // A blank quantity means one unit, i.e. 1000 thousandths.
    int64_t qty = qtyCell.isNumber() ? thousandths(qtyCell) : 1000;
    std::optional<int64_t> unitPrice;
    // Without a price, the unit price is amount ÷ quantity in the file's decimals. Amount 90,
    // quantity 3 and 2 decimals give 3000.
    if (priceCell.isNumber()) unitPrice = money(priceCell);
    else if (amountCell.isNumber() && qtyCell.isNumber() && !qtyCell.isZero())
      unitPrice = scaledQuotient(amountCell, qtyCell, options_.dec);
    std::string partyId = r.text(Role::Party);

    std::string code;
    if (!name.empty()) {
      // Without a code cell, a name the catalogue already has reuses its code; otherwise the code
      // is derived from the name.
      code = r.text(Role::Code);
      if (code.empty()) {
        auto known = catalogue_.find(normalisedImportText(name));
        code = known != catalogue_.end() ? known->second : importItemCode(name);
      }
      // names lets importPostList give the item its name when it adds a productUpsert for it.
      plan_.names[code] = name;
    }
    // Matches substrings of the normalised type. Kinds are tried as sale, purchase, opening,
    // expense, so a type holding words of two kinds takes the first.
    auto has = [&](std::initializer_list<std::string_view> words) {
      for (std::string_view w : words)
        if (type.find(w) != std::string::npos) return true;
      return false;
    };
    auto line = [&](std::string_view priceKey) {
      return one(entry({{"sku", code}, {"qty", qty}, {std::string(priceKey), *unitPrice}}));
    };

    if (has({"بيع", "sale", "مبيعات"})) {
      if (code.empty() || !unitPrice) return issue("red", "بيع من غير صنف أو سعر", "Sale with no item or price");
      Json sale = command("sale", "ms", *date, repeatOf("ms"));
      set(sale, "loc", options_.loc);
      set(sale, "taxRateBp", int64_t(0));
      if (!partyId.empty()) set(sale, "customerId", partyId);
      set(sale, "lines", line("unitPrice"));
      Json payments = list();
      // Paid in cash exactly what the engine prices the line at.
      int64_t paid = mulDivRound(*unitPrice, qty, 1000);
      // Cash goes into the drawer only when no party is named; a named customer's sale carries no
      // payment. Example: price 1250 and qty 1500 give 1875.
      if (partyId.empty() && paid > 0) payments.PushBack(entry({{"account", options_.drawer}, {"amount", paid}}), a_);
      set(sale, "payments", std::move(payments));
      return add(std::move(sale));
    }
    if (has({"شراء", "purchase", "مشتريات"})) {
      if (code.empty() || !unitPrice) return issue("red", "شراء من غير صنف أو سعر", "Purchase with no item or cost");
      // A purchase has no payments, and a blank party gets a fixed supplier name.
      Json purchase = command("purchase", "mp", *date, repeatOf("mp"));
      set(purchase, "loc", options_.loc);
      set(purchase, "taxRateBp", int64_t(0));
      set(purchase, "supplierId", partyId.empty() ? "من البيانات القديمة" : partyId);
      set(purchase, "lines", line("unitCost"));
      set(purchase, "payments", list());
      return add(std::move(purchase));
    }
    // An opening or expense takes the amount cell, or else the unit price worked out above.
    std::optional<int64_t> amount = amountCell.isNumber() ? std::optional(money(amountCell)) : unitPrice;
    if (has({"رصيد", "افتتاح", "opening"})) {
      if (!amount || *amount <= 0) return issue("red", "رصيد افتتاحي من غير مبلغ", "Opening balance with no amount");
      Json opening = command("opening", "mo", *date, repeatOf("mo"));
      set(opening, "money", one(entry({{"account", options_.drawer}, {"amount", *amount}})));
      return add(std::move(opening));
    }
    if (has({"مصروف", "expense", "مصاريف"})) {
      if (!amount || *amount <= 0) return issue("red", "مصروف من غير مبلغ", "Expense with no amount");
      Json expense = command("expense", "me", *date, repeatOf("me"));
      set(expense, "category", name.empty() ? "other" : name);
      set(expense, "amount", *amount);
      set(expense, "from", options_.drawer);
      return add(std::move(expense));
    }
    std::string value = r.text(Role::Type);
    // A row of any other kind is skipped with an amber issue.
    issue("amber", quoted("نوع عملية مش معروف «", value, "» — اتساب"), quoted("Unknown kind \"", value, "\" — skipped"));
  }

  const LedgerEngine& engine_;
  const ImportOptions& options_;
  ImportPlan& plan_;
  JsonAlloc& a_;
  std::map<std::string, std::string> catalogue_;  // normalised name -> sku
  // Normalised name -> row where it first appeared, for duplicate warnings.
  std::map<std::string, size_t> firstRow_;
  // Canonical key of prefix and cells -> times seen so far, for repeatOf.
  std::map<std::string, size_t> repeats_;
  // opIds already placed in plan_.commands.
  std::set<std::string> added_;
  size_t row_ = 0;
  const ImportRow* cells_ = nullptr;
};

}  // namespace

std::string importOpId(std::string_view prefix, const ImportRow& cells, size_t repeat) {
  JsonAlloc alloc;
  Json identity(rapidjson::kArrayType), trimmed(rapidjson::kArrayType);
  for (const std::string& c : cells) trimmed.PushBack(jsonString(trimBlanks(c), alloc), alloc);
  identity.PushBack(jsonString(prefix, alloc), alloc);
  identity.PushBack(trimmed, alloc);
  if (repeat > 0) identity.PushBack(Json(int64_t(repeat)), alloc);
  // "imp-" plus 24 hex digits of the SHA-256 of [prefix, trimmed cells], with the repeat appended
  // only when above 0. A first occurrence therefore has the same id as an uncounted row, and
  // blanks around cells do not change it.
  return "imp-" + sha256Hex(canonicalJson(identity)).substr(0, 24);
}

std::string importItemCode(std::string_view name) {
  // The same normalised name gives the same code in any file or run.
  return "n-" + sha256Hex(normalisedImportText(name)).substr(0, 12);
}

void planImport(const LedgerEngine& engine, const ImportTable& table, const ImportOptions& options, ImportPlan& plan) {
  // Columns always come from the header guess, even when the caller fixes the kind.
  SheetGuess guess = table.empty() ? SheetGuess{} : detectSheet(table[0]);
  plan.kind = options.kind.empty() ? guess.kind : options.kind;
  plan.columns = guess.columns;
  // The first row is the header and is not counted.
  plan.rows = table.empty() ? 0 : table.size() - 1;
  if (plan.kind != "products" && plan.kind != "customers" && plan.kind != "suppliers" && plan.kind != "moves") {
    plan.kind.clear();
    plan.issues.push_back({1, "red", "مش عارف نوع الشيت — اختار النوع بإيدك", "Could not tell the sheet kind — pick it by hand"});
    return;
  }
  Planner planner(engine, options, plan);
  // Rows are numbered from 1 with the header as row 1, so issue numbers match the sheet's own
  // rows.
  for (size_t i = 1; i < table.size(); ++i) planner.row(i + 1, table[i]);
}

// Keys are written in sorted order at every level: columns, commands, fresh, issues, kind, names,
// rows, and ar, en, level, row inside an issue. The output therefore has one fixed form.
std::string planJson(const ImportPlan& plan) {
  std::string out = "{\"columns\":{";
  bool first = true;
  // Canonical order of the role names.
  std::vector<std::pair<std::string_view, size_t>> columns;
  for (size_t i = 0; i < kImportRoles; ++i)
    if (plan.columns[i]) columns.emplace_back(roleName(ImportRole(i)), *plan.columns[i]);
  std::sort(columns.begin(), columns.end());
  for (const auto& [role, col] : columns) {
    out.append(first ? "" : ",");
    first = false;
    appendJsonString(out, role);
    out.append(":").append(std::to_string(col));
  }
  out.append("},\"commands\":");
  appendCanonical(out, plan.commands);
  out.append(",\"fresh\":").append(std::to_string(plan.fresh)).append(",\"issues\":[");
  for (size_t i = 0; i < plan.issues.size(); ++i) {
    const ImportIssue& issue = plan.issues[i];
    out.append(i ? "," : "").append("{\"ar\":");
    appendJsonString(out, issue.ar);
    out.append(",\"en\":");
    appendJsonString(out, issue.en);
    out.append(",\"level\":");
    appendJsonString(out, issue.level);
    out.append(",\"row\":").append(std::to_string(issue.row)).append("}");
  }
  out.append("],\"kind\":");
  // A sheet of unknown kind is written as null.
  if (plan.kind.empty()) out.append("null");
  else appendJsonString(out, plan.kind);
  out.append(",\"names\":{");
  first = true;
  // plan.names is a std::map, so it is already in code order.
  for (const auto& [code, name] : plan.names) {
    out.append(first ? "" : ",");
    first = false;
    appendJsonString(out, code);
    out.append(":");
    appendJsonString(out, name);
  }
  return out.append("},\"rows\":").append(std::to_string(plan.rows)).append("}");
}

}  // namespace qv

// The calls of the books: the chart of accounts, the naming of accounts from
// typed phrases, and the books' queries, each named as the engine names it.
// Results are canonical JSON; objects keyed by account, category or party are
// written through canonicalJson so their keys sort as on every other device.
#include "api/args.h"
#include "api/calls.h"
#include "engine/books/accounts.h"
#include "engine/books/books.h"

namespace qv::api {

namespace {

// Builds one result value and writes it as canonical text.
struct Result {
  rapidjson::Document doc;
  Json text(std::string_view s) { return Json(s.data(), rapidjson::SizeType(s.size()), doc.GetAllocator()); }
  Json object() { return Json(rapidjson::kObjectType); }
  void add(Json& object, std::string_view name, Json value) {
    object.AddMember(text(name), value, doc.GetAllocator());
  }
  Json amounts(const Amounts& map) {
    Json out = object();
    for (const auto& [key, amount] : map) add(out, key, Json(amount));
    return out;
  }
  std::string write(const Json& value) { return canonicalJson(value); }
};

std::string integer(int64_t value) { return std::to_string(value); }

// A range's ends are handed over as they came; the engine refuses anything
// that is not a day text with "BAD_DATE".
std::string_view dayArg(const Json& args, std::string_view name) { return textOrEmpty(args, name); }

std::string accountInfoCall(LedgerEngine&, const Json& args) {
  AccountInfo info = accountInfo(textArg(args, "code"));
  Result r;
  Json out = r.object();
  r.add(out, "code", r.text(info.code));
  r.add(out, "number", r.text(info.number));
  r.add(out, "ar", r.text(info.ar));
  r.add(out, "en", r.text(info.en));
  r.add(out, "kind", r.text(info.kind));
  r.add(out, "known", Json(info.known));
  return r.write(out);
}

std::string phraseName(std::string_view idName, PhraseName name) {
  Result r;
  Json out = r.object();
  r.add(out, idName, r.text(name.id));
  r.add(out, "ar", r.text(name.ar));
  r.add(out, "en", r.text(name.en));
  return r.write(out);
}

std::string moneyAccountOfPhraseCall(LedgerEngine&, const Json& args) {
  return phraseName("account", moneyAccountOfPhrase(textArg(args, "text")));
}

std::string expenseCategoryOfPhraseCall(LedgerEngine&, const Json& args) {
  return phraseName("category", expenseCategoryOfPhrase(textArg(args, "text")));
}

std::string balanceCall(LedgerEngine& engine, const Json& args) {
  return integer(balance(engine.state(), textArg(args, "account")));
}

std::string customerBalanceCall(LedgerEngine& engine, const Json& args) {
  return integer(customerBalance(engine.state(), textArg(args, "id")));
}

std::string supplierBalanceCall(LedgerEngine& engine, const Json& args) {
  return integer(supplierBalance(engine.state(), textArg(args, "id")));
}

std::string partyBalanceCall(LedgerEngine& engine, const Json& args) {
  return integer(partyBalance(engine.state(), textArg(args, "account"), textArg(args, "party")));
}

std::string trialBalanceCall(LedgerEngine& engine, const Json&) {
  Result r;
  Json rows(rapidjson::kArrayType);
  for (const auto& row : trialBalance(engine.state())) {
    Json out = r.object();
    r.add(out, "account", r.text(row.account));
    r.add(out, "debit", Json(row.debit));
    r.add(out, "credit", Json(row.credit));
    rows.PushBack(out, r.doc.GetAllocator());
  }
  return r.write(rows);
}

std::string movementCall(LedgerEngine& engine, const Json& args) {
  Result r;
  return r.write(r.amounts(movement(engine.state(), dayArg(args, "from"), dayArg(args, "to"))));
}

std::string profitAndLossCall(LedgerEngine& engine, const Json& args) {
  ProfitAndLoss p = profitAndLoss(engine.state(), dayArg(args, "from"), dayArg(args, "to"));
  Result r;
  Json out = r.object();
  for (auto [name, amount] : {std::pair<std::string_view, int64_t>{"grossSales", p.grossSales},
                              {"discounts", p.discounts},
                              {"sales", p.sales},
                              {"returns", p.returns},
                              {"cogs", p.cogs},
                              {"grossProfit", p.grossProfit},
                              {"shrinkage", p.shrinkage},
                              {"cashOverShort", p.cashOverShort},
                              {"totalExpenses", p.totalExpenses},
                              {"netProfit", p.netProfit}})
    r.add(out, name, Json(amount));
  r.add(out, "expenses", r.amounts(p.expenses));
  return r.write(out);
}

std::string vatReportCall(LedgerEngine& engine, const Json& args) {
  VatReport v = vatReport(engine.state(), dayArg(args, "from"), dayArg(args, "to"));
  Result r;
  Json out = r.object();
  r.add(out, "output", Json(v.output));
  r.add(out, "input", Json(v.input));
  r.add(out, "due", Json(v.due));
  return r.write(out);
}

std::string partyList(const std::vector<PartyAmount>& list) {
  Result r;
  Json rows(rapidjson::kArrayType);
  for (const auto& party : list) {
    Json out = r.object();
    r.add(out, "id", r.text(party.id));
    r.add(out, "amount", Json(party.amount));
    rows.PushBack(out, r.doc.GetAllocator());
  }
  return r.write(rows);
}

std::string receivablesCall(LedgerEngine& engine, const Json&) { return partyList(receivables(engine.state())); }

std::string payablesCall(LedgerEngine& engine, const Json&) { return partyList(payables(engine.state())); }

constexpr Call kBooksCalls[] = {
    {"accountInfo", accountInfoCall, "code:text"},
    {"moneyAccountOfPhrase", moneyAccountOfPhraseCall, "text:text"},
    {"expenseCategoryOfPhrase", expenseCategoryOfPhraseCall, "text:text"},
    {"balance", balanceCall, "account:text"},
    {"customerBalance", customerBalanceCall, "id:text"},
    {"supplierBalance", supplierBalanceCall, "id:text"},
    {"partyBalance", partyBalanceCall, "account:text party:text"},
    {"trialBalance", trialBalanceCall, ""},
    {"movement", movementCall, "from:text to:text"},
    {"profitAndLoss", profitAndLossCall, "from:text to:text"},
    {"vatReport", vatReportCall, "from:text to:text"},
    {"receivables", receivablesCall, ""},
    {"payables", payablesCall, ""},
};

}  // namespace

std::span<const Call> booksCalls() { return kBooksCalls; }

}  // namespace qv::api

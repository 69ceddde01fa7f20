// The calls of the books: the chart of accounts, the naming of accounts from
// typed phrases, and the books' queries, each named as the engine names it.
// Results are canonical JSON; objects keyed by account, category or party are
// written through canonicalJson so their keys sort as on every other device.
#include "api/args.h"
#include "api/calls.h"
#include "api/result.h"
#include "engine/books/accounts.h"
#include "engine/books/books.h"

namespace qv::api {

// Lies outside the anonymous namespace, so other files can link to it.
Json account(ResultWriter& w, const AccountInfo& info) {
  Json out = w.object();
  w.put(out, "code", info.code);
  w.put(out, "number", info.number);
  w.put(out, "ar", info.ar);
  w.put(out, "en", info.en);
  w.put(out, "kind", info.kind);
  w.flag(out, "known", info.known);
  return out;
}

namespace {

// Writes one member per map entry, the key mapped to its amount.
Json amounts(ResultWriter& r, const Amounts& map) {
  Json out = r.object();
  for (const auto& [key, amount] : map) r.put(out, key, amount);
  return out;
}

// The bare number text, e.g. -250 gives "-250".
std::string integer(int64_t value) { return std::to_string(value); }

// A range's ends are handed over as they came; the engine refuses anything
// that is not a day text with "BAD_DATE".
std::string_view dayArg(const Json& args, std::string_view name) { return textOrEmpty(args, name); }

// An unknown code is still answered with an object, carrying the known flag that accountInfo sets.
std::string accountInfoCall(LedgerEngine&, const Json& args) {
  ResultWriter r;
  return r.write(account(r, accountInfo(textArg(args, "code"))));
}

// idName sets the name of the id key: "account" for money phrases, "category" for expense phrases.
std::string phraseName(std::string_view idName, PhraseName name) {
  ResultWriter r;
  Json out = r.object();
  r.put(out, idName, name.id);
  r.put(out, "ar", name.ar);
  r.put(out, "en", name.en);
  return r.write(out);
}

std::string moneyAccountOfPhraseCall(LedgerEngine&, const Json& args) {
  return phraseName("account", moneyAccountOfPhrase(textArg(args, "text")));
}

std::string expenseCategoryOfPhraseCall(LedgerEngine&, const Json& args) {
  return phraseName("category", expenseCategoryOfPhrase(textArg(args, "text")));
}

// Each balance call hands its texts to the engine's own query and returns its bare integer.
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

// One object per row, with account, debit and credit, in the order trialBalance returns them.
std::string trialBalanceCall(LedgerEngine& engine, const Json&) {
  ResultWriter r;
  return r.write(r.list(trialBalance(engine.state()), [&r](const TrialBalanceRow& row) {
    Json out = r.object();
    r.put(out, "account", row.account);
    r.put(out, "debit", row.debit);
    r.put(out, "credit", row.credit);
    return out;
  }));
}

// The result is an object keyed by whatever keys movement's map holds, with one amount each.
std::string movementCall(LedgerEngine& engine, const Json& args) {
  ResultWriter r;
  return r.write(amounts(r, movement(engine.state(), dayArg(args, "from"), dayArg(args, "to"))));
}

// The totals are written as numbers, and the per-category expenses are nested as their own object.
std::string profitAndLossCall(LedgerEngine& engine, const Json& args) {
  ProfitAndLoss p = profitAndLoss(engine.state(), dayArg(args, "from"), dayArg(args, "to"));
  ResultWriter r;
  Json out = r.object();
  r.numbers(out, {{"grossSales", p.grossSales},
                  {"discounts", p.discounts},
                  {"sales", p.sales},
                  {"returns", p.returns},
                  {"cogs", p.cogs},
                  {"grossProfit", p.grossProfit},
                  {"shrinkage", p.shrinkage},
                  {"cashOverShort", p.cashOverShort},
                  {"totalExpenses", p.totalExpenses},
                  {"netProfit", p.netProfit}});
  r.put(out, "expenses", amounts(r, p.expenses));
  return r.write(out);
}

// Output, input and due are written exactly as vatReport computed them.
std::string vatReportCall(LedgerEngine& engine, const Json& args) {
  VatReport v = vatReport(engine.state(), dayArg(args, "from"), dayArg(args, "to"));
  ResultWriter r;
  Json out = r.object();
  r.put(out, "output", v.output);
  r.put(out, "input", v.input);
  r.put(out, "due", v.due);
  return r.write(out);
}

// Shared by receivables and payables: each party becomes {"id":…,"amount":…}, in the order of the
// list.
std::string partyList(const std::vector<PartyAmount>& list) {
  ResultWriter r;
  return r.write(r.list(list, [&r](const PartyAmount& party) {
    Json out = r.object();
    r.put(out, "id", party.id);
    r.put(out, "amount", party.amount);
    return out;
  }));
}

std::string receivablesCall(LedgerEngine& engine, const Json&) { return partyList(receivables(engine.state())); }

std::string payablesCall(LedgerEngine& engine, const Json&) { return partyList(payables(engine.state())); }

// Each declaration lists exactly what its function reads; for example, partyBalance reads both
// account and party as text.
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

// The span views the constant table, which lives for the whole program.
std::span<const Call> booksCalls() { return kBooksCalls; }

}  // namespace qv::api

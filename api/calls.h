// The table of named calls. Each call reads its JSON arguments, runs the
// engine or a primitive, and writes its result as canonical JSON text.
// Arguments are handed to the engine's own checks as they came, so a wrong
// number is refused by the same code and label as in a command.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/log/ledger.h"

namespace qv::api {

struct Call {
  std::string_view name;
  std::string (*run)(LedgerEngine& engine, const Json& args);
  // The members the call may read, e.g. "code:text total:integer customer?:text"
  // ("?": may be left out). The readers in args.h hold each call to it, and
  // the page's argument types are generated from it.
  std::string_view args;
};

enum class ArgKind { Text, Integer, Object, List, Flag, Any };

struct ArgDecl {
  std::string_view name;
  ArgKind kind;
  bool optional;
};

struct ArgDecls {
  std::vector<ArgDecl> args;
  std::string fault;  // empty when the text is sound
};

ArgDecls parseArgDecls(std::string_view text);
std::string_view kindName(ArgKind kind);

// Each area of the core lists its calls in its own file.
std::span<const Call> coreCalls();  // posting, replay, primitives
std::span<const Call> booksCalls();  // chart of accounts, balances, statements of the books
std::span<const Call> catalogueCalls();  // products, barcodes, stock
std::span<const Call> salesCalls();  // sales, returns, offers, coupons, gift cards
std::span<const Call> purchasingCalls();  // purchases, returns, requests, orders
std::span<const Call> staffCalls();  // staff, payroll, fixed assets
std::span<const Call> moneyCalls();  // period lock, shifts, undo, bank matches, cost centres, daily summary
std::span<const Call> statementsCalls();  // the accountant's statements and their files
std::span<const Call> customerCalls();  // tickets, deliveries, customers, leads, quotes, notes, devices
std::span<const Call> reviewCalls();  // the books reviewer, month close, certificate, owner's helpers
std::span<const Call> importCalls();  // reading and planning the sheets a shop brings from its old program
std::span<const Call> sentenceCalls();  // typed sentences, one-tap buttons and what a shared one carries
std::span<const Call> ownerCalls();  // the owner's tools: target, split, zakat, changes, certificate

// Every table, in the order findCall searches them.
std::span<const std::span<const Call>> callTables();
const Call* findCall(std::string_view name);

// {"error":{"code":CODE,"message":MESSAGE}}
std::string errorLine(std::string_view code, std::string_view message);

}  // namespace qv::api

// The calls of bringing a shop in from spreadsheets: reading a file's text
// into a table, planning the table into commands with its check, and the
// order of posting. The page unpacks .xlsx files and posts through its gate.
#include "api/args.h"
#include "api/calls.h"
#include "engine/base/calendar.h"
#include "parse/import_demo.h"
#include "parse/import_order.h"
#include "parse/import_plan.h"
#include "parse/import_table.h"

namespace qv::api {

namespace {

// Backs the spreadsheet import screens. File text or sheet XML is read into an ImportTable of
// string cells, a header row is guessed into a plan, a full table with options is planned into
// commands, and those commands are ordered for posting. Tables cross the boundary as lists of rows
// of strings: tableJson writes them and tableArg reads them back. demoShop builds a sample shop in
// the same table form, and logHasType scans the raw event text of the log. kImportCalls binds each
// name to its function and argument spec.
std::string tableJson(const ImportTable& table) {
  std::string out = "[";
  for (size_t r = 0; r < table.size(); ++r) {
    // Every row after the first is preceded by a comma. An empty table gives "[]", and a row with
    // no cells gives an inner "[]".
    out.append(r ? ",[" : "[");
    for (size_t c = 0; c < table[r].size(); ++c) {
      if (c) out.push_back(',');
      appendJsonString(out, table[r][c]);
    }
    out.push_back(']');
  }
  return out + "]";
}

std::string readResult(const TableRead& read) {
  // A non-empty fault becomes an EngineError carrying its text, so the table is written only after
  // a read without fault.
  if (!read.fault.empty()) throw EngineError(read.fault);
  return tableJson(read.table);
}

ImportTable tableArg(const Json& args) {
  ImportTable table;
  for (const Json& row : listArg(args, "table").GetArray()) {
    // One row that is not a list rejects the whole argument.
    if (!row.IsArray()) badArgs("table must be a list of rows");
    ImportRow cells;
    // Cells that are not strings, numbers included, become empty strings, so later cells keep
    // their column positions.
    for (const Json& cell : row.GetArray()) cells.emplace_back(cell.IsString() ? jsonText(cell) : "");
    table.push_back(std::move(cells));
  }
  return table;
}

std::string readTextCall(LedgerEngine&, const Json& args) {
  return readResult(readImportText(textArg(args, "name"), textArg(args, "text")));
}

std::string readSheetCall(LedgerEngine&, const Json& args) {
  // The shared strings are optional and are passed as text when given.
  return readResult(readXlsxSheet(textArg(args, "sheet"), optionalText(args, "strings")));
}

std::string detectSheetCall(LedgerEngine&, const Json& args) {
  ImportRow header;
  // Uses the same cell rule as tableArg: non-string header cells become empty strings, so the
  // positions in columns still match the header.
  for (const Json& cell : listArg(args, "header").GetArray()) header.emplace_back(cell.IsString() ? jsonText(cell) : "");
  ImportPlan plan;
  SheetGuess guess = detectSheet(header);
  plan.kind = guess.kind;
  plan.columns = guess.columns;
  // The plan's writer gives the same members a plan has, of an empty table.
  return planJson(plan);
}

std::string planImportCall(LedgerEngine& engine, const Json& args) {
  ImportOptions options;
  options.date = textArg(args, "date");
  options.loc = optionalText(args, "loc", options.loc);
  options.drawer = optionalText(args, "drawer", options.drawer);
  options.dec = int(integerOr(args, "dec", options.dec));
  // The range is checked after reading, so the default passes and a given 4 or -1 is rejected.
  if (options.dec < 0 || options.dec > 3) badArgs("dec must be 0 to 3");
  options.kind = textIfGiven(args, "kind");
  ImportPlan plan;
  planImport(engine, tableArg(args), options, plan);
  return planJson(plan);
}

std::string importPostListCall(LedgerEngine& engine, const Json& args) {
  JsonAlloc alloc;
  const Json* names = argMember(args, "names", ArgKind::Object);
  // When names is absent, an empty object is passed instead, so importPostList always receives an
  // object.
  Json none(rapidjson::kObjectType);
  ImportPosting posting = importPostList(engine, listArg(args, "commands"), names ? *names : none, alloc);
  std::string out = "{\"commands\":";
  // commands are written canonically, followed by the skipped count as a bare number.
  appendCanonical(out, posting.commands);
  return out.append(",\"skipped\":").append(std::to_string(posting.skipped)).append("}");
}

std::string demoShopCall(LedgerEngine&, const Json& args) {
  std::string_view today = textArg(args, "today");
  // The day is checked before any sample data is generated.
  requireDay(today);
  int64_t seed = integerOr(args, "seed", 7);
  // The upper bound is the largest int32 value, so the cast to uint32_t below keeps the number
  // exactly.
  if (seed < 0 || seed > 2147483647) badArgs("seed must be 0 to 2147483647");
  DemoShop shop = demoShop(today, uint32_t(seed));
  return "{\"customers\":" + tableJson(shop.customers) + ",\"moves\":" + tableJson(shop.moves) +
         ",\"products\":" + tableJson(shop.products) + ",\"suppliers\":" + tableJson(shop.suppliers) + "}";
}

// Whether any event of the log has this type: the demo shop is offered only
// to a ledger that has sold nothing yet.
std::string logHasTypeCall(LedgerEngine& engine, const Json& args) {
  // The needle is "type": followed by the quoted type, with no space after the colon. A type X
  // searches for "type":"X", and the match is on a substring of each whole event text.
  std::string needle = "\"type\":";
  appendJsonString(needle, textArg(args, "type"));
  // Stops at the first event that matches. An empty log returns false.
  for (size_t i = 0; i < engine.size(); ++i)
    if (engine.eventText(i).find(needle) != std::string_view::npos) return "true";
  return "false";
}

constexpr Call kImportCalls[] = {
    {"readImportText", readTextCall, "name:text text:text"},
    {"readImportSheet", readSheetCall, "sheet:text strings?:text"},
    {"detectSheet", detectSheetCall, "header:list"},
    {"planImport", planImportCall, "table:list date:text loc?:text drawer?:text dec?:integer kind?:text"},
    {"importPostList", importPostListCall, "commands:list names?:object"},
    {"demoShop", demoShopCall, "today:text seed?:integer"},
    {"logHasType", logHasTypeCall, "type:text"},
};

}  // namespace

std::span<const Call> importCalls() { return kImportCalls; }

}  // namespace qv::api

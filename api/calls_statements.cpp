// The calls of the statements: the accountant's reports over the engine's
// own log, the words and amount texts they show, and the files they export.
// A CSV file comes back as its text; a ZIP as base64 (the door speaks JSON
// text only), with the file name and download type beside it.
#include <utility>

#include "api/args.h"
#include "api/calls.h"
#include "api/result.h"
#include "engine/base/base64.h"
#include "engine/base/calendar.h"
#include "reports/accountant_bag.h"
#include "reports/amount_text.h"
#include "reports/csv.h"
#include "reports/debt_aging.h"
#include "reports/labels.h"
#include "reports/statements.h"
#include "reports/table_exports.h"

namespace qv::api {

namespace {

// Adds "party" only when the line has one, so a line without a party has no such member rather
// than a null.
void putParty(ResultWriter& o, Json& object, const std::optional<std::string>& party) {
  if (party) o.put(object, "party", *party);
}

// A statement line's event: when, which, what.
Json eventLine(ResultWriter& o, std::string_view date, int64_t seq, std::string_view opId, std::string_view type) {
  // Builds the members every statement line shares; each caller then adds its own amounts to the
  // returned object.
  Json line = o.object();
  o.put(line, "date", date);
  o.put(line, "seq", seq);
  o.put(line, "opId", opId);
  o.put(line, "type", type);
  return line;
}

// Both ends are read as given; nothing here checks that from comes before to.
Period periodArg(const Json& args) { return {textArg(args, "from"), textArg(args, "to")}; }

PartySide sideArg(const Json& args) {
  // Only the exact lowercase texts are accepted. "Customer", an empty text or anything else goes
  // to badArgs. The function has no return after that call, so badArgs must not return.
  std::string_view side = textArg(args, "side");
  if (side == "customer") return PartySide::Customer;
  if (side == "supplier") return PartySide::Supplier;
  badArgs("side must be \"customer\" or \"supplier\"");
}

// Both language and currency are optional and are passed on as read to the reports that format
// labels and amounts.
BagFormat formatArg(const Json& args) { return {optionalText(args, "language"), optionalText(args, "currency")}; }

std::string trialBalanceCall(LedgerEngine& engine, const Json& args) {
  // Each row is the account's own object from account() with the four amounts added to it. Totals
  // carry the same four sums in an object of their own, with no account.
  TrialBalance tb = computeTrialBalance(engine, periodArg(args));
  ResultWriter o;
  Json out = o.object();
  o.put(out, "rows", o.list(tb.rows, [&o](const TrialRow& r) {
    Json row = account(o, r.account);
    o.put(row, "opening", r.opening);
    o.put(row, "debit", r.debit);
    o.put(row, "credit", r.credit);
    o.put(row, "closing", r.closing);
    return row;
  }));
  Json totals = o.object();
  o.put(totals, "opening", tb.totals.opening);
  o.put(totals, "debit", tb.totals.debit);
  o.put(totals, "credit", tb.totals.credit);
  o.put(totals, "closing", tb.totals.closing);
  o.put(out, "totals", std::move(totals));
  o.flag(out, "balanced", tb.balanced);
  // Each code in tb.unknown is written as a JSON text in a list, so an empty list means every code
  // was known.
  o.put(out, "unknown", o.list(tb.unknown, [&o](const std::string& code) { return o.text(code); }));
  return o.write(out);
}

// A statement that runs a balance: opening, lines, closing after its own
// members.
std::string runningStatement(ResultWriter& o, Json out, int64_t opening, Json lines, int64_t closing) {
  // The caller's members are already in out, so opening, lines and closing always come after them.
  // The account ledger and the party statement both end through here.
  o.put(out, "opening", opening);
  o.put(out, "lines", std::move(lines));
  o.put(out, "closing", closing);
  return o.write(out);
}

std::string accountLedgerCall(LedgerEngine& engine, const Json& args) {
  AccountLedger ledger = accountLedger(engine, textArg(args, "account"), periodArg(args));
  ResultWriter o;
  Json out = o.object();
  o.put(out, "account", ledger.account);
  o.put(out, "info", account(o, ledger.info));
  // The lines are built before runningStatement is called because they are moved into it whole.
  Json lines = o.list(ledger.lines, [&o](const LedgerLine& l) {
    Json line = eventLine(o, l.date, l.seq, l.opId, l.type);
    putParty(o, line, l.party);
    o.put(line, "debit", l.debit);
    o.put(line, "credit", l.credit);
    o.put(line, "balance", l.balance);
    return line;
  });
  return runningStatement(o, std::move(out), ledger.opening, std::move(lines), ledger.closing);
}

std::string journalEntriesCall(LedgerEngine& engine, const Json& args) {
  ResultWriter o;
  // The type argument is optional and filters the entries; when it is absent, all entries in the
  // period are listed.
  return o.write(o.list(journalEntries(engine, periodArg(args), optionalText(args, "type")), [&o](const JournalEntry& e) {
    Json entry = o.object();
    o.put(entry, "seq", e.seq);
    o.put(entry, "date", e.date);
    o.put(entry, "opId", e.opId);
    o.put(entry, "type", e.type);
    o.put(entry, "hash", e.hash);
    // "reverses" is written only for an entry that reverses another; other entries have no such
    // member.
    if (e.reverses) o.put(entry, "reverses", *e.reverses);
    o.put(entry, "lines", o.list(e.lines, [&o](const JournalEntryLine& l) {
      Json line = account(o, l.account);
      o.put(line, "debit", l.debit);
      o.put(line, "credit", l.credit);
      putParty(o, line, l.party);
      return line;
    }));
    o.put(entry, "total", e.total);
    return entry;
  }));
}

std::string partyStatementCall(LedgerEngine& engine, const Json& args) {
  // The side is read first, so a bad side fails before any statement is computed.
  PartySide side = sideArg(args);
  PartyStatement s = partyStatement(engine, side, textArg(args, "party"), periodArg(args));
  ResultWriter o;
  Json out = o.object();
  // The side is written back as the same text it was read from.
  o.put(out, "side", side == PartySide::Customer ? "customer" : "supplier");
  o.put(out, "id", s.id);
  Json lines = o.list(s.lines, [&o](const PartyLine& l) {
    Json line = eventLine(o, l.date, l.seq, l.opId, l.type);
    o.put(line, "charge", l.charge);
    o.put(line, "settle", l.settle);
    o.put(line, "balance", l.balance);
    return line;
  });
  return runningStatement(o, std::move(out), s.opening, std::move(lines), s.closing);
}

std::string debtAgingCall(LedgerEngine& engine, const Json& args) {
  ResultWriter o;
  // The side decides whether customers' or suppliers' debts are aged as of asOf. Each row carries
  // its age buckets, any advance and its total.
  return o.write(o.list(debtAging(engine, sideArg(args), textArg(args, "asOf")), [&o](const AgingRow& r) {
    Json row = o.object();
    o.put(row, "id", r.id);
    o.put(row, "d0_30", r.d0_30);
    o.put(row, "d31_60", r.d31_60);
    o.put(row, "d61_90", r.d61_90);
    o.put(row, "d90plus", r.d90plus);
    o.put(row, "advance", r.advance);
    o.put(row, "total", r.total);
    return row;
  }));
}

std::string balanceSheetCall(LedgerEngine& engine, const Json& args) {
  BalanceSheet sheet = balanceSheet(engine, textArg(args, "asOf"));
  ResultWriter o;
  // The same row writer serves assets, liabilities and equity. Each row is the trial-row fields
  // plus the amount that the sheet shows for it.
  auto rows = [&o](const std::vector<SheetRow>& items) {
    return o.list(items, [&o](const SheetRow& r) {
      Json row = account(o, r.row.account);
      o.put(row, "opening", r.row.opening);
      o.put(row, "debit", r.row.debit);
      o.put(row, "credit", r.row.credit);
      o.put(row, "closing", r.row.closing);
      o.put(row, "amount", r.amount);
      return row;
    });
  };
  Json out = o.object();
  o.put(out, "asOf", sheet.asOf);
  o.put(out, "assets", rows(sheet.assets));
  o.put(out, "liabilities", rows(sheet.liabilities));
  o.put(out, "equity", rows(sheet.equity));
  o.put(out, "profit", sheet.profit);
  o.put(out, "totalAssets", sheet.totalAssets);
  o.put(out, "totalLiabilities", sheet.totalLiabilities);
  o.put(out, "totalEquity", sheet.totalEquity);
  o.put(out, "unknown", sheet.unknown);
  o.flag(out, "balanced", sheet.balanced);
  return o.write(out);
}

std::string monthRangeCall(LedgerEngine&, const Json& args) {
  // The integer back is passed with the date to monthRange; the result is only the from and to
  // days it returns.
  DayRange range = monthRange(textArg(args, "date"), integerArg(args, "back"));
  ResultWriter o;
  Json out = o.object();
  o.put(out, "from", range.from);
  o.put(out, "to", range.to);
  return o.write(out);
}

std::string amountTextCall(LedgerEngine&, const Json& args) {
  // The one amount is formatted twice, once for the screen and once for CSV, so both texts always
  // come from the same integer and currency.
  int64_t amount = integerArg(args, "amount");
  std::string_view currency = optionalText(args, "currency");
  ResultWriter o;
  Json out = o.object();
  o.put(out, "screen", amountCell(amount, currency));
  o.put(out, "csv", csvAmount(amount, currency));
  return o.write(out);
}

std::string typeLabelCall(LedgerEngine&, const Json& args) {
  return jsonTextOf(typeLabel(textArg(args, "type"), optionalText(args, "language")));
}

std::string accountLabelCall(LedgerEngine&, const Json& args) {
  // The pro flag is optional; the label is built from the account info that is looked up for the
  // code.
  return jsonTextOf(accountLabel(accountInfo(textArg(args, "code")), flagArg(args, "pro"), optionalText(args, "language")));
}

// A cell is a text or a number, turned into text as written; null is empty.
CsvRow csvRowArg(const Json& row) {
  // A row that is not a list fails the whole call. For example, the cells ["a", 3, null] become
  // "a", "3" and an empty cell, while 1.5, true or an integer beyond the int64 range is refused.
  if (!row.IsArray()) badArgs("rows must be lists of cells");
  CsvRow cells;
  for (const auto& cell : row.GetArray()) {
    if (cell.IsString()) cells.emplace_back(jsonText(cell));
    else if (cell.IsInt64()) cells.push_back(std::to_string(cell.GetInt64()));
    else if (cell.IsNull()) cells.emplace_back();
    else badArgs("a cell must be a text, an integer or null");
  }
  return cells;
}

std::string toCsvCall(LedgerEngine&, const Json& args) {
  std::vector<CsvRow> rows;
  // Rows are converted before the header, so a bad row is reported before a bad header. The header
  // follows the same cell rules as a row.
  for (const auto& row : listArg(args, "rows").GetArray()) rows.push_back(csvRowArg(row));
  return jsonTextOf(toCsv(csvRowArg(listArg(args, "header")), rows));
}

// bytes chooses the member. The ZIP export passes true and its bytes go out as "base64"; the CSV
// export passes false and its text goes out as it is under "text".
std::string download(const ZipFile& file, std::string_view type, bool bytes) {
  ResultWriter o;
  Json out = o.object();
  o.put(out, "name", file.name);
  o.put(out, "type", type);
  o.put(out, bytes ? "base64" : "text", bytes ? base64(file.text) : file.text);
  return o.write(out);
}

std::string writeStoredZipCall(LedgerEngine&, const Json& args) {
  std::vector<ZipFile> files;
  // Each file must have both a name and a text. The result is the whole ZIP as base64 in a bare
  // JSON text, with no name or type beside it, unlike accountantBagZip.
  for (const auto& file : listArg(args, "files").GetArray())
    files.push_back({std::string(textArg(file, "name")), std::string(textArg(file, "text"))});
  return jsonTextOf(base64(writeStoredZip(files, zipStampOf(textArg(args, "stamp")))));
}

std::string accountantBagCall(LedgerEngine& engine, const Json& args) {
  ResultWriter o;
  // These are the same reports as the bag's ZIP but unpacked, as a list of name and text pairs.
  return o.write(o.list(accountantBag(engine, periodArg(args), formatArg(args)), [&o](const ZipFile& f) {
    Json file = o.object();
    o.put(file, "name", f.name);
    o.put(file, "text", f.text);
    return file;
  }));
}

std::string accountantBagZipCall(LedgerEngine& engine, const Json& args) {
  // The stamp is parsed before the bag is built, so a bad stamp fails without any work on the
  // reports.
  ZipStamp stamp = zipStampOf(textArg(args, "stamp"));
  return download(accountantBagZip(engine, periodArg(args), formatArg(args), stamp), "application/zip", true);
}

std::string exportTableCall(LedgerEngine& engine, const Json& args) {
  TableView view;
  view.tab = textArg(args, "tab");
  view.period = periodArg(args);
  view.format = formatArg(args);
  view.pro = flagArg(args, "pro");
  // The account is read only for the "gl" tab, and the side and party only for "st"; other tabs
  // ignore them even when given. For those two tabs the matching arguments are required.
  if (view.tab == "gl") view.account = textArg(args, "account");
  if (view.tab == "st") {
    view.side = sideArg(args);
    view.party = textArg(args, "party");
  }
  return download(exportTable(engine, view), kCsvType, false);
}

// Each entry names a call, its function and its argument spec. A name ending in "?" matches the
// arguments that the function reads with optionalText or flagArg.
constexpr Call kStatementsCalls[] = {
    {"computeTrialBalance", trialBalanceCall, "from:text to:text"},
    {"accountLedger", accountLedgerCall, "account:text from:text to:text"},
    {"journalEntries", journalEntriesCall, "from:text to:text type?:text"},
    {"partyStatement", partyStatementCall, "side:text party:text from:text to:text"},
    {"debtAging", debtAgingCall, "side:text asOf:text"},
    {"balanceSheet", balanceSheetCall, "asOf:text"},
    {"monthRange", monthRangeCall, "date:text back:integer"},
    {"amountText", amountTextCall, "amount:integer currency?:text"},
    {"typeLabel", typeLabelCall, "type:text language?:text"},
    {"accountLabel", accountLabelCall, "code:text pro?:flag language?:text"},
    {"toCsv", toCsvCall, "header:list rows:list"},
    {"writeStoredZip", writeStoredZipCall, "files:list stamp:text"},
    {"accountantBag", accountantBagCall, "from:text to:text language?:text currency?:text"},
    {"accountantBagZip", accountantBagZipCall, "from:text to:text language?:text currency?:text stamp:text"},
    {"exportTable", exportTableCall, "tab:text from:text to:text language?:text currency?:text pro?:flag account?:text side?:text party?:text"},
};

}  // namespace

std::span<const Call> statementsCalls() { return kStatementsCalls; }

}  // namespace qv::api

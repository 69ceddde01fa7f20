// The single-table exports. "tb" and "jr" are the bag's own files; the
// others lay out what their tab shows, with type labels instead of stored
// type texts.
#include "reports/table_exports.h"

#include "engine/base/money_text.h"
#include "reports/amount_text.h"
#include "reports/csv.h"
#include "reports/labels.h"

namespace qv {

namespace {

// Chooses the Arabic or English text by the format's language.
std::string in(const BagFormat& f, std::string_view ar, std::string_view en) {
  return std::string(isArabic(f.language) ? ar : en);
}

// Produces "_<from>_<to>.csv" for ledger and statement file names.
std::string periodSuffix(Period period) { return "_" + std::string(period.from) + "_" + std::string(period.to) + ".csv"; }

// The balance sheet is taken as of the period's end; the period's start is not used.
ZipFile balanceSheetTable(const LedgerEngine& engine, const TableView& v) {
  const BagFormat& f = v.format;
  BalanceSheet sheet = balanceSheet(engine, v.period.to);
  auto money = [&f](int64_t amount) { return csvAmount(amount, f.currency); };
  std::vector<CsvRow> rows;
  // Each account becomes one row: its section, its number with its label, and its positive amount.
  auto section = [&](std::string section, const std::vector<SheetRow>& items) {
    for (const SheetRow& item : items)
      rows.push_back({section, item.row.account.number + " " + accountLabel(item.row.account, v.pro, f.language),
                      money(item.amount)});
  };
  std::string total = in(f, "الإجمالي", "Total");
  section(in(f, "أصول", "Assets"), sheet.assets);
  // Assets get their own total row. Liabilities and equity share one combined total further down.
  rows.push_back({in(f, "أصول", "Assets"), total, money(sheet.totalAssets)});
  section(in(f, "التزامات", "Liabilities"), sheet.liabilities);
  section(in(f, "حقوق ملكية", "Equity"), sheet.equity);
  // Open profit is shown as its own row in the equity section. It is already inside totalEquity,
  // so the combined total below counts it once.
  rows.push_back({in(f, "حقوق ملكية", "Equity"), in(f, "أرباح لم تقفل", "Open profit"), money(sheet.profit)});
  rows.push_back({in(f, "التزامات + حقوق ملكية", "Liabilities + equity"), total,
                  money(sheet.totalLiabilities + sheet.totalEquity)});
  // The amount column header carries the currency code.
  std::string amount = in(f, "المبلغ", "Amount") + " (" + std::string(currencyInfo(f.currency).code) + ")";
  return {"balance-sheet-" + std::string(v.period.to) + ".csv",
          toCsv({in(f, "القسم", "Section"), in(f, "البند", "Item"), amount}, rows)};
}

ZipFile ledgerTable(const LedgerEngine& engine, const TableView& v) {
  const BagFormat& f = v.format;
  AccountLedger ledger = accountLedger(engine, v.account, v.period);
  auto money = [&f](int64_t amount) { return csvAmount(amount, f.currency); };
  // The first row holds the opening balance, dated at the period start, with the other columns
  // left empty.
  std::vector<CsvRow> rows{{std::string(v.period.from), "", in(f, "رصيد أول المدة", "Opening balance"), "", "", "",
                            money(ledger.opening)}};
  for (const LedgerLine& l : ledger.lines)
    rows.push_back({l.date, std::to_string(l.seq), std::string(typeLabel(l.type, f.language)), l.party.value_or(""),
                    money(l.debit), money(l.credit), money(l.balance)});
  std::string code(v.account);
  // Only the first ":" is removed, so "CASH:" is named "CASH" in the file name.
  if (size_t colon = code.find(':'); colon != std::string::npos) code.erase(colon, 1);
  return {in(f, "أستاذ", "ledger") + "_" + code + periodSuffix(v.period),
          toCsv({in(f, "التاريخ", "Date"), in(f, "رقم العملية", "Op no"), in(f, "النوع", "Type"),
                 in(f, "الطرف", "Party"), in(f, "مدين", "Debit"), in(f, "دائن", "Credit"), in(f, "الرصيد", "Balance")},
                rows)};
}

ZipFile statementTable(const LedgerEngine& engine, const TableView& v) {
  const BagFormat& f = v.format;
  PartyStatement statement = partyStatement(engine, v.side, v.party, v.period);
  auto money = [&f](int64_t amount) { return csvAmount(amount, f.currency); };
  std::vector<CsvRow> rows{{std::string(v.period.from), "", in(f, "رصيد أول المدة", "Opening balance"), "", "",
                            money(statement.opening)}};
  for (const PartyLine& l : statement.lines)
    rows.push_back({l.date, std::to_string(l.seq), std::string(typeLabel(l.type, f.language)), money(l.charge),
                    money(l.settle), money(l.balance)});
  // The party id goes into the file name as given.
  return {in(f, "كشف", "statement") + "_" + std::string(v.party) + periodSuffix(v.period),
          toCsv({in(f, "التاريخ", "Date"), in(f, "رقم العملية", "Op no"), in(f, "النوع", "Type"),
                 in(f, "عليه", "Charged"), in(f, "اتدفع", "Settled"), in(f, "الرصيد", "Balance")},
                rows)};
}

// The customer and supplier aging files are joined into one. The supplier part follows a blank
// line and a heading, and its byte order mark is stripped so the mark appears only at the start.
// The file keeps the customer file's name.
ZipFile agingTable(const LedgerEngine& engine, const TableView& v) {
  ZipFile customers = agingFile(engine, PartySide::Customer, v.period, v.format);
  ZipFile suppliers = agingFile(engine, PartySide::Supplier, v.period, v.format);
  customers.text.append("\r\n").append(in(v.format, "الموردين", "Suppliers")).append("\r\n");
  customers.text.append(withoutByteOrderMark(suppliers.text));
  return customers;
}

}  // namespace

// Dispatches on the tab code. Any other code fails with "UNKNOWN_TAB".
ZipFile exportTable(const LedgerEngine& engine, const TableView& view) {
  if (view.tab == "tb") return trialBalanceFile(engine, view.period, view.format);
  if (view.tab == "bs") return balanceSheetTable(engine, view);
  if (view.tab == "gl") return ledgerTable(engine, view);
  if (view.tab == "jr") return journalFile(engine, view.period, view.format);
  if (view.tab == "st") return statementTable(engine, view);
  if (view.tab == "ag") return agingTable(engine, view);
  throw EngineError("UNKNOWN_TAB", std::string(view.tab));
}

}  // namespace qv

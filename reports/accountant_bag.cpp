// The files of the accountant's bag. A period's events are read once and
// serve both the general ledger and the journal.
#include "reports/accountant_bag.h"

#include "reports/amount_text.h"
#include "reports/book_events.h"
#include "reports/csv.h"
#include "reports/debt_aging.h"
#include "reports/labels.h"

namespace qv {

namespace {

// An Arabic and an English text; `in` picks by the bag's language.
struct Words {
  std::string_view ar, en;
  std::string in(const BagFormat& f) const { return std::string(isArabic(f.language) ? ar : en); }
};

// Joins the base name in the bag's language, the period's first and last day and the extension
// with underscores, so base trial_balance over FROM to TO gives trial_balance_FROM_TO.csv.
std::string fileName(const Words& base, Period period, const BagFormat& f, std::string_view extension) {
  return base.in(f) + "_" + std::string(period.from) + "_" + std::string(period.to) + std::string(extension);
}

// Header cells come in the order given, each in the bag's language.
CsvRow header(std::initializer_list<Words> columns, const BagFormat& f) {
  CsvRow row;
  for (const Words& w : columns) row.push_back(w.in(f));
  return row;
}

// Reads the Arabic or the English name field of the account, by the same language test as Words.
std::string accountName(const AccountInfo& account, const BagFormat& f) {
  return isArabic(f.language) ? account.ar : account.en;
}

// Label of the first row of each account in the general ledger.
constexpr Words kOpeningBalance{"رصيد أول المدة", "Opening balance"};

// Writes one row per trial-balance account (number, name, opening, debit, credit, closing), then a
// totals row, every amount through csvAmount in the shop's currency.
ZipFile trialBalanceOf(const TrialBalance& tb, Period period, const BagFormat& f) {
  auto money = [&f](int64_t amount) { return csvAmount(amount, f.currency); };
  std::vector<CsvRow> rows;
  for (const TrialRow& r : tb.rows)
    rows.push_back({r.account.number, accountName(r.account, f), money(r.opening), money(r.debit), money(r.credit),
                    money(r.closing)});
  // The totals row leaves the account number blank and puts the word for total in the name column.
  rows.push_back({"", Words{"الإجمالي", "Total"}.in(f), money(tb.totals.opening), money(tb.totals.debit),
                  money(tb.totals.credit), money(tb.totals.closing)});
  return {fileName({"ميزان_المراجعة", "trial_balance"}, period, f, ".csv"),
          toCsv(header({{"رقم الحساب", "Account no"},
                        {"الحساب", "Account"},
                        {"أول المدة", "Opening"},
                        {"مدين", "Debit"},
                        {"دائن", "Credit"},
                        {"آخر المدة", "Closing"}},
                       f),
                rows)};
}

// Works from a trial balance and events that are already read, so accounts follow the trial
// balance's order and no event is read from the log again.
ZipFile generalLedgerOf(const TrialBalance& tb, const std::vector<BookEvent>& events, Period period,
                        const BagFormat& f) {
  auto money = [&f](int64_t amount) { return csvAmount(amount, f.currency); };
  std::vector<CsvRow> rows;
  for (const TrialRow& r : tb.rows) {
    std::string name = accountName(r.account, f);
    // The opening row is dated the period's first day and leaves the op number, type, party, debit
    // and credit blank, so its only amount is the opening in the balance column.
    rows.push_back({r.account.number, name, std::string(period.from), "", kOpeningBalance.in(f), "", "", "",
                    money(r.opening)});
    // Each account's ledger starts from that account's opening, so its line balances continue on
    // from the opening row written just above.
    for (const LedgerLine& l : ledgerOfEvents(r.account.code, events, r.opening).lines)
      rows.push_back({r.account.number, name, l.date, std::to_string(l.seq), l.type, l.party.value_or(""),
                      money(l.debit), money(l.credit), money(l.balance)});
  }
  return {fileName({"دفتر_الأستاذ", "general_ledger"}, period, f, ".csv"),
          toCsv(header({{"رقم الحساب", "Account no"},
                        {"الحساب", "Account"},
                        {"التاريخ", "Date"},
                        {"رقم العملية", "Op no"},
                        {"النوع", "Type"},
                        {"الطرف", "Party"},
                        {"مدين", "Debit"},
                        {"دائن", "Credit"},
                        {"الرصيد", "Balance"}},
                       f),
                rows)};
}

ZipFile journalOf(const std::vector<BookEvent>& events, Period period, const BagFormat& f) {
  auto money = [&f](int64_t amount) { return csvAmount(amount, f.currency); };
  std::vector<CsvRow> rows;
  // An empty type asks journalOfEvents for entries of every type; each entry yields one row per
  // line, with its seq, date, type and seal repeated on every row.
  for (const JournalEntry& e : journalOfEvents(events, {}))
    for (const JournalEntryLine& l : e.lines)
      rows.push_back({std::to_string(e.seq), e.date, e.type, l.account.number, accountName(l.account, f),
                      l.party.value_or(""), money(l.debit), money(l.credit), e.hash.substr(0, 16)});
  return {fileName({"القيود_اليومية", "journal"}, period, f, ".csv"),
          toCsv(header({{"رقم العملية", "Op no"},
                        {"التاريخ", "Date"},
                        {"النوع", "Type"},
                        {"رقم الحساب", "Account no"},
                        {"الحساب", "Account"},
                        {"الطرف", "Party"},
                        {"مدين", "Debit"},
                        {"دائن", "Credit"},
                        {"الختم", "Seal"}},
                       f),
                rows)};
}

}  // namespace

// Computes a trial balance just for this file; accountantBag computes one and shares it with the
// ledger.
ZipFile trialBalanceFile(const LedgerEngine& engine, Period period, BagFormat format) {
  return trialBalanceOf(computeTrialBalance(engine, period), period, format);
}

// Reads the period's events just for this file; accountantBag reads them once for both the ledger
// and the journal.
ZipFile journalFile(const LedgerEngine& engine, Period period, BagFormat format) {
  return journalOf(bookEventsBetween(engine, period), period, format);
}

// Ages the debts as of the period's last day; the first day only appears in the file name.
ZipFile agingFile(const LedgerEngine& engine, PartySide side, Period period, BagFormat format) {
  auto money = [&format](int64_t amount) { return csvAmount(amount, format.currency); };
  std::vector<CsvRow> rows;
  for (const AgingRow& r : debtAging(engine, side, period.to))
    rows.push_back({r.id, money(r.d0_30), money(r.d31_60), money(r.d61_90), money(r.d90plus), money(r.advance),
                    money(r.total)});
  // The side chooses the base name: customer debts or supplier dues.
  Words base = side == PartySide::Customer ? Words{"أعمار_ديون_العملاء", "customer_aging"}
                                           : Words{"أعمار_مستحقات_الموردين", "supplier_aging"};
  return {fileName(base, period, format, ".csv"),
          toCsv(header({{"الاسم", "Name"},
                        {"0-30 يوم", "0-30 days"},
                        {"31-60 يوم", "31-60 days"},
                        {"61-90 يوم", "61-90 days"},
                        {"أكثر من 90", "Over 90"},
                        {"دفعات مقدمة", "Advances"},
                        {"الإجمالي", "Total"}},
                       format),
                rows)};
}

// Computes the trial balance and reads the events once, then builds the files in order: trial
// balance, general ledger, journal, customer aging and supplier aging.
std::vector<ZipFile> accountantBag(const LedgerEngine& engine, Period period, BagFormat format) {
  TrialBalance tb = computeTrialBalance(engine, period);
  std::vector<BookEvent> events = bookEventsBetween(engine, period);
  std::vector<ZipFile> files;
  files.push_back(trialBalanceOf(tb, period, format));
  files.push_back(generalLedgerOf(tb, events, period, format));
  files.push_back(journalOf(events, period, format));
  files.push_back(agingFile(engine, PartySide::Customer, period, format));
  files.push_back(agingFile(engine, PartySide::Supplier, period, format));
  return files;
}

ZipFile accountantBagZip(const LedgerEngine& engine, Period period, BagFormat format, ZipStamp stamp) {
  // The five files are built first and then packed as the entries of one stored ZIP named after
  // the same period.
  return {fileName({"حقيبة_المحاسب", "accountant_bag"}, period, format, ".zip"),
          writeStoredZip(accountantBag(engine, period, format), stamp)};
}

}  // namespace qv

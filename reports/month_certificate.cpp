/*
 * Issues a month's certificate. It combines the books certificate counted from kEver to the
 * month's end, the operation count within the month, and the balance sheet at the month's end.
 * These are joined by "|" and hashed into a short print that anyone can recompute, plus the QR
 * text that carries it.
 */
#include "engine/base/calendar.h"
#include "engine/base/primitives.h"
#include "engine/base/sha256.h"
#include "reports/month_close.h"
#include "reports/owner_tools.h"

namespace qv {

namespace {

// The first day any event can carry: the certificate counts from the start.
constexpr std::string_view kEver = "0000-01-01";
// The print keeps this many leading hex characters of the SHA-256.
constexpr size_t kPrintChars = 32;

}  // namespace

MonthCertificate monthCertificate(const LedgerEngine& engine, std::string_view month, std::string_view shop) {
  if (!isMonth(month)) throw EngineError("BAD_DATE", std::string(month));
  DayRange range = monthRange(std::string(month) + "-01", 0);
  BooksCertificate upToEnd = booksCertificate(engine, kEver, range.to);
  BalanceSheet sheet = balanceSheet(engine, range.to);
  MonthCertificate out;
  out.shop = shop;
  out.month = month;
  out.upToEnd = upToEnd.operations;
  out.inMonth = booksCertificate(engine, range.from, range.to).operations;
  out.seal = upToEnd.seal;
  out.assets = sheet.totalAssets;
  out.profit = sheet.profit;
  // `inMonth` is not hashed; changing any field, its order or the separator changes every print
  // issued before.
  std::string text = out.shop + "|" + out.month + "|" + std::to_string(out.upToEnd) + "|" + out.seal + "|" +
                     std::to_string(out.assets) + "|" + std::to_string(out.profit);
  out.print = sha256Hex(text).substr(0, kPrintChars);
  // The QR text carries the month, the count and the print, but not the shop's name.
  out.code = "QV-GUARANTOR|" + out.month + "|" + std::to_string(out.upToEnd) + "|" + out.print;
  return out;
}

}  // namespace qv

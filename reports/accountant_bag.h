// The accountant's bag: five CSV files of one period, in Arabic or English
// ("ar" gives Arabic headers and names), downloaded together as one stored
// ZIP: the trial balance, the general ledger of every account of that trial
// balance, the journal, and the customer and supplier aging as of the
// period's last day. Amounts are CSV amount texts of the shop's currency.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/ledger.h"
#include "reports/statements.h"
#include "reports/stored_zip.h"

namespace qv {

struct BagFormat {
  std::string_view language;
  std::string_view currency;
};

// The five files, in the bag's order.
std::vector<ZipFile> accountantBag(const LedgerEngine& engine, Period period, BagFormat format);

// The bag as a ZIP, named "accountant_bag_FROM_TO.zip" (Arabic base name in
// Arabic), with `stamp` as every entry's time.
ZipFile accountantBagZip(const LedgerEngine& engine, Period period, BagFormat format, ZipStamp stamp);

// Single files of the bag, which the screen also exports by themselves.
ZipFile trialBalanceFile(const LedgerEngine& engine, Period period, BagFormat format);
ZipFile journalFile(const LedgerEngine& engine, Period period, BagFormat format);
ZipFile agingFile(const LedgerEngine& engine, PartySide side, Period period, BagFormat format);

}  // namespace qv

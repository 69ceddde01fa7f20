// A table turned into the engine's commands, with the check a shop owner sees
// before anything enters. Every command's opId depends only on its row's
// cells, so reading the same file again plans nothing new.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/log/ledger.h"
#include "parse/import_sheet.h"
#include "parse/import_table.h"

namespace qv {

struct ImportOptions {
  std::string date;  // today: the date of catalogue, customer and opening commands
  std::string loc = "shop";
  std::string drawer = "CASH:main";
  int dec = 2;
  std::string kind;  // empty: as detected
};

struct ImportIssue {
  size_t row;          // 1-based, the header being row 1
  std::string level;   // "red": the row does not enter; "amber": it enters
  std::string ar, en;
};

struct ImportPlan {
  std::string kind;
  ImportColumns columns;
  JsonAlloc alloc;
  Json commands{rapidjson::kArrayType};
  std::vector<ImportIssue> issues;
  size_t rows = 0;
  size_t fresh = 0;
  std::map<std::string, std::string> names;  // code -> item name, for items met in movements
};

void planImport(const LedgerEngine& engine, const ImportTable& table, const ImportOptions& options, ImportPlan& plan);

// "imp-" + 24 hex digits of the row's identity; `repeat` > 0 for the k-th
// identical movement row of one file, so two equal sales stay two.
std::string importOpId(std::string_view prefix, const ImportRow& cells, size_t repeat = 0);

// "n-" + 12 hex digits of the normalised name.
std::string importItemCode(std::string_view name);

// The plan as canonical JSON: kind, columns, commands, issues, rows, fresh, names.
std::string planJson(const ImportPlan& plan);

}  // namespace qv

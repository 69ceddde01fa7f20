// What kind of sheet a header row belongs to and which column holds what,
// from header words in Arabic or English.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parse/import_table.h"

namespace qv {

enum class ImportRole { Name, Code, Price, Cost, Qty, Category, Phone, Balance, Date, Type, Party, Amount };
inline constexpr size_t kImportRoles = 12;

std::string_view roleName(ImportRole role);

// Role -> column index; nothing when no column has the role.
using ImportColumns = std::array<std::optional<size_t>, kImportRoles>;

struct SheetGuess {
  std::string kind;  // "products", "customers", "suppliers", "moves", or empty
  ImportColumns columns;
};

// Trimmed, lower case, Arabic short vowels and shadda dropped, أ إ آ as ا,
// a word-final ة as ه, runs of blanks as one.
std::string normalisedImportText(std::string_view text);

SheetGuess detectSheet(const ImportRow& header);

}  // namespace qv

// Amounts as the statements write them: on screen grouped by thousands with
// a zero cell left blank, in CSV files ungrouped and always written, both
// with the currency's number of decimals (3 for KWD, BHD and OMR).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// "1,234,567.89"; "" for 0.
std::string amountCell(int64_t amount, std::string_view currency);

// "1234567.89", "-12.50", "0.00".
std::string csvAmount(int64_t amount, std::string_view currency);

}  // namespace qv

#include <gtest/gtest.h>

#include <string>

#include "engine/base/text_ids.h"

namespace qv {
namespace {

// Ids come in first-come order and each names its own text, through the
// table's growth, for texts that share prefixes and the empty text.
TEST(TextIds, NameEachTextByItsFirstComing) {
  TextIds ids;
  EXPECT_EQ(ids.idOf("tea"), 0u);
  EXPECT_EQ(ids.idOf(""), 1u);
  EXPECT_EQ(ids.idOf("te"), 2u);
  EXPECT_EQ(ids.idOf("tea"), 0u);
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(ids.idOf("sku-" + std::to_string(i)), uint32_t(3 + i));
  EXPECT_EQ(ids.size(), 5003u);
  for (int i = 4999; i >= 0; --i) EXPECT_EQ(ids.idOf("sku-" + std::to_string(i)), uint32_t(3 + i));
  EXPECT_EQ(ids.text(0), "tea");
  EXPECT_EQ(ids.text(1), "");
  EXPECT_EQ(ids.text(2), "te");
  EXPECT_EQ(ids.text(5002), "sku-4999");
  EXPECT_EQ(ids.size(), 5003u);
}

// Finding names only texts that have an id, and gives none.
TEST(TextIds, FindGivesNoNewId) {
  TextIds ids;
  EXPECT_EQ(ids.find("tea"), std::nullopt);
  ids.idOf("tea");
  ids.idOf("te");
  EXPECT_EQ(ids.find("te"), 1u);
  EXPECT_EQ(ids.find("tea"), 0u);
  EXPECT_EQ(ids.find("teas"), std::nullopt);
  EXPECT_EQ(ids.find(""), std::nullopt);
  EXPECT_EQ(ids.size(), 2u);
}

}  // namespace
}  // namespace qv

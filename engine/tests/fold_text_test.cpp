#include "engine/base/fold_text.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FoldText, TypedVariantsCompareEqual) {
  struct Case {
    const char* typed;
    const char* folded;
  };
  const Case cases[] = {
      {"أرز", "ارز"},                  // alef with hamza above
      {"إسكندرية", "اسكندريه"},       // hamza below, taa marbuta
      {"آيس كريم", "ايس كريم"},       // madda
      {"مستشفى", "مستشفي"},           // alef maqsura
      {"شَايٌ", "شاي"},                 // short vowels
      {"سُكَّر", "سكر"},                 // shadda
      {"بـــن", "بن"},                 // tatweel
      {"  Coffee MIX ", "coffee mix"},  // case and outer blanks; inner blank kept
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(foldText(c.typed), c.folded) << c.typed;
}

}  // namespace
}  // namespace qv

// The embedding step: every file of the folder comes back byte for byte,
// under its relative path, with the type its extension names.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "test_files.h"

namespace qv::embed {
namespace {

std::string on_disk(const std::string& path) {
  std::ifstream in(std::string(QORVANA_EMBED_FIXTURES) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Embed, every_file_keeps_its_bytes_path_and_type) {
  struct Case {
    const char* path;
    const char* type;
  };
  const Case cases[] = {
      {"all-bytes.wasm", "application/wasm"},  // every byte value, NUL, "??=", digits after escapes
      {"empty.txt", "text/plain; charset=utf-8"},
      {"nested/deep.bin", "application/octet-stream"},
      {"page.html", "text/html; charset=utf-8"},
  };
  ASSERT_EQ(test_files().size(), std::size(cases));
  for (const Case& c : cases) {
    const File* f = find(test_files(), c.path);
    ASSERT_NE(f, nullptr) << c.path;
    EXPECT_EQ(f->content_type, c.type) << c.path;
    EXPECT_EQ(f->bytes, on_disk(c.path)) << c.path;
  }
  EXPECT_EQ(find(test_files(), "all-bytes.wasm")->bytes.size(), 267u);
}

TEST(Embed, lookup_is_exact) {
  EXPECT_EQ(find(test_files(), "Page.html"), nullptr);
  EXPECT_EQ(find(test_files(), "/page.html"), nullptr);
  EXPECT_EQ(find(test_files(), "nested"), nullptr);
  EXPECT_EQ(find(test_files(), ""), nullptr);
  EXPECT_EQ(find({}, "page.html"), nullptr);
}

}  // namespace
}  // namespace qv::embed

// Helpers for tests: JSON values from text, owned together with their memory.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/base/json.h"

namespace qv::testing {

struct JsonValue {
  rapidjson::Document doc;
  explicit JsonValue(std::string_view text) {
    auto error = parseJson(text, doc, doc.GetAllocator());
    EXPECT_FALSE(error) << "bad test JSON: " << text << " " << (error ? error->detail : "");
  }
  const Json& operator*() const { return doc; }
  const Json* operator->() const { return &doc; }
  const Json* get() const { return &doc; }
};

}  // namespace qv::testing

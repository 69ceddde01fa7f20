// A call's result built as a JSON value and written as canonical text, so
// its keys sort as on every other device. Area-specific shapes are free
// functions beside their calls, taking this writer.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/canonical.h"
#include "engine/base/json.h"

namespace qv {
struct AccountInfo;
}

namespace qv::api {

class ResultWriter {
 public:
  Json text(std::string_view s) { return jsonString(s, doc_.GetAllocator()); }
  static Json object() { return Json(rapidjson::kObjectType); }

  void put(Json& object, std::string_view name, Json value) {
    object.AddMember(text(name), value, doc_.GetAllocator());
  }
  void put(Json& object, std::string_view name, std::string_view value) { put(object, name, text(value)); }
  void put(Json& object, std::string_view name, int64_t value) { put(object, name, Json(value)); }
  template <std::same_as<bool> Flag>
  void put(Json& object, std::string_view name, Flag value) = delete;  // flag() says it is one
  void flag(Json& object, std::string_view name, bool value) { put(object, name, Json(value)); }
  // Whole-number members, named as the result spells them. A flag is no
  // number: it would be written as 0 or 1.
  struct Whole {
    template <std::integral T>
      requires(!std::same_as<T, bool>)
    Whole(T v) : value(int64_t(v)) {}
    int64_t value;
  };
  void numbers(Json& object, std::initializer_list<std::pair<std::string_view, Whole>> fields) {
    for (auto [name, whole] : fields) put(object, name, whole.value);
  }

  template <typename Items, typename Make>
  Json list(const Items& items, Make make) {
    Json out(rapidjson::kArrayType);
    for (const auto& item : items) out.PushBack(make(item), doc_.GetAllocator());
    return out;
  }

  // A value held as canonical text, put back as the value it is.
  Json parsed(std::string_view canonicalText) {
    Json value;
    parseJson(canonicalText, value, doc_.GetAllocator());
    return value;
  }

  static std::string write(const Json& value) { return canonicalJson(value); }

 private:
  rapidjson::Document doc_;
};

// An account as every result shows it (in calls_books.cpp).
Json account(ResultWriter& w, const AccountInfo& info);

}  // namespace qv::api

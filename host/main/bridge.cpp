/*
 * Joins the page's bridge script to the command table and the store thread. The script carries a
 * random secret made once per Bridge. Each posted message must pass checked (internal origin,
 * valid JSON, matching secret, the expected text members) before command hands it to the command
 * table or store hands it to the store thread. Every reply is JSON text, a refusal included, and
 * store answers are posted back to the main thread before reply runs.
 */
#include "host/main/bridge.h"

#include <cstdio>
#include <random>

#include "engine/base/canonical.h"
#include "host/main/ui_files.h"

namespace qv::host {
namespace {

std::string new_secret() {
  std::random_device random;
  std::string out;
  // Four draws, each printed as 8 lowercase hex digits, give 32 characters; part needs a ninth
  // byte for the terminating NUL.
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    out += part;
  }
  return out;
}

// Rejections of the bridge itself become texts for the page as well.
std::string refused(std::string text) { return answer_json(Rejection{std::move(text)}); }

constexpr std::string_view kPageScript = R"JS((() => {
  const secret = '@SECRET@';
  const channels = window.webkit.messageHandlers;
  const post = (channel, body) => channels[channel].postMessage(JSON.stringify({ secret, ...body }))
    .then((text) => JSON.parse(text), (error) => Promise.reject(String(error?.message ?? error)));
  const bridge = {
    invoke: (name, args) => post('qorvana', { name: String(name), args: JSON.stringify(args ?? {}) })
      .then((answer) => (answer.ok ? answer.result : Promise.reject(answer.error))),
    storeRequest: (request) => post('qorvanaStore', { request: JSON.stringify(request) })
      .then((reply) => (typeof reply.id === 'number' ? reply : Promise.reject(reply.error))),
  };
  Object.defineProperty(window, 'qorvana', { value: Object.freeze(bridge) });
})();)JS";

}  // namespace

std::string answer_json(const Answer& answer) {
  // The value is spliced in unescaped, so a successful Answer must already hold JSON text such as
  // null or a quoted string.
  if (answer.ok()) return "{\"ok\":true,\"result\":" + answer.value() + "}";
  std::string out = "{\"ok\":false,\"error\":";
  appendJsonString(out, answer.rejection());
  return out + "}";
}

Bridge::Bridge(CommandTable& commands, StoreThread& store, MainThread& main_thread)
    : commands_(commands), store_(store), main_thread_(main_thread), secret_(new_secret()) {}

std::string Bridge::page_script() const {
  std::string script(kPageScript);
  // Length 8 is that of "@SECRET@"; a hex secret needs no escaping inside the script's quoted
  // literal.
  script.replace(script.find("@SECRET@"), 8, secret_);
  return script;
}

std::optional<std::string> Bridge::checked(std::string_view message, std::string_view page_uri, const char* field,
                                           std::string* name) const {
  if (!on_internal_origin(page_uri)) return std::nullopt;
  JsonAlloc alloc;
  Json value;
  // A parse failure, a missing secret and a wrong secret all give the same nothing, and so the
  // caller sends the same refusal text.
  if (parseJson(message, value, alloc) || textMember(value, "secret") != std::string_view(secret_)) return std::nullopt;
  const auto text = textMember(value, field);
  if (!text) return std::nullopt;
  if (name) {
    const auto named = textMember(value, "name");
    if (!named) return std::nullopt;
    *name = *named;
  }
  return std::string(*text);
}

void Bridge::command(std::string_view message, std::string_view page_uri, Reply reply) {
  std::string name;
  const auto args = checked(message, page_uri, "args", &name);
  if (!args) return reply(refused("مش مسموح — this page may not call the host"));
  commands_.invoke(name, *args, [reply = std::move(reply)](Answer answer) { reply(answer_json(answer)); });
}

void Bridge::store(std::string_view message, std::string_view page_uri, Reply reply) {
  const auto request = checked(message, page_uri, "request", nullptr);
  if (!request) return reply(refused("مش مسموح — this page may not call the host"));
  // The store thread's callback runs off the window's thread, so it only posts the reply to
  // main_thread; the lambda is mutable so that reply can be moved on.
  store_.submit(*request, [reply = std::move(reply), &main_thread = main_thread_](std::string answer) mutable {
    main_thread.post([reply = std::move(reply), answer = std::move(answer)] { reply(answer); });
  });
}

}  // namespace qv::host

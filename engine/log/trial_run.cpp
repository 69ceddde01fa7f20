/*
 * Tries a JSON array of steps against a copy of the books and reports one code per step, empty
 * when the step passes. Each step is read by its "k": a sale only has its lines checked for a sku,
 * an expense or transfer is turned into a command and posted to the copy, and any other kind
 * passes unchecked. The copy lives only for the call, so what a step posts stays there for the
 * steps after it. A run is ok only when it has at least one step and every code is empty.
 */
#include "engine/log/trial_run.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/money_text.h"
#include "engine/base/primitives.h"

namespace qv {

namespace {

// A step's amount as typed: a text, or a number in whole currency units
// (written back as its shortest text so "12.5" and 12.5 read the same).
int64_t typedAmount(const Json* amount, std::string_view currency) {
  // A missing amount reads as 0, which tryStep reports as "NO_AMOUNT".
  if (!amount) return 0;
  std::string text;
  if (amount->IsString()) {
    text = std::string(jsonText(*amount));
  } else if (amount->IsNumber()) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    amount->Accept(writer);
    text = buffer.GetString();
  }
  // Text that parseMoney rejects, and any amount that is neither text nor number, also gives 0.
  return parseMoney(text, currency).value_or(0);
}

bool everyLineKnown(const Json& step) {
  const Json* lines = member(step, "lines");
  // A sale with no "lines" list is "UNKNOWN_ITEM"; an empty list passes, since all_of holds on no
  // elements.
  if (!lines || !lines->IsArray()) return false;
  return std::all_of(lines->Begin(), lines->End(), [](const Json& line) {
    // Only a non-empty sku text is required; whether the catalogue holds that sku is not checked
    // here.
    return line.IsObject() && !textMember(line, "sku").value_or("").empty();
  });
}

void copyText(Json& command, const Json& step, const char* from, const char* to, JsonAlloc& a) {
  command.AddMember(rapidjson::StringRef(to), jsonString(textMember(step, from).value_or(""), a), a);
}

// The command an expense or transfer step posts; nothing for other kinds.
std::optional<rapidjson::Document> commandOf(const Json& step, std::string_view kind, int64_t amount,
                                             const TrialContext& context, size_t index) {
  // This repeats tryStep's filter, so the dereference in tryStep never meets an empty optional.
  if (kind != "expense" && kind != "transfer") return std::nullopt;
  rapidjson::Document command(rapidjson::kObjectType);
  JsonAlloc& a = command.GetAllocator();
  command.AddMember("type", jsonString(kind == "expense" ? "expense" : "moneyTransfer", a), a);
  if (kind == "expense") copyText(command, step, "category", "category", a);
  copyText(command, step, "from", "from", a);
  if (kind == "transfer") copyText(command, step, "to", "to", a);
  command.AddMember("amount", Json(amount), a);
  // Index and caller's clock make each step's id distinct within a run, e.g. step 2 at nowMs 1700
  // gets "dry-2-1700".
  std::string opId = "dry-" + std::to_string(index) + "-" + std::to_string(context.nowMs);
  command.AddMember("opId", jsonString(opId, a), a);
  command.AddMember("date", jsonString(context.day, a), a);
  if (!context.actor.empty()) command.AddMember("by", jsonString(context.actor, a), a);
  return command;
}

std::string tryStep(LedgerEngine& trial, const Json& step, size_t index, const TrialContext& context) {
  // A step that is not an object gets an empty kind and so passes with no code.
  std::string_view kind = step.IsObject() ? textMember(step, "k").value_or("") : "";
  if (kind == "sale") return everyLineKnown(step) ? "" : "UNKNOWN_ITEM";
  if (kind != "expense" && kind != "transfer") return "";
  int64_t amount = typedAmount(member(step, "amount"), context.currency);
  if (amount == 0) return "NO_AMOUNT";
  try {
    trial.post(*commandOf(step, kind, amount, context, index));
    return "";
  } catch (const EngineError& e) {
    return e.code();
  } catch (...) {
    return "FAILED";
  }
}

}  // namespace

bool TrialOutcome::ok() const {
  // An empty list of steps is never ok.
  return !steps.empty() && std::all_of(steps.begin(), steps.end(), [](const TrialStep& s) { return s.code.empty(); });
}

TrialOutcome trialRun(const LedgerEngine& books, const Json& steps, const TrialContext& context) {
  TrialOutcome outcome;
  if (!steps.IsArray()) return outcome;
  // The books are taken const and only the copy is posted to.
  LedgerEngine trial = books.trialCopy();
  for (size_t i = 0; i < steps.Size(); ++i) outcome.steps.push_back({i, tryStep(trial, steps[i], i, context)});
  return outcome;
}

}  // namespace qv

// Reading a period's events from the log by the day lists of log_index.h.
#include "reports/book_events.h"

#include "engine/state/books_index.h"

namespace qv {

namespace {

// One past the end of the JSON value that starts at `at`. The text is a
// sealed event, canonical and well formed, so only strings (which may hold
// escaped quotes) and nesting need watching.
size_t valueEnd(std::string_view t, size_t at) {
  int depth = 0;
  bool inString = false;
  for (size_t i = at; i < t.size(); ++i) {
    char c = t[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
        if (depth == 0) return i + 1;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (depth == 0 && (c == ',' || c == '}' || c == ']')) {
      return i;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return t.size();
}

Json parsed(std::string_view value, JsonAlloc& alloc) {
  Json out;
  if (parseJson(value, out, alloc)) throw EngineError("CHAIN_BROKEN", "unreadable event in the log");
  return out;
}

// A JSON text's content; only an escaped one needs the parser.
std::string textOf(std::string_view value, JsonAlloc& alloc) {
  if (value.size() < 2 || value.front() != '"') return {};
  if (value.find('\\') == std::string_view::npos) return std::string(value.substr(1, value.size() - 2));
  return std::string(jsonText(parsed(value, alloc)));
}

void readLines(std::string_view value, JsonAlloc& alloc, std::vector<JournalLine>& lines) {
  Json list = parsed(value, alloc);
  for (const auto& line : list.GetArray()) {
    JournalLine& l = lines.emplace_back();
    l.account = std::string(textMember(line, "account").value_or(""));
    l.debit = member(line, "debit")->GetInt64();
    l.credit = member(line, "credit")->GetInt64();
    if (auto party = textMember(line, "party")) l.party = std::string(*party);
  }
}

}  // namespace

// Statements read many events of a period, so the members they show are
// taken from the canonical text by position and only `lines` (and a `meta`
// that names a reversed event) are parsed; stock moves and the other facts
// are skipped unread.
BookEvent readBookEvent(std::string_view text, JsonAlloc& alloc) {
  BookEvent out;
  size_t i = 1;  // after the opening brace; canonical text has no blanks
  while (i < text.size() && text[i] == '"') {
    size_t keyEnd = text.find('"', i + 1);  // member names are plain
    std::string_view key = text.substr(i + 1, keyEnd - i - 1);
    size_t start = keyEnd + 2, end = valueEnd(text, start);
    std::string_view value = text.substr(start, end - start);
    if (key == "seq") {
      out.seq = std::stoll(std::string(value));
    } else if (key == "date") {
      out.date = textOf(value, alloc);
    } else if (key == "type") {
      out.type = textOf(value, alloc);
    } else if (key == "opId") {
      out.opId = textOf(value, alloc);
    } else if (key == "hash") {
      out.hash = textOf(value, alloc);
    } else if (key == "lines") {
      readLines(value, alloc, out.lines);
    } else if (key == "meta" && value.find("\"reverses\"") != std::string_view::npos) {
      if (auto reverses = textMember(parsed(value, alloc), "reverses")) out.reverses = std::string(*reverses);
    }
    i = end + 1;
  }
  return out;
}

std::pair<uint32_t, uint32_t> periodDays(Period period) {
  if (!isDay(period.from)) throw EngineError("BAD_DATE", std::string(period.from));
  if (!isDay(period.to)) throw EngineError("BAD_DATE", std::string(period.to));
  return {dayNumber(period.from), dayNumber(period.to)};
}

std::vector<BookEvent> bookEventsBetween(const LedgerEngine& engine, Period period) {
  auto [first, last] = periodDays(period);
  std::vector<BookEvent> events;
  JsonAlloc alloc;
  const auto& days = engine.logIndex().days();
  for (auto day = days.lower_bound(first); day != days.end() && day->first <= last; ++day)
    for (uint32_t position : day->second.positions) {
      alloc.Clear();
      events.push_back(readBookEvent(engine.eventText(position), alloc));
    }
  return events;
}

int128 salesCredit(const BookEvent& sale) {
  int128 credit = 0;
  for (const JournalLine& line : sale.lines)
    if (line.account == "SALES") credit += line.credit;
  return credit;
}

int64_t safeSum(int128 total, std::string_view label) {
  bool fits = total >= -MAX_SAFE_INTEGER && total <= MAX_SAFE_INTEGER;
  return requireInteger(fits ? int64_t(total) : INT64_MAX, label);
}

}  // namespace qv

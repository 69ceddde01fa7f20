/*
 * Turns delimited text, JSON, XML or a worksheet's XML into a table of text cells. Every reader
 * hands its rows to a TableBuilder, which counts all cells against kMaxImportCells and drops blank
 * rows. On a fault it clears the table and keeps only the code. The JSON and XML readers first
 * gather records of (field, value) pairs, and recordsTable makes a header and rows from them. XML
 * is read by forward scans with nextTag and innerText, not as a tree; each scan moves its position
 * past what it has read.
 */
#include "parse/import_table.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/base/canonical.h"
#include "engine/base/json.h"
#include "engine/base/text.h"
#include "engine/base/unicode.h"

namespace qv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

bool blankRow(const ImportRow& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& c) { return trimBlanks(c).empty(); });
}

// Collects rows, dropping blank ones and holding the size limits.
class TableBuilder {
 public:
  bool add(ImportRow row) {
    // Cells are counted before blank rows are dropped, so blank rows and the holes of a sparse
    // sheet row still count toward the limit.
    cells_ += row.size();
    if (cells_ > kMaxImportCells) return fail("TOO_LONG");
    if (!blankRow(row)) read_.table.push_back(std::move(row));
    return true;
  }
  bool fail(std::string code) {
    read_.fault = std::move(code);
    // Clearing means a failed read never hands back part of a table along with its fault.
    read_.table.clear();
    return false;
  }
  bool failed() const { return !read_.fault.empty(); }
  TableRead done() { return std::move(read_); }

 private:
  TableRead read_;
  size_t cells_ = 0;
};

char separatorOf(std::string_view text) {
  std::string_view first = text.substr(0, text.find_first_of("\r\n"));
  // Only the first line is looked at, and its raw characters are counted, quotes included. The
  // most frequent of comma, semicolon and tab wins, and ties go to the earlier one, so a line with
  // none gives a comma. Example: "a;b;c,d" has two semicolons and one comma, so ';'.
  char best = ',';
  long most = -1;
  for (char c : {',', ';', '\t'}) {
    long pieces = long(std::count(first.begin(), first.end(), c));
    if (pieces > most) most = pieces, best = c;
  }
  return best;
}

// ---- XML scanning shared by the XML reader and the sheet reader ----

bool xmlNameStart(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 0x600 && c <= 0x6FF) || isLetter(c);
}
bool xmlNamePart(char32_t c) {
  return xmlNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The element name that starts at `pos`, or empty.
std::string_view nameAt(std::string_view text, size_t pos) {
  // Decodes UTF-8 one code point at a time: the first must be a name start and the rest name
  // parts. The name ends at the first other character, such as ':', a blank, '/' or '>'.
  size_t end = pos;
  bool first = true;
  while (end < text.size()) {
    DecodedCp d = decodeUtf8(text, end);
    if (!(first ? xmlNameStart(d.cp) : xmlNamePart(d.cp))) break;
    first = false;
    end += d.length;
  }
  return text.substr(pos, end - pos);
}

// "&#1587;" or "&#x633;" at `pos`: the character and the reference's length.
std::optional<std::pair<char32_t, size_t>> characterReference(std::string_view text, size_t pos) {
  // pos points at "&#", and the digits begin after it and an optional x. At most eight digits are
  // read, so cp cannot overflow 32 bits; a ninth digit then stands where ';' is required, and the
  // reference is refused.
  size_t at = pos + 2;
  bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
  if (hex) ++at;
  uint32_t cp = 0;
  size_t digits = 0;
  for (; at < text.size() && digits < 8; ++at, ++digits) {
    char c = text[at];
    int value = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (value < 0) break;
    cp = cp * (hex ? 16 : 10) + uint32_t(value);
  }
  // Example: "&#x633;" reads 633 as hex and returns that character with length 7, counting the '&'
  // and the ';'. Zero, a value past the Unicode range or a missing ';' gives nothing.
  if (digits == 0 || at >= text.size() || text[at] != ';' || cp > 0x10FFFF || cp == 0) return std::nullopt;
  return std::pair{char32_t(cp), at + 1 - pos};
}

std::string decodeEntities(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
  std::string out;
  out.reserve(text.size());
  // A single left-to-right pass: replacement output is never read again, so "&amp;lt;" gives
  // "&lt;", not "<". A '&' that starts no known entity and no valid reference is kept as it is.
  for (size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    // Spreadsheet writers spell non-ASCII text as numeric references.
    if (text.substr(i, 2) == "&#")
      if (auto ref = characterReference(text, i)) {
        appendUtf8(out, ref->first);
        i += ref->second - 1;
        continue;
      }
    if (text[i] == '&')
      for (auto [entity, c] : kEntities)
        if (text.substr(i, entity.size()) == entity) {
          out.push_back(c);
          i += entity.size() - 1;
          replaced = true;
          break;
        }
    if (!replaced) out.push_back(text[i]);
  }
  return out;
}

struct Tag {
  std::string_view name;
  std::string_view attributes;  // the text between the name and ">" or "/>"
  bool closing = false;
  bool selfClosing = false;
  size_t begin = 0;  // the "<"
  size_t end = 0;    // just after ">"
};

// The next tag at or after `pos` with a name (not a comment, declaration or
// processing instruction), or nothing.
std::optional<Tag> nextTag(std::string_view text, size_t pos) {
  // A '<' followed by '!', '?' or anything else that cannot start a name, as in comments and
  // declarations, is skipped one character at a time. With no '>' after the name, the scan ends
  // for good.
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    Tag tag;
    tag.begin = pos;
    size_t at = pos + 1;
    if (at < text.size() && text[at] == '/') tag.closing = true, ++at;
    tag.name = nameAt(text, at);
    if (tag.name.empty()) {
      ++pos;
      continue;
    }
    at += tag.name.size();
    size_t close = text.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    tag.selfClosing = !tag.closing && text[close - 1] == '/';
    tag.attributes = text.substr(at, close - at - (tag.selfClosing ? 1 : 0));
    // A name is whole only when a blank, "/" or ">" follows it.
    if (!tag.attributes.empty() && tag.attributes[0] != ' ' && tag.attributes[0] != '\t' &&
        tag.attributes[0] != '\n' && tag.attributes[0] != '\r') {
      // A prefixed name such as "x:row" reads as "x" followed by ":row", so the whole tag is
      // skipped rather than taken for "x".
      ++pos;
      continue;
    }
    tag.end = close + 1;
    return tag;
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> attributesOf(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t pos = 0;
  // Reads name="value" or name='value' pairs, with blanks allowed around '='. At the first piece
  // not of that shape it stops and keeps the pairs read so far.
  while (pos < text.size()) {
    size_t start = text.find_first_not_of(" \t\r\n", pos);
    if (start == std::string_view::npos) break;
    std::string_view name = nameAt(text, start);
    if (name.empty()) break;
    size_t eq = text.find_first_not_of(" \t\r\n", start + name.size());
    if (eq == std::string_view::npos || text[eq] != '=') break;
    size_t quote = text.find_first_not_of(" \t\r\n", eq + 1);
    if (quote == std::string_view::npos || (text[quote] != '"' && text[quote] != '\'')) break;
    size_t end = text.find(text[quote], quote + 1);
    if (end == std::string_view::npos) break;
    out.emplace_back(std::string(name), decodeEntities(text.substr(quote + 1, end - quote - 1)));
    pos = end + 1;
  }
  return out;
}

// Records as ordered (field, value) lists become a table: the header is
// every field met, in the order first met.
using Record = std::vector<std::pair<std::string, std::string>>;

TableRead recordsTable(const std::vector<Record>& records) {
  ImportRow header;
  std::map<std::string, size_t> column;
  // A field's column is fixed the first time any record names it.
  for (const Record& record : records)
    for (const auto& [field, _] : record)
      if (column.emplace(field, header.size()).second) header.push_back(field);
  TableBuilder builder;
  // Records with no fields at all give an empty table with no fault.
  if (header.empty()) return builder.done();
  if (!builder.add(header)) return builder.done();
  for (const Record& record : records) {
    ImportRow row(header.size());
    // Fields a record lacks stay empty, and a field named twice in one record keeps the later
    // value.
    for (const auto& [field, value] : record) row[column[field]] = value;
    if (!builder.add(std::move(row))) break;
  }
  return builder.done();
}

// Integer-typed values print as integers and other numbers go through appendJsonNumber; arrays and
// objects become their canonical JSON text.
std::string cellText(const Json& value) {
  if (value.IsString()) return std::string(jsonText(value));
  if (value.IsNull()) return "";
  if (value.IsBool()) return value.GetBool() ? "true" : "false";
  if (value.IsInt64()) return std::to_string(value.GetInt64());
  std::string out;
  if (value.IsNumber()) appendJsonNumber(out, value.GetDouble());
  else out = canonicalJson(value);
  return out;
}

// Every column letter run "AB" of a reference "AB12": A = 0, Z = 25, AA = 26.
std::optional<size_t> columnOf(std::string_view reference) {
  // Example: in "AB12", A gives 1 and B gives 1*26+2 = 28, so the result is 27. The value is
  // checked after each letter, so a long letter run stops before it can overflow. Only upper-case
  // letters count, and the rest must be digits.
  size_t column = 0, letters = 0;
  for (char c : reference) {
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + size_t(c - 'A' + 1);
    if (column > kMaxSheetColumns) return std::nullopt;
    ++letters;
  }
  if (letters == 0 || letters == reference.size()) return std::nullopt;
  for (char c : reference.substr(letters))
    if (c < '0' || c > '9') return std::nullopt;
  return column - 1;
}

// The text of the element `name` whose start tag is `open`, up to its
// closing tag (or nothing for a self-closing one).
std::string_view innerText(std::string_view text, const Tag& open) {
  // The first "</name>" after the start tag ends the text, so an inner element of the same name
  // closes it early. With no such tag, everything to the end of text is returned.
  if (open.selfClosing) return {};
  std::string closing = "</" + std::string(open.name) + ">";
  size_t end = text.find(closing, open.end);
  return end == std::string_view::npos ? text.substr(open.end) : text.substr(open.end, end - open.end);
}

// All `t` texts inside `xml`, joined (a shared string's runs, an inline string).
std::string joinedTexts(std::string_view xml) {
  std::string out;
  size_t pos = 0;
  while (auto tag = nextTag(xml, pos)) {
    pos = tag->end;
    if (tag->closing || tag->name != "t") continue;
    std::string_view inner = innerText(xml, *tag);
    out += decodeEntities(inner);
    // Skipping the inner text keeps markup inside a t from being read as further tags.
    pos = tag->end + inner.size();
  }
  return out;
}

std::vector<std::string> sharedStrings(std::string_view xml) {
  // Strings keep the order of their si elements, which is what a shared cell's index counts; the
  // runs of one si are joined.
  std::vector<std::string> out;
  size_t pos = 0;
  while (auto tag = nextTag(xml, pos)) {
    pos = tag->end;
    if (tag->closing || tag->name != "si") continue;
    std::string_view inner = innerText(xml, *tag);
    out.push_back(joinedTexts(inner));
    pos = tag->end + inner.size();
  }
  return out;
}

// The first element `name` inside `xml`, or nothing.
std::optional<std::string_view> childText(std::string_view xml, std::string_view name) {
  size_t pos = 0;
  while (auto tag = nextTag(xml, pos)) {
    pos = tag->end;
    if (!tag->closing && tag->name == name) return innerText(xml, *tag);
  }
  return std::nullopt;
}

std::string cellValue(const Tag& cell, std::string_view inner, const std::vector<std::string>& strings) {
  bool shared = false;
  // Only t="s" marks a shared string; if t appears twice, the last one decides.
  for (const auto& [name, value] : attributesOf(cell.attributes))
    if (name == "t") shared = value == "s";
  std::optional<std::string_view> v = childText(inner, "v");
  if (shared) {
    if (!v) return "";
    std::string_view digits = trimBlanks(*v);
    size_t index = 0;
    // Nine digits at most, so index cannot overflow. A blank, overlong, non-digit or out-of-range
    // index gives an empty cell.
    if (digits.empty() || digits.size() > 9) return "";
    for (char c : digits) {
      if (c < '0' || c > '9') return "";
      index = index * 10 + size_t(c - '0');
    }
    return index < strings.size() ? strings[index] : "";
  }
  // An inline string's t texts come next; otherwise the decoded v text is the cell, and no v gives
  // an empty cell.
  if (auto is = childText(inner, "is")) return joinedTexts(*is);
  return v ? decodeEntities(*v) : "";
}

}  // namespace

TableRead readDelimitedTable(std::string_view text) {
  text = withoutMark(text);
  const char separator = separatorOf(text);
  TableBuilder builder;
  ImportRow row;
  std::string cell;
  size_t rowBytes = 0;
  // Between an opening quote and its closing one, separators and line ends are kept as cell text.
  bool quoted = false;
  auto endCell = [&] {
    row.push_back(std::move(cell));
    cell.clear();
  };
  auto endRow = [&] {
    endCell();
    rowBytes = 0;
    bool ok = builder.add(std::move(row));
    row.clear();
    return ok;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // rowBytes counts every byte since the last row end, including newlines inside quotes, so a
    // long quoted cell counts toward one row. The checks run before the byte is stored.
    if (++rowBytes > kMaxImportRowBytes || cell.size() > kMaxImportCellBytes) return (builder.fail("TOO_LONG"), builder.done());
    if (quoted) {
      // Inside quotes, a doubled quote stands for one quote, and a lone quote closes the quoting.
      if (c != '"') cell.push_back(c);
      else if (i + 1 < text.size() && text[i + 1] == '"') cell.push_back('"'), ++i;
      else quoted = false;
    } else if (c == '"') {
      // A quote anywhere outside quotes opens quoting, not only at the start of a cell: a"b"c
      // reads as abc.
      quoted = true;
    } else if (c == separator) {
      endCell();
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line end, and a lone CR or LF ends a row too.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (!endRow()) return builder.done();
    } else {
      cell.push_back(c);
    }
  }
  // A last row without a line end after it is still added; a trailing line end leaves nothing
  // here, so no empty row is added.
  if (!cell.empty() || !row.empty()) endRow();
  return builder.done();
}

TableRead readJsonTable(std::string_view text) {
  JsonAlloc alloc;
  Json root;
  // A true result from parseJson is taken as a failed parse.
  if (parseJson(withoutMark(text), root, alloc)) return {{}, "BAD_TEXT"};
  // The list is the root array, or else the first array-valued member of a root object; with
  // neither, the table is empty and carries no fault.
  const Json* list = root.IsArray() ? &root : nullptr;
  if (root.IsObject())
    for (auto m = root.MemberBegin(); m != root.MemberEnd() && !list; ++m)
      if (m->value.IsArray()) list = &m->value;
  std::vector<Record> records;
  if (list)
    for (const Json& element : list->GetArray()) {
      // Non-object elements are skipped; each object's members keep their order.
      if (!element.IsObject()) continue;
      Record record;
      for (auto m = element.MemberBegin(); m != element.MemberEnd(); ++m)
        record.emplace_back(std::string(jsonText(m->name)), cellText(m->value));
      records.push_back(std::move(record));
    }
  return recordsTable(records);
}

TableRead readXmlTable(std::string_view text) {
  text = withoutMark(text);
  // Names by how often they open an element, and whether one also closes.
  std::vector<std::string_view> names;
  std::map<std::string_view, size_t> uses;
  std::map<std::string_view, bool> closes;
  size_t pos = 0;
  while (auto tag = nextTag(text, pos)) {
    pos = tag->end;
    if (tag->closing) closes[tag->name] = true;
    else if (uses[tag->name]++ == 0) names.push_back(tag->name);
  }
  std::string_view recordName;
  // most starts at 1, so a record name must open at least twice and also close somewhere; ties go
  // to the name met first. Example: <items><item>..</item><item>..</item></items> picks item.
  size_t most = 1;
  for (std::string_view name : names)
    if (uses[name] > most && closes[name]) recordName = name, most = uses[name];
  // A file with no such name gives an empty table with no fault.
  if (recordName.empty()) return {};

  std::vector<Record> records;
  pos = 0;
  while (auto tag = nextTag(text, pos)) {
    pos = tag->end;
    if (tag->closing || tag->name != recordName) continue;
    Record record = attributesOf(tag->attributes);
    std::string_view inner = innerText(text, *tag);
    // Children holding plain text only, one level down.
    size_t at = 0, depth = 0;
    std::optional<Tag> open;
    bool nested = false;
    while (auto child = nextTag(inner, at)) {
      at = child->end;
      // A self-closing child at depth 0 adds no field; one deeper marks the open child as holding
      // more than text.
      if (child->selfClosing) {
        nested = nested || depth > 0;
        continue;
      }
      if (!child->closing) {
        if (depth++ == 0) open = child, nested = false;
        else nested = true;
      } else if (depth > 0 && --depth == 0 && open && !nested && child->name == open->name) {
        std::string value = decodeEntities(inner.substr(open->end, child->begin - open->end));
        record.emplace_back(std::string(open->name), std::string(trimBlanks(value)));
      }
    }
    records.push_back(std::move(record));
    // Skipping the inner text keeps tags inside a record from being taken as further records.
    pos = tag->end + inner.size();
  }
  return recordsTable(records);
}

TableRead readXlsxSheet(std::string_view sheetXml, std::string_view sharedStringsXml) {
  std::vector<std::string> strings = sharedStrings(sharedStringsXml);
  TableBuilder builder;
  size_t pos = 0;
  while (auto tag = nextTag(sheetXml, pos)) {
    pos = tag->end;
    if (tag->closing || tag->name != "row") continue;
    std::string_view inner = innerText(sheetXml, *tag);
    pos = tag->end + inner.size();
    // Rows go in document order; the row element's own number is not read.
    ImportRow row;
    size_t at = 0;
    while (auto cell = nextTag(inner, at)) {
      at = cell->end;
      if (cell->closing || cell->name != "c") continue;
      std::string_view cellInner = innerText(inner, *cell);
      at = cell->end + cellInner.size();
      auto attributes = attributesOf(cell->attributes);
      // A cell is read only when r is its first attribute.
      if (attributes.empty() || attributes[0].first != "r") continue;
      std::optional<size_t> column = columnOf(attributes[0].second);
      if (!column) continue;
      // A reference far to the right grows the row with empty cells, and these holes count toward
      // kMaxImportCells. Example: a row holding only C5 becomes three cells, the first two empty.
      if (*column >= row.size()) row.resize(*column + 1);
      row[*column] = cellValue(*cell, cellInner, strings);
      if (row[*column].size() > kMaxImportCellBytes) return (builder.fail("TOO_LONG"), builder.done());
    }
    if (!builder.add(std::move(row))) break;
  }
  return builder.done();
}

TableRead readImportText(std::string_view fileName, std::string_view text) {
  std::string lower;
  // Only ASCII letters are lowered, which is enough to match "DATA.JSON" as ".json".
  for (char c : fileName) lower.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
  if (lower.ends_with(".json")) return readJsonTable(text);
  if (lower.ends_with(".xml")) return readXmlTable(text);
  return readDelimitedTable(text);
}

}  // namespace qv

// The window's native store speaks the page's store protocol: the schema's
// triggers keep the log append-only, a second owner of the data folder (in
// another process) is refused with BUSY, and a page that reloads mid-append
// finds the half-written transaction gone.
#include <gtest/gtest.h>
#include <glib.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/main/store_database.h"

namespace qv::host {
namespace {

// The page's schema script, as the page's store runs it at every opening.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY, op_id TEXT NOT NULL UNIQUE, hash TEXT NOT NULL, body TEXT NOT NULL);\\n"
    "CREATE TRIGGER IF NOT EXISTS events_no_update BEFORE UPDATE ON events BEGIN SELECT RAISE(ABORT, 'append only'); END;\\n"
    "CREATE TABLE IF NOT EXISTS drafts (id TEXT PRIMARY KEY, data TEXT NOT NULL, at INTEGER NOT NULL);\\n"
    "CREATE TRIGGER IF NOT EXISTS events_no_delete BEFORE DELETE ON events BEGIN SELECT RAISE(ABORT, 'append only'); END;";

// Appends extra members only when rest is non-empty. For example, request(7, "all",
// "\"sql\":\"x\"") gives {"id":7,"op":"all","sql":"x"}.
std::string request(int id, const std::string& op, const std::string& rest = "") {
  return "{\"id\":" + std::to_string(id) + ",\"op\":\"" + op + "\"" + (rest.empty() ? "" : "," + rest) + "}";
}

// ok and failed spell out whole replies in the store's member order (id, ok, then result or
// error), so the tests compare complete strings.
std::string ok(int id, const std::string& result) {
  return "{\"id\":" + std::to_string(id) + ",\"ok\":true,\"result\":" + result + "}";
}

std::string failed(int id, const std::string& error) {
  return "{\"id\":" + std::to_string(id) + ",\"ok\":false,\"error\":\"" + error + "\"}";
}

class StoreDatabaseTest : public ::testing::Test {
 protected:
  // The folder is named by process id and test name, so tests never share data. Leftovers from an
  // earlier run are removed before the test starts.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("qv-store-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Opens `db` as the page does: open, then the schema.
  void open_with_schema(StoreDatabase& db) {
    // A successful open answers with the linked SQLite library's version as a JSON string.
    ASSERT_EQ(db.answer(request(1, "open")), ok(1, "\"" + std::string(sqlite3_libversion()) + "\""));
    // The schema is spliced into a JSON string as it stands. It holds no double quotes, and each
    // "\\n" reaches the JSON parser as an escaped newline.
    ASSERT_EQ(db.answer(request(2, "exec", std::string("\"sql\":\"") + kSchema + "\"")), ok(2, "null"));
  }

  // Binds seq, op_id, a hash of "h" followed by seq, and an empty-object body. For example, seq 1
  // stores hash "h1", which later reads return.
  std::string insert(StoreDatabase& db, int id, int seq, const std::string& op_id) {
    return db.answer(request(id, "run",
                             "\"sql\":\"INSERT INTO events (seq, op_id, hash, body) VALUES (?, ?, ?, ?)\",\"bind\":[" +
                                 std::to_string(seq) + ",\"" + op_id + "\",\"h" + std::to_string(seq) + "\",\"{}\"]"));
  }

  std::filesystem::path folder_;
};

// Before open, each of these ops fails with "not open", whatever its sql.
TEST_F(StoreDatabaseTest, every_op_but_open_and_peek_needs_an_open_database) {
  StoreDatabase db(folder_);
  for (const char* op : {"exec", "run", "all", "wipe"})
    EXPECT_EQ(db.answer(request(7, op, "\"sql\":\"SELECT 1\"")), failed(7, "not open")) << op;
  // A request without an id is refused even for open, and the reply's id is null because there is
  // none to echo.
  EXPECT_EQ(db.answer("{\"op\":\"open\"}"), "{\"id\":null,\"ok\":false,\"error\":\"bad request: no id\"}");
  EXPECT_EQ(db.answer(request(8, "drop")), failed(8, "unknown op"));
}

// Bound values keep their JSON kinds on the way back. Text returns as strings, a large integer as
// a number, SQL NULL as null and a real as 0.5, and each row becomes an object keyed by column
// name.
TEST_F(StoreDatabaseTest, rows_come_back_as_objects_with_the_values_the_page_bound) {
  StoreDatabase db(folder_);
  open_with_schema(db);
  EXPECT_EQ(insert(db, 3, 1, "op-1"), ok(3, "null"));
  EXPECT_EQ(db.answer(request(4, "run",
                              "\"sql\":\"INSERT INTO drafts (id, data, at) VALUES (?, ?, ?)\","
                              "\"bind\":[\"held-1\",\"{\\\"cart\\\":\\\"بيبسي\\\"}\",1765700000000]")),
            ok(4, "null"));
  EXPECT_EQ(db.answer(request(5, "all", "\"sql\":\"SELECT id, data, at FROM drafts WHERE at > ?\",\"bind\":[0]")),
            ok(5, "[{\"id\":\"held-1\",\"data\":\"{\\\"cart\\\":\\\"بيبسي\\\"}\",\"at\":1765700000000}]"));
  EXPECT_EQ(db.answer(request(6, "all", "\"sql\":\"SELECT COALESCE(MAX(seq), 0) AS n, NULL AS none, 0.5 AS half FROM events\"")),
            ok(6, "[{\"n\":1,\"none\":null,\"half\":0.5}]"));
  // A text the page holds with an unpaired surrogate comes back as it went.
  EXPECT_EQ(db.answer(request(8, "all", "\"sql\":\"SELECT ? AS t\",\"bind\":[\"a\\ud83db\"]")),
            ok(8, "[{\"t\":\"a\\ud83db\"}]"));
  // A bind list longer than the statement's parameters is refused, and the message gives both
  // counts.
  EXPECT_EQ(db.answer(request(7, "run", "\"sql\":\"SELECT ?\",\"bind\":[1,2]")),
            failed(7, "bind has 2 values for 1 parameters"));
}

// The schema's triggers turn UPDATE and DELETE on events into the error "append only", whether
// sent through run or exec. A repeated op_id fails with SQLite's own UNIQUE text, and the single
// row survives unchanged.
TEST_F(StoreDatabaseTest, events_are_append_only_and_a_duplicate_op_id_is_refused) {
  StoreDatabase db(folder_);
  open_with_schema(db);
  ASSERT_EQ(insert(db, 3, 1, "op-1"), ok(3, "null"));
  EXPECT_EQ(db.answer(request(4, "run", "\"sql\":\"UPDATE events SET hash = 'x' WHERE seq = 1\"")), failed(4, "append only"));
  EXPECT_EQ(db.answer(request(5, "exec", "\"sql\":\"DELETE FROM events\"")), failed(5, "append only"));
  EXPECT_EQ(insert(db, 6, 2, "op-1"), failed(6, "UNIQUE constraint failed: events.op_id"));
  EXPECT_EQ(db.answer(request(7, "all", "\"sql\":\"SELECT seq, hash FROM events\"")), ok(7, "[{\"seq\":1,\"hash\":\"h1\"}]"));
}

TEST_F(StoreDatabaseTest, a_reopening_page_does_not_inherit_a_half_written_append) {
  StoreDatabase db(folder_);
  open_with_schema(db);
  // BEGIN IMMEDIATE leaves a write transaction open, and the insert inside it is never committed.
  ASSERT_EQ(db.answer(request(3, "exec", "\"sql\":\"BEGIN IMMEDIATE\"")), ok(3, "null"));
  ASSERT_EQ(insert(db, 4, 1, "op-1"), ok(4, "null"));
  open_with_schema(db);  // the page reloaded before COMMIT
  // Zero rows shows that the second open dropped the uncommitted insert.
  EXPECT_EQ(db.answer(request(5, "all", "\"sql\":\"SELECT count(*) AS n FROM events\"")), ok(5, "[{\"n\":0}]"));
}

// EXPECT_EXIT runs each block in a child process, so the second StoreDatabase contends as another
// process would. While the first is open, the child's open must get exactly kBusyText.
TEST_F(StoreDatabaseTest, a_second_program_on_the_same_data_folder_gets_busy_until_the_first_ends) {
  auto first = std::make_unique<StoreDatabase>(folder_);
  open_with_schema(*first);
  ASSERT_EQ(insert(*first, 3, 1, "op-1"), ok(3, "null"));
  // The second owner is another process, as a second copy of the program is.
  const std::string busy = failed(1, std::string(kBusyText));
  EXPECT_EXIT(
      {
        StoreDatabase second(folder_);
        std::exit(second.answer(request(1, "open")) == busy ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // Destroying the first store releases the folder. After that the child opens normally and sees
  // the committed op-1.
  first.reset();
  EXPECT_EXIT(
      {
        StoreDatabase second(folder_);
        second.answer(request(1, "open"));
        std::exit(second.answer(request(2, "all", "\"sql\":\"SELECT op_id FROM events\"")) ==
                          ok(2, "[{\"op_id\":\"op-1\"}]")
                      ? 0
                      : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// wipe deletes the database file and leaves the store not open. A new open and schema then start
// from an empty events table.
TEST_F(StoreDatabaseTest, wipe_removes_the_database_and_a_new_open_starts_empty) {
  StoreDatabase db(folder_);
  open_with_schema(db);
  ASSERT_EQ(insert(db, 3, 1, "op-1"), ok(3, "null"));
  EXPECT_EQ(db.answer(request(4, "wipe")), ok(4, "null"));
  EXPECT_FALSE(std::filesystem::exists(db.file()));
  EXPECT_EQ(db.answer(request(5, "all", "\"sql\":\"SELECT 1\"")), failed(5, "not open"));
  open_with_schema(db);
  EXPECT_EQ(db.answer(request(6, "all", "\"sql\":\"SELECT count(*) AS n FROM events\"")), ok(6, "[{\"n\":0}]"));
}

// A foreign database file as the page sends it: its bytes in base64.
std::string foreign_file(const std::filesystem::path& path, const char* sql) {
  // Writes the file with the plain SQLite API and closes it before reading, so all rows are in the
  // bytes. GLib base64-encodes them, and g_free releases GLib's buffer.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out = text;
  g_free(text);
  return out;
}

// peek answers each table as a name with rows: first the column names, then every value as text,
// with NULL as an empty string. The table name comes back with its doubled quote as a single
// quote. The 40-character prefix check shows the items table comes first.
TEST_F(StoreDatabaseTest, peek_reads_a_foreign_file_as_text_rows_up_to_the_row_limit) {
  std::filesystem::create_directories(folder_);
  const std::string file = foreign_file(
      folder_ / "old.db",
      "CREATE TABLE \"it\"\"ems\" (name TEXT, price REAL, note TEXT);"
      "INSERT INTO \"it\"\"ems\" VALUES ('شاي', 12.5, NULL);"
      "CREATE TABLE big (n INTEGER);"
      "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 60000) INSERT INTO big SELECT n FROM c;");
  StoreDatabase db(folder_);
  const std::string reply = db.answer(request(1, "peek", "\"bytes\":\"" + file + "\""));
  const std::string items = R"({"name":"it\"ems","rows":[["name","price","note"],["شاي","12.5",""]]})";
  ASSERT_EQ(reply.substr(0, 40), ok(1, "[" + items).substr(0, 40));
  EXPECT_NE(reply.find(items), std::string::npos);
  // The big table holds 60000 rows, yet its last row is "50000" and "50001" never appears, so peek
  // stops each table at 50000 value rows.
  EXPECT_NE(reply.find(",[\"50000\"]]}]"), std::string::npos);
  EXPECT_EQ(reply.find("\"50001\""), std::string::npos);
  // Bytes that do not form a database are refused with "not a database".
  EXPECT_EQ(db.answer(request(2, "peek", "\"bytes\":\"bm90IGEgZGF0YWJhc2U=\"")), failed(2, "not a database"));
}

}  // namespace
}  // namespace qv::host

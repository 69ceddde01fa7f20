// The real window under Xvfb: title and minimum size, the page booting on
// the host's native store and writing to it, a bridge call there and back,
// navigation away refused while links go to open_url, the automatic backup
// into the folder the host's chooser answers. Each wait is for an
// event (a script's promise, a configure, a launch), bounded by a deadline.
// Leaves a screenshot of the booted page beside the test binary.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/main/desktop_host.h"
#include "host/main/tests/fakes.h"
#include "web_files.h"

namespace qv::host {
namespace {

constexpr guint kDeadlineMs = 30000;

// Runs the main loop until `done` holds or the deadline passes.
bool loop_until(const std::function<bool()>& done) {
  bool late = false;
  const guint timer = g_timeout_add(kDeadlineMs, [](gpointer late) -> gboolean {
    *static_cast<bool*>(late) = true;
    return G_SOURCE_REMOVE;
  }, &late);
  while (!done() && !late) g_main_context_iteration(nullptr, TRUE);
  if (!late) g_source_remove(timer);
  return done();
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = std::filesystem::temp_directory_path() / ("qv-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    folders_ = {root_ / "data", root_ / "program", root_ / "capture", root_ / "tmp", root_ / "downloads"};
    data_ = folders_.data;
    downloads_ = folders_.downloads;
    launcher_ = new RecordingLauncher;
    chooser_ = new AnsweringFolderChooser;
    host_ = new DesktopHost(embed::web_files(), folders_, *launcher_, *chooser_);
    // A page that fails to boot shows its own errors in the test log.
    webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(host_->window().view()), TRUE);
    open_and_load(host_->window());
  }

  // Scripts run in the page only once index.html has replaced the blank one.
  static void open_and_load(GtkDesktopWindow& window) {
    window.open();
    ASSERT_TRUE(loop_until([&] {
      return !webkit_web_view_is_loading(window.view()) && page_uri(window.view()).starts_with("qorvana://app/");
    }));
  }
  static void TearDownTestSuite() {
    delete host_;
    delete chooser_;
    delete launcher_;
    std::filesystem::remove_all(root_);
  }

  // The value of an async function body run in the page, as JSON text
  // (or "threw: MESSAGE").
  static std::string in_page(const std::string& body, WebKitWebView* view = nullptr) {
    struct Result {
      bool done = false;
      std::string text;
    } result;
    const std::string wrapped = "try { return JSON.stringify(await (async () => { " + body +
                                " })()); } catch (e) { return 'threw: ' + String(e?.message ?? e); }";
    webkit_web_view_call_async_javascript_function(
        view ? view : host_->window().view(), wrapped.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* async, gpointer data) {
          auto* r = static_cast<Result*>(data);
          GError* error = nullptr;
          JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), async, &error);
          if (value) {
            gchar* text = jsc_value_to_string(value);
            r->text = text;
            g_free(text);
            g_object_unref(value);
          } else {
            r->text = std::string("failed: ") + error->message;
            g_error_free(error);
          }
          r->done = true;
        },
        &result);
    EXPECT_TRUE(loop_until([&] { return result.done; })) << body;
    return result.text;
  }

  static std::string page_uri(WebKitWebView* view = nullptr) {
    const gchar* uri = webkit_web_view_get_uri(view ? view : host_->window().view());
    return uri ? uri : "";
  }

  // Events in the program's own database file whose text is LIKE `pattern`.
  static int storedEventsLike(const char* pattern) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((data_ / "qorvana.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM events WHERE body LIKE ?", -1, &count, nullptr);
    sqlite3_bind_text(count, 1, pattern, -1, SQLITE_STATIC);
    int n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return n;
  }

  static inline std::filesystem::path root_, data_, downloads_;
  static inline HostFolders folders_;
  static inline RecordingLauncher* launcher_ = nullptr;
  static inline AnsweringFolderChooser* chooser_ = nullptr;
  static inline DesktopHost* host_ = nullptr;
};

// A promise that settles once the page has booted (or after 25 s).
constexpr const char* kBooted =
    "for (let i = 0; i < 500 && !window.qorvanaReady; i++) await new Promise((r) => setTimeout(r, 50));"
    "return !!window.qorvanaReady;";

TEST_F(WindowTest, opens_titled_main_at_its_size_and_keeps_its_minimum) {
  GtkWindow* window = host_->window().window();
  EXPECT_STREQ(gtk_window_get_title(window), "قورفانا");
  EXPECT_STREQ(gtk_window_get_role(window), "main");
  int width = 0, height = 0;
  gtk_window_get_default_size(window, &width, &height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 800);
  ASSERT_TRUE(loop_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }));

  gtk_window_resize(window, 100, 100);
  ASSERT_TRUE(loop_until([&] {
    gtk_window_get_size(window, &width, &height);
    return width < 1280;
  }));
  EXPECT_EQ(width, 380);
  EXPECT_EQ(height, 600);
  gtk_window_resize(window, 1280, 800);
}

// Waits in the page for a condition, up to 20 s.
constexpr const char* kUntil =
    "const until = async (f) => { for (let i = 0; i < 1000 && !f(); i++) await new Promise((r) => setTimeout(r, 20));"
    " return f(); };"
    "const set = (id, v) => { const el = document.getElementById(id); el.value = v; };"
    "const click = (q) => document.querySelector(q).click();";

TEST_F(WindowTest, the_page_boots_on_the_native_store_and_stores_a_command_in_its_file) {
  ASSERT_EQ(in_page(kBooted), "true") << in_page("return document.body.innerText");
  // The owner starts the device and loads the sample shop: the first run of a new shop.
  EXPECT_EQ(in_page(std::string(kUntil) +
                    "set('ouser', 'owner'); set('opass', 'shop2026pass'); set('opass2', 'shop2026pass');"
                    "click('[data-a=setOwner]');"
                    "await until(() => document.querySelector('[data-trade=grocery]'));"
                    "click('[data-trade=grocery]');"
                    "await until(() => !document.querySelector('[data-a=tradeSave]').disabled);"
                    "click('[data-a=tradeSave]');"
                    "await until(() => document.querySelector('[data-a=seed]'));"
                    "click('[data-a=seed]');"
                    "await until(() => document.getElementById('toast').textContent === 'المحل التجريبي جاهز');"
                    "click('.nav[data-go=setup]');"
                    "await until(() => document.querySelector('[data-testid=count]')?.textContent === '10');"
                    "const storage = document.querySelector('[data-testid=storage]');"
                    "return [storage.querySelector('[data-testid=kind]').dataset.kind,"
                    "        storage.querySelector('[data-testid=count]').textContent]"),
            "[\"sqlite-opfs\",\"10\"]")
      << in_page("return document.body.innerText");
  EXPECT_EQ(storedEventsLike("%\"productUpsert\"%"), 8);

  // A sale at the till: a scan, exact cash and the receipt, sealed into the program's own file.
  EXPECT_EQ(in_page(std::string(kUntil) +
                    "click('.nav[data-go=sell]');"
                    "await until(() => document.getElementById('scan'));"
                    "set('scan', '6221000000010');"
                    "document.getElementById('scan').dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));"
                    "await until(() => document.querySelector('[data-testid=line]'));"
                    "click('[data-testid=pay-exact]');"
                    "await until(() => document.querySelector('[data-testid=receipt-heading]'));"
                    "return document.querySelector('[data-testid=receipt-heading]').textContent.includes('#11')"),
            "true")
      << in_page("return document.body.innerText");
  EXPECT_EQ(storedEventsLike("%\"type\":\"sale\"%"), 1);

  // The guide's built-in explainer is the window's own file; in accountant mode it shows that part too.
  EXPECT_EQ(in_page(std::string(kUntil) +
                    "click('[data-a=modeFlip]'); click('.nav[data-go=guide]');"
                    "await until(() => document.querySelector('.explainer iframe'));"
                    "const frame = document.querySelector('.explainer iframe');"
                    "document.querySelector('.explainer').open = true;"
                    "await until(() => frame.contentDocument?.body?.classList.contains('acct'));"
                    "const shown = frame.contentDocument.body.classList.contains('acct');"
                    "click('[data-a=modeFlip]'); click('.nav[data-go=setup]');"
                    "return shown"),
            "true");

  // The screenshot a person looks at: the frame on the settings page.
  cairo_surface_t* shot = nullptr;
  webkit_web_view_get_snapshot(
      host_->window().view(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer out) {
        *static_cast<cairo_surface_t**>(out) = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
      },
      &shot);
  ASSERT_TRUE(loop_until([&] { return shot != nullptr; }));
  EXPECT_EQ(cairo_surface_write_to_png(shot, QORVANA_WINDOW_SHOT), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(shot);
}

TEST_F(WindowTest, full_screen_goes_on_and_off_for_the_main_window_only) {
  ASSERT_EQ(in_page(kBooted), "true");
  GtkWidget* window = GTK_WIDGET(host_->window().window());
  auto full = [&] {
    GdkWindow* gdk = gtk_widget_get_window(window);
    return gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  };
  EXPECT_EQ(in_page("return await window.qorvana.invoke('set_fullscreen', { label: 'main', fullscreen: true })"), "null");
  EXPECT_TRUE(loop_until(full));
  EXPECT_EQ(in_page("return await window.qorvana.invoke('set_fullscreen', { label: 'main', fullscreen: false })"), "null");
  EXPECT_TRUE(loop_until([&] { return !full(); }));
  EXPECT_EQ(in_page("try { await window.qorvana.invoke('set_fullscreen', { label: 'other', fullscreen: true }); return 'resolved'; }"
                    " catch (e) { return e; }"),
            "\"no window is labelled other\"");
}

TEST_F(WindowTest, a_bridge_call_resolves_with_its_result_and_rejects_with_plain_text) {
  ASSERT_EQ(in_page(kBooted), "true");
  launcher_->launched.clear();
  EXPECT_EQ(in_page("return await window.qorvana.invoke('open_url', { url: 'https://example.com/help' })"), "null");
  EXPECT_EQ(launcher_->launched, std::vector<std::string>{"https://example.com/help"});
  EXPECT_EQ(in_page("try { await window.qorvana.invoke('open_url', { url: 'http://example.com/' }); return 'resolved'; }"
                    "catch (e) { return typeof e + ':' + e; }"),
            "\"string:blocked\"");
  EXPECT_EQ(in_page("try { await window.qorvana.invoke('dvr_start', {}); return 'resolved'; } catch (e) { return e; }"),
            "\"dvr_start: \\\"config\\\" ناقص — \\\"config\\\" is missing\"");
  EXPECT_NE(in_page("return await window.webkit.messageHandlers.qorvana.postMessage("
                    "JSON.stringify({ secret: 'guess', name: 'open_url', args: '{\"url\":\"https://example.com/\"}' }))")
                .find("may not call the host"),
            std::string::npos);
  EXPECT_EQ(launcher_->launched.size(), 1u);
}

TEST_F(WindowTest, navigation_away_is_refused_and_a_clicked_link_goes_to_open_url) {
  ASSERT_EQ(in_page(kBooted), "true");
  launcher_->launched.clear();
  in_page("window.stillHere = true; location.href = 'https://example.com/by-script'; return null");
  in_page("const a = document.createElement('a'); a.href = 'https://example.com/clicked'; a.textContent = 'x';"
          "document.body.append(a); a.click(); a.remove(); return null");
  // Decisions come in order: once the click has reached open_url, the
  // script's navigation before it has been decided too.
  ASSERT_TRUE(loop_until([&] { return !launcher_->launched.empty(); }));
  EXPECT_EQ(launcher_->launched, std::vector<std::string>{"https://example.com/clicked"});
  EXPECT_EQ(in_page("return window.stillHere === true"), "true");
  EXPECT_TRUE(page_uri().starts_with("qorvana://app/")) << page_uri();
}

TEST_F(WindowTest, a_second_program_on_the_same_data_folder_shows_busy_and_opens_no_other_store) {
  ASSERT_EQ(in_page(kBooted), "true");
  RecordingLauncher launcher;
  AnsweringFolderChooser chooser;
  DesktopHost second(embed::web_files(), folders_, launcher, chooser);
  // Three tries as in a browser, without the 1.5 s pauses between them.
  WebKitWebView* view = second.window().view();
  webkit_web_view_load_uri(view, "qorvana://app/index.html?storePauseMs=50");
  gtk_widget_show_all(GTK_WIDGET(second.window().window()));
  ASSERT_TRUE(loop_until([&] { return !webkit_web_view_is_loading(view) && page_uri(view).starts_with("qorvana://app/"); }));
  EXPECT_EQ(in_page("for (let i = 0; i < 500 && !document.querySelector('[data-testid=busy]'); i++)"
                    "  await new Promise((r) => setTimeout(r, 20));"
                    "return !!document.querySelector('[data-testid=busy]') && !document.querySelector('[data-testid=kind]')",
                    view),
            "true");
  EXPECT_EQ(in_page("return document.querySelector('[data-testid=kind]').dataset.kind"), "\"sqlite-opfs\"");
}

TEST_F(WindowTest, a_download_from_the_page_is_saved_in_the_download_folder_under_a_safe_name) {
  ASSERT_EQ(in_page(kBooted), "true");
  in_page("const a = document.createElement('a');"
          "a.href = URL.createObjectURL(new Blob(['QVK1:backup'], { type: 'application/octet-stream' }));"
          "a.download = '../shop.qvk'; document.body.append(a); a.click(); a.remove(); return null");
  const auto saved = downloads_ / "shop.qvk";
  ASSERT_TRUE(loop_until([&] { return std::filesystem::exists(saved) && std::filesystem::file_size(saved) == 11; }));
  EXPECT_EQ(std::filesystem::directory_iterator(downloads_)->path().filename(), "shop.qvk");

  // A blob opened in place of the page is saved as well, and the page stays.
  in_page("location.href = URL.createObjectURL(new Blob(['<p>x</p>'], { type: 'text/html' })); return null");
  ASSERT_TRUE(loop_until([&] { return std::distance(std::filesystem::directory_iterator(downloads_), {}) == 2; }));
  EXPECT_EQ(in_page(kBooted), "true");
  EXPECT_TRUE(page_uri().starts_with("qorvana://app/")) << page_uri();
}

// `qorvana-core verify`'s exit code for `file`.
int verified(const std::filesystem::path& file) {
  const gchar* argv[] = {QORVANA_CORE, "verify", file.c_str(), nullptr};
  gint status = -1;
  g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr, nullptr, nullptr,
               nullptr, &status, nullptr);
  return g_spawn_check_wait_status(status, nullptr) ? 0 : status;
}

std::string local_day() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char day[11];
  std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  return day;
}

// The chooser cannot be clicked here: it answers the folder a person would
// pick. The log already holds the sample shop and the sale above.
TEST_F(WindowTest, choosing_the_backup_folder_writes_the_days_backup_there_and_closing_a_shift_writes_it_again) {
  ASSERT_EQ(in_page(kBooted), "true");
  const auto backups = root_ / "backups";
  std::filesystem::create_directories(backups);
  chooser_->answer = backups;
  EXPECT_EQ(in_page(std::string(kUntil) +
                    "click('.nav[data-go=setup]');"
                    "await until(() => document.querySelector('[data-a=bkFolder]'));"
                    "const before = document.querySelector('[data-a=bkFolder]').dataset.status;"
                    "click('[data-a=bkFolder]');"
                    "await until(() => document.getElementById('toast').textContent.startsWith('تمام'));"
                    "return [before, document.querySelector('[data-a=bkFolder]').dataset.status]"),
            "[\"none\",\"on\"]")
      << in_page("return document.body.innerText");
  EXPECT_EQ(chooser_->asked, 1);

  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(backups)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  EXPECT_TRUE(name.starts_with("qorvana-") && name.ends_with("-" + local_day() + ".qvk")) << name;
  EXPECT_EQ(verified(files[0]), 0);

  // Closing a shift backs up at once, however few events came since.
  std::filesystem::remove(files[0]);
  EXPECT_EQ(in_page(std::string(kUntil) +
                    "click('.nav[data-go=money]');"
                    "await until(() => document.getElementById('sh-count'));"
                    "set('sh-count', '100'); click('[data-a=openShift]');"
                    "await until(() => document.querySelector('[data-a=closeShift]'));"
                    "set('sh-count', '100'); click('[data-a=closeShift]');"
                    // The owner is taken on to today's summary once the shift is closed.
                    "return await until(() => !document.querySelector('[data-a=closeShift]'))"),
            "true")
      << in_page("return document.body.innerText");
  for (int i = 0; i < 250 && !std::filesystem::exists(files[0]); ++i)
    in_page("await new Promise((r) => setTimeout(r, 40)); return 0");
  ASSERT_TRUE(std::filesystem::exists(files[0]));
  EXPECT_EQ(verified(files[0]), 0);
}

}  // namespace
}  // namespace qv::host

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display: run under xvfb-run\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}

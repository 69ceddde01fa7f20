// The chooser runs modally and answers before the command does: the page's
// call waits on its promise meanwhile, and the window stays drawn because
// the dialog runs the same main loop. Only local folders are offered, since
// the host writes the backups itself.
#include "host/main/gtk_folder_chooser.h"

#include <gtk/gtk.h>

#include "host/main/desktop_window.h"

namespace qv::host {
namespace {

GtkWindow* main_window() {
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* each = windows; each && !found; each = each->next)
    if (g_strcmp0(gtk_window_get_role(GTK_WINDOW(each->data)), kWindowLabel) == 0) found = GTK_WINDOW(each->data);
  g_list_free(windows);
  return found;
}

}  // namespace

std::optional<std::filesystem::path> GtkFolderChooser::choose_folder() {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      "فولدر النسخ التلقائي — Automatic backup folder", main_window(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
      "اختار — Choose", "إلغاء — Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
  gtk_file_chooser_set_create_folders(GTK_FILE_CHOOSER(chooser), TRUE);
  std::optional<std::filesystem::path> chosen;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* folder = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
      chosen = std::filesystem::path(folder);
      g_free(folder);
    }
  }
  g_object_unref(chooser);
  return chosen;
}

}  // namespace qv::host

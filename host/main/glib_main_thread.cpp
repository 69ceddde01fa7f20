/*
 * Runs each posted task once on GLib's default main loop, through a one-shot idle source that owns
 * a heap copy of the task.
 */
#include "host/main/glib_main_thread.h"

#include <glib.h>

namespace qv::host {

void GlibMainThread::post(std::function<void()> task) {
  using Task = std::function<void()>;
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<Task*>(data))();
        // Removing the source after one call runs the task once; GLib then calls the second
        // function, which deletes the heap copy.
        return G_SOURCE_REMOVE;
      },
      new Task(std::move(task)), [](gpointer data) { delete static_cast<Task*>(data); });
}

}  // namespace qv::host

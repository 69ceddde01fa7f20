// The desktop window with its web view: one per platform behind this
// interface (GTK and WebKitGTK here; a WebView2 window would sit beside it).
// It shows the user interface from the internal origin, carries the bridge
// into the page, refuses navigation away and saves downloads.
#pragma once

#include <functional>
#include <string_view>

namespace qv::host {

inline constexpr const char* kWindowLabel = "main";
inline constexpr const char* kWindowTitle = "قورفانا";
inline constexpr int kWindowWidth = 1280, kWindowHeight = 800;
inline constexpr int kWindowMinWidth = 380, kWindowMinHeight = 600;

class DesktopWindow {
 public:
  virtual ~DesktopWindow() = default;
  // Opens the window on index.html; the event loop shows it.
  virtual void open() = 0;
  // Asks the window to fill the screen or to leave full screen.
  virtual void set_full_screen(bool on) = 0;
};

// How a command reaches the window by its label: false when no window has it.
using FullScreenSwitch = std::function<bool(std::string_view label, bool on)>;

}  // namespace qv::host

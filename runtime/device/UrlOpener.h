#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rt {

// Opens an address outside the application (the system's browser). instance() is a
// RecordingUrlOpener until the program installs the desktop one (Services.h).
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False, with a debug line, when the address could not be handed over.
  virtual bool open(const std::string& url) = 0;

  static UrlOpener& instance();
  static void setInstance(std::shared_ptr<UrlOpener> opener);
};

// Hands web addresses to the desktop through SDL (which starts the opener program directly,
// never through a shell). Only http and https addresses are opened: the book links only to web
// pages, and another scheme could start a local program. On Linux SDL starts xdg-open (package
// xdg-utils); without it on the PATH nothing is opened and an "ERROR: " line says so.
class DesktopUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

// Remembers what it was asked to open.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override;
  const std::vector<std::string>& opened() const { return _opened; }
  void clear() { _opened.clear(); }

 private:
  std::vector<std::string> _opened;
};

}  // namespace rt

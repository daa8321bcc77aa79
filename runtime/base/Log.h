#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// The one way the book writes its debug lines. They go to standard error unless a
// sink is installed (the headless driver and the tests read them back).
void debugLog(std::string_view line);

using LogSink = std::function<void(std::string_view)>;

// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Collects debug lines for as long as it lives, then restores the previous sink.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::string& text() const { return _text; }
  bool contains(std::string_view needle) const { return _text.find(needle) != std::string::npos; }
  void clear() { _text.clear(); }

 private:
  std::string _text;
  LogSink _previous;
};

}  // namespace rt

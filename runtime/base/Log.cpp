/*
 * Routes debug lines to one process-wide sink, or to standard error while that sink is empty.
 */
#include "runtime/base/Log.h"

#include <cstdio>
#include <utility>

namespace rt {

namespace {
LogSink& currentSink() {
  static LogSink sink;
  return sink;
}
}  // namespace

void debugLog(std::string_view line) {
  if (auto& sink = currentSink()) {
    sink(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

LogSink setLogSink(LogSink sink) { return std::exchange(currentSink(), std::move(sink)); }

ScopedLogCapture::ScopedLogCapture() {
  // The sink holds this object's address, so nested captures must end in reverse order of their
  // creation.
  _previous = setLogSink([this](std::string_view line) {
    _text.append(line);
    _text.push_back('\n');
  });
}

ScopedLogCapture::~ScopedLogCapture() { setLogSink(std::move(_previous)); }

}  // namespace rt

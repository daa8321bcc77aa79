#pragma once

#include <functional>
#include <string>
#include <vector>

// The program's trace on standard error, one line each, each starting with the frame number:
// "FRAME event TYPE" for every event put on the hub, "FRAME state CODE" for every application
// state change, "FRAME page INDEX" for every page built. With the frame numbers, two headless
// runs of the same options compare line by line, and a run's course reads without a debugger.
class HubTrace {
 public:
  // The frame number each line starts with.
  explicit HubTrace(std::function<long()> frame);
  ~HubTrace();
  HubTrace(const HubTrace&) = delete;
  HubTrace& operator=(const HubTrace&) = delete;

  // Every event type the book puts on its hub.
  static const std::vector<std::string>& hubEventTypes();

 private:
  void write(const std::string& what);

  std::function<long()> _frame;
};

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/BookProgram.h"
#include "app/ProgramOptions.h"
#include "runtime/base/Log.h"

namespace {

// An exception that leaves a thread of its own (a loader's, the sound's) still ends the
// program with an error line rather than a bare abort. The out-of-memory line is a literal, so
// that it needs no memory of its own.
[[noreturn]] void onTerminate() {
  rt::setLogSink(nullptr);
  const std::exception_ptr current = std::current_exception();
  try {
    if (current) std::rethrow_exception(current);
    rt::debugLog("ERROR: the program stopped on an internal fault");
  } catch (const std::bad_alloc&) {
    rt::debugLog("ERROR: out of memory");
  } catch (const std::exception& e) {
    rt::debugLog(std::string("ERROR: the program stopped on an internal fault: ") + e.what());
  } catch (...) {
    rt::debugLog("ERROR: the program stopped on an internal fault");
  }
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(onTerminate);
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ProgramOptions::parse(args, &error);
    if (!options) {
      std::fprintf(stderr, "zorp-and-nibbet: %s\n%s", error.c_str(),
                   ProgramOptions::usage("zorp-and-nibbet").c_str());
      return 2;
    }
    return BookProgram::run(*options, argc > 0 ? argv[0] : "zorp-and-nibbet");
  } catch (const std::bad_alloc&) {
    rt::setLogSink(nullptr);
    rt::debugLog("ERROR: out of memory");
    return 1;
  }
}

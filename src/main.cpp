/*
 * Parses the command line and runs the book, whose result becomes the exit code. Arguments that
 * fail to parse print the error and the usage to stderr and return 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/BookProgram.h"
#include "app/ProgramOptions.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ProgramOptions::parse(args, &error);
  if (!options) {
    std::fprintf(stderr, "zorp-and-nibbet: %s\n%s", error.c_str(),
                 ProgramOptions::usage("zorp-and-nibbet").c_str());
    return 2;
  }
  return BookProgram::run(*options, argc > 0 ? argv[0] : "zorp-and-nibbet");
}

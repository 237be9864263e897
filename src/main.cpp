/*
 * Hands every argument, argv[0] included, to the program and returns its result.
 */
#include "app/program.h"

int main(int argc, char** argv) {
  return RunTolvenyx({argv, argv + argc});
}

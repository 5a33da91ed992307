/*
 * Hands the command line to runFennrow and returns its exit status.
 */
#include "app/launch.h"

int main(int argc, char** argv) { return runFennrow(argc, argv); }

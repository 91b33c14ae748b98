/*
 * Passes the arguments to the launcher, whose result becomes the exit status.
 */
#include "launcher/program.h"

int main(int argc, char** argv) { return launcher::ProgramMain(argc, argv); }

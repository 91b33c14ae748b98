// The program's entry: back end, forms, message loop, shut-down.
#pragma once

namespace launcher {

// Runs the program; returns its exit code.
int ProgramMain(int argc, char** argv);

}  // namespace launcher

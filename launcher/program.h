// The program's entry: back end, forms, message loop, shut-down.
#pragma once

namespace launcher {

// Creates the forms in the program's order: the launcher Form1 (whose
// FormCreate prepares everything and shows it), the manual viewer Form3, the
// check list Form2, the trouble-shooting dialog frm_menu, the difficulty
// dialog Frm_himitsu and the trace dialog frm_tr.
void CreateForms();
// The launcher's FormDestroy (the files written at shut-down), then every
// form is freed.
void DestroyForms();
// Frees the forms without the shut-down writes, which are dropped then.
void FreeForms();

// The sound unit, the forms, the message loop and the end: the shut-down
// writes run on a normal close and on a halt after start-up has read the
// files. Returns the exit code. The back end and the data directory are
// set up by the caller.
int RunProgram();

// Runs the program; returns its exit code.
int ProgramMain(int argc, char** argv);

}  // namespace launcher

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
// Frees the forms without the shut-down writes (the program was halted).
void FreeForms();

// Runs the program; returns its exit code.
int ProgramMain(int argc, char** argv);

}  // namespace launcher

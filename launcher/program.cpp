#include "launcher/program.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "launcher/himitsu.h"
#include "launcher/main_form.h"
#include "launcher/menu.h"
#include "launcher/sound_hookup.h"
#include "launcher/startup.h"
#include "launcher/tr.h"
#include "launcher/unit2.h"
#include "launcher/unit3.h"
#include "media/play_window.h"
#include "media/sound.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/platform.h"

namespace launcher {

namespace {

std::unique_ptr<TForm1> g_form1;
std::unique_ptr<TForm3> g_form3;
std::unique_ptr<TForm2> g_form2;
std::unique_ptr<Tfrm_menu> g_frm_menu;
std::unique_ptr<TFrm_himitsu> g_frm_himitsu;
std::unique_ptr<Tfrm_tr> g_frm_tr;

// The global names a form is known by are set before its creation handler
// runs, as the handlers refer to their own form through them.
template <typename Form>
Form* Make(std::unique_ptr<Form>& holder, Form*& global) {
  try {
    holder = std::make_unique<Form>();
  } catch (const platform::ProgramHalt&) {
    throw;
  } catch (const std::exception& e) {
    platform::MessageBox(e.what(), vcl::Application.Title, platform::MB_OK | platform::MB_ICONERROR);
    platform::Halt(1);
  }
  global = holder.get();
  return global;
}

}  // namespace

void CreateForms() {
  vcl::Application.Title = "Quillmere";
  Make(g_form1, Form1);
  media::PlayFieldWindow = Form1;
  vcl::Application.MainForm = Form1;
  Form1->FormCreate();
  Make(g_form3, Form3);
  Make(g_form2, Form2);
  Make(g_frm_menu, frm_menu);
  Make(g_frm_himitsu, Frm_himitsu);
  Make(g_frm_tr, frm_tr);
}

void FreeForms() {
  // The saves read the launcher's controls: without the forms there is
  // nothing left for them to save.
  platform::SetShutdownSaves(nullptr);
  frm_tr = nullptr;
  g_frm_tr.reset();
  Frm_himitsu = nullptr;
  g_frm_himitsu.reset();
  frm_menu = nullptr;
  g_frm_menu.reset();
  Form2 = nullptr;
  g_form2.reset();
  Form3 = nullptr;
  g_form3.reset();
  media::PlayFieldWindow = nullptr;
  Form1 = nullptr;
  g_form1.reset();
}

void DestroyForms() {
  if (Form1 != nullptr) Form1->FormDestroy();
  FreeForms();
}

int RunProgram() {
  int code = 0;
  try {
    // The sound unit comes up before the program's own start-up.
    media::SoundUnitInitialization();
    CreateForms();
    vcl::Application.Run();
    DestroyForms();
  } catch (const platform::ProgramHalt& h) {
    // Once start-up has read the files, a halt still writes the scores and
    // settings of the run; before that there is nothing registered to run.
    code = h.code;
    try {
      platform::RunShutdownSaves();
    } catch (const platform::ProgramHalt&) {
      // The first halt's code stands.
    }
    FreeForms();
    FreeEffectVoices();
    FreeMediaPlayers();
  }
  media::SoundUnitFinalization();
  return code;
}

int ProgramMain(int argc, char** argv) {
  bool headless = platform::Setting("QM_HEADLESS", "0") == "1";
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  // Until start-up has read the files, nothing may be reading a termination
  // signal yet, and there is nothing to save.
  platform::EndAtOnceUntilSavesRegistered();
  std::string no_display;
  if (!platform::Init(headless ? platform::BackendKind::Headless : platform::BackendKind::Real, &no_display)) {
    std::fprintf(stderr, "%s\n", no_display.c_str());
    return 1;
  }
  platform::ChangeToProgramDirectory(argc > 0 ? argv[0] : nullptr);
  DataDirectory = platform::CurrentDirectory();
  const int code = RunProgram();
  platform::Shutdown();
  return code;
}

}  // namespace launcher

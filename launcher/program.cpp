#include "launcher/program.h"

#include <cstring>
#include <memory>

#include "launcher/main_form.h"
#include "media/play_window.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/platform.h"

namespace launcher {

int ProgramMain(int argc, char** argv) {
  bool headless = platform::Setting("QM_HEADLESS", "0") == "1";
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  platform::Init(headless ? platform::BackendKind::Headless : platform::BackendKind::Real);
  platform::ChangeToProgramDirectory(argc > 0 ? argv[0] : nullptr);
  int code = 0;
  try {
    vcl::Application.Title = "Quillmere";
    auto form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    media::PlayFieldWindow = Form1;
    vcl::Application.MainForm = Form1;
    if (Form1->OnCreate) Form1->OnCreate();
    Form1->Show();
    vcl::Application.Run();
    if (Form1->OnDestroy) Form1->OnDestroy();
    media::PlayFieldWindow = nullptr;
    Form1 = nullptr;
  } catch (const platform::ProgramHalt& h) {
    code = h.code;
  }
  platform::Shutdown();
  return code;
}

}  // namespace launcher

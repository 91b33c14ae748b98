// The order of one message pump around a modal dialog: the dialog's answer
// ends its loop before any timer runs, and the input that came after the
// answer is handled afterwards, outside the dialog, not lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace hl = platform::headless;

struct Forms {
  vcl::TForm main{"Main"};
  vcl::TForm dialog{"Dialog"};
  vcl::TButton ok{&dialog, "Ok"};
  vcl::TTimer timer{"Timer"};
  std::vector<std::string> log;

  Forms() {
    main.KeyPreview = true;
    main.OnKeyDown = [this](uint16_t& key, vcl::TShiftState) { log.push_back("main key " + std::to_string(key)); };
    dialog.KeyPreview = true;
    dialog.OnKeyDown = [this](uint16_t& key, vcl::TShiftState) {
      if (key != vcl::VK_RETURN) log.push_back("dialog key " + std::to_string(key));
    };
    ok.ModalResult = vcl::mrOk;
    ok.OnClick = [this] { log.push_back("ok"); };
    timer.Interval = 1000;
    timer.OnTimer = [this] { log.push_back(dialog.IsModal() ? "timer in dialog" : "timer"); };
    vcl::Application.MainForm = &main;
    main.Show();
  }
  ~Forms() { vcl::Application.MainForm = nullptr; }
};

TEST(FormsPump, AnAnswerEndsTheDialogBeforeTimersAndLeavesLaterInputForTheOuterLoop) {
  for (const bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "click" : "Enter");
    platform::Init(platform::BackendKind::Headless);
    hl::Reset();
    Forms f;
    vcl::Application.ProcessMessages();  // the timer counts from here
    bool scripted = false;
    hl::SetPumpHook([&](int) {
      if (scripted) return;
      scripted = true;
      hl::AdvanceClock(1000);
      f.ok.SetFocus();
      if (mouse) {
        hl::PushClick(&f.ok);
      } else {
        hl::PushKeyDown(vcl::VK_RETURN);
      }
      hl::PushKeyDown('A');
    });
    EXPECT_EQ(f.dialog.ShowModal(), vcl::mrOk);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(f.log, std::vector<std::string>{"ok"});
    vcl::Application.ProcessMessages();
    EXPECT_EQ(f.log, (std::vector<std::string>{"ok", "main key 65", "timer"}));
  }
}

}  // namespace

// A termination signal while a message box is up answers it as Cancel or No
// would, and the next pump closes the main window once.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/forms.h"
#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/platform.h"

namespace {

namespace hl = platform::headless;

TEST(MessageBoxSignal, ASignalDismissesTheOpenBoxAndEveryLaterOne) {
  struct Case {
    unsigned flags;
    int chosen, dismissed;
  };
  // A box with OK alone has no refusing answer, so its last row expects IDOK either way.
  const Case cases[] = {
      {platform::MB_OKCANCEL, platform::IDOK, platform::IDCANCEL},
      {platform::MB_YESNO, platform::IDYES, platform::IDNO},
      {platform::MB_OK, platform::IDOK, platform::IDOK},
  };
  for (const int sig : {SIGTERM, SIGINT}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "signal " << sig << " flags " << c.flags);
      platform::Init(platform::BackendKind::Headless);
      hl::Reset();
      // The player would have chosen the other button.
      hl::QueueMessageBoxAnswer(c.chosen);
      // One answer for each of the two boxes below, so the chosen button is on offer both times
      // and the signal has to override it.
      hl::QueueMessageBoxAnswer(c.chosen);
      // raise returns only after the handler has run, so the signal arrives while the box is still
      // open.
      hl::SetMessageBoxHook([sig](const hl::ShownMessage&) { std::raise(sig); });
      EXPECT_EQ(platform::MessageBox("?", "t", c.flags), c.dismissed);
      hl::SetMessageBoxHook(nullptr);
      // No signal is raised for this box; the earlier one still dismisses it.
      EXPECT_EQ(platform::MessageBox("?", "t", c.flags), c.dismissed);
    }
  }
}

TEST(MessageBoxSignal, ThePumpThenClosesTheMainWindowOnce) {
  platform::Init(platform::BackendKind::Headless);
  hl::Reset();
  vcl::TForm main("Main");
  int closes = 0;
  main.OnClose = [&] { ++closes; };
  vcl::Application.MainForm = &main;
  vcl::Application.Terminated = false;
  main.Show();
  vcl::Application.ProcessMessages();
  // A signal left over from the test above would show here as an early close.
  EXPECT_EQ(closes, 0);
  std::raise(SIGTERM);
  vcl::Application.ProcessMessages();
  // The second pump would count another close if the signal were acted on twice.
  vcl::Application.ProcessMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(vcl::Application.Terminated);
  // Application outlives this test and main does not, so the flag and the pointer are both put
  // back.
  vcl::Application.Terminated = false;
  vcl::Application.MainForm = nullptr;
}

}  // namespace

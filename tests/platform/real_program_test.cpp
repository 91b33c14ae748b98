// The real program under a private X server of its own: when the server
// dies, the program writes its files and ends within a few seconds instead
// of hanging on the dead connection; a SIGTERM while a message box is up
// closes the box and the program the normal way. Skipped where Xvfb or
// xwininfo is missing.
#include <signal.h>

#include <fstream>
#include <vector>

#include "launcher/settings_files.h"
#include "platform/sdl_display_loss.h"
#include "real_program_fixture.h"

namespace {

using namespace realprog;

TEST_F(RealProgram, SavesAndEndsWhenItsXServerDies) {
  MakeProgramFolder(folder_, {});
  // Music off in the settings, so no warning box about sound comes up.
  std::vector<char> settings(100, 0);
  settings[launcher::kSetMusicOff] = 1;
  std::ofstream(folder_ + "/settei.dat", std::ios::binary).write(settings.data(), settings.size());
  if (!Launch()) GTEST_SKIP() << "no X server could be started";
  ASSERT_TRUE(WaitForWindow("Quillmere")) << "the launcher window did not appear";
  AgeFiles();
  server_.Stop();
  ExpectEndsWith(platform::detail::kDisplayLostExitCode);
  ExpectFilesWritten();
}

TEST_F(RealProgram, SigtermInAMessageBoxClosesItAndEndsTheNormalWay) {
  // Without the probe piece the music counts as broken: start-up warns in
  // a box captioned with the program's title.
  MakeProgramFolder(folder_, {"init.mid"});
  if (!Launch()) GTEST_SKIP() << "no X server could be started";
  ASSERT_TRUE(WaitForWindow("\"Quillmere\":")) << "the warning box did not appear";
  AgeFiles();
  kill(program_->pid(), SIGTERM);
  ExpectEndsWith(0);
  ExpectFilesWritten();
}

}  // namespace

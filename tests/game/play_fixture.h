// The launcher window on the headless back end, in a temporary folder that
// holds a copy of the game's data files, ready to press the start button.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "launcher/main_form.h"
#include "media/play_window.h"
#include "media/surfaces.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "test_util.h"

namespace testutil {

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Init(platform::BackendKind::Headless);
    platform::headless::Reset();
    for (const auto& e : std::filesystem::directory_iterator(DataDir())) {
      const auto ext = e.path().extension().string();
      if (ext == ".ord" || ext == ".ORD" || ext == ".pal" || ext == ".map" || ext == ".dat" || ext == ".wav" ||
          ext == ".mid")
        dir_.CopyFromData(e.path().filename().string());
    }
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    media::PlayFieldWindow = Form1;
    vcl::Application.MainForm = Form1;
    Form1->Show();
  }
  void TearDown() override {
    platform::headless::SetPumpHook(nullptr);
    media::PlayFieldWindow = nullptr;
    vcl::Application.MainForm = nullptr;
    Form1 = nullptr;
    form_.reset();
  }

  TempDir dir_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace testutil

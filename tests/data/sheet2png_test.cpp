// The sheet viewer as a person runs it: bare names found in the data folder,
// the crop's right and bottom included, and every bad argument named.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "media/ord_codec.h"
#include "test_util.h"

namespace {

// The code stays -1 when the pipe could not be made or the tool died by a signal, so it matches
// none of the exit codes the tests expect (0, 1, 2).
struct ToolRun {
  int code = -1;
  std::string said;  // stdout and stderr
};

// Runs the built tool in a child process and waits for it to end. The child inherits the test's
// current folder, so a relative name means the same file to the tool as to WriteFixture and
// ReadPng.
ToolRun Sheet2Png(const std::vector<std::string>& args) {
  const std::string tool = testutil::DataDir() + "/sheet2png";
  std::vector<char*> argv = {const_cast<char*>(tool.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // execv finds the end of the argument list by this null pointer.
  argv.push_back(nullptr);
  ToolRun r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(tool.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process, which must not run or be flushed twice.
    _exit(127);
  }
  // While the parent holds a write end open, read never reports the end of the output and the loop
  // below would hang.
  close(fds[1]);
  char buf[4096];
  // Drained before waitpid: a tool that filled the pipe would block on its write while the parent
  // waited for it to end.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.said.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct Png {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  // {r, g, b} of pixel (x, y).
  std::vector<int> At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// A file that cannot be opened leaves the size at 0 x 0, so the tests' size checks fail before any
// pixel is looked up.
Png ReadPng(const std::string& path) {
  Png png;
  int channels = 0;
  // The last argument asks for three bytes per pixel whatever the file holds; Png::At relies on
  // that layout.
  unsigned char* data = stbi_load(path.c_str(), &png.w, &png.h, &channels, 3);
  if (data == nullptr) return png;
  png.rgb.assign(data, data + static_cast<size_t>(png.w) * png.h * 3);
  stbi_image_free(data);
  return png;
}

// A sheet whose every pixel has its own colour near its neighbours'
// differing, and a palette whose red, green and blue all differ per entry.
int ColourAt(int x, int y) { return (x * 3 + y * 5) % 251 + 1; }
// Red alone tells the entries apart. Pixel (7, 9) has colour (21 + 45) % 251 + 1 = 67, which is
// {67, 188, 213}. A step of one pixel moves the index by 3 across or 5 down, so a crop that is off
// by one shows.
std::vector<int> PaletteRgb(int i) { return {i, 255 - i, (i * 7) & 255}; }

void WriteFixture(const std::string& sheet, const std::string& palette) {
  std::vector<uint8_t> picture(media::kSheetPixels);
  for (int y = 0; y < media::kSheetHeight; ++y)
    for (int x = 0; x < media::kSheetWidth; ++x)
      picture[static_cast<size_t>(y) * media::kSheetWidth + x] = static_cast<uint8_t>(ColourAt(x, y));
  const std::vector<uint8_t> stream = media::EncodeOrd(picture.data());
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tool is started.
  std::ofstream(sheet, std::ios::binary).write(reinterpret_cast<const char*>(stream.data()),
                                               static_cast<std::streamsize>(stream.size()));
  // Entries are stored red, blue, green.
  std::string pal;
  for (int i = 0; i < 256; ++i) {
    const std::vector<int> c = PaletteRgb(i);
    // Entry 67, {67, 188, 213}, is written as the bytes 67, 213, 188.
    pal += {static_cast<char>(c[0]), static_cast<char>(c[2]), static_cast<char>(c[1])};
  }
  std::ofstream(palette, std::ios::binary) << pal;
}

class Sheet2PngTool : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so an unbuilt tool gives this one
  // message.
  void SetUp() override {
    ASSERT_EQ(access((testutil::DataDir() + "/sheet2png").c_str(), X_OK), 0) << "build the sheet2png target";
  }
  testutil::TempDir dir_;
};

TEST_F(Sheet2PngTool, BareNamesMissingHereComeFromTheToolsFolder) {
  // From an empty folder, as from the repository root: the data folder's
  // sheet and its palette beside it, or named.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"ball.ord", "out.png"}, {"ball.ord", "out.png", "pal256a.pal"}}) {
    const ToolRun r = Sheet2Png(args);
    EXPECT_EQ(r.code, 0) << args.size() << ": " << r.said;
    const Png png = ReadPng("out.png");
    EXPECT_EQ(png.w, 640);
    EXPECT_EQ(png.h, 480);
    // Removed so that the second run cannot pass on the first run's picture.
    unlink("out.png");
  }
  // A sheet of that name in the current folder is the one shown.
  WriteFixture("ball.ord", "pal256a.pal");
  // No palette is named, so the colour check below also shows that the palette came from the
  // current folder.
  ASSERT_EQ(Sheet2Png({"ball.ord", "out.png", "--crop", "7,9,7,9"}).code, 0);
  const Png png = ReadPng("out.png");
  ASSERT_EQ(png.w, 1);
  EXPECT_EQ(png.At(0, 0), PaletteRgb(ColourAt(7, 9)));

  const ToolRun missing = Sheet2Png({"nosuch.ord", "out2.png"});
  // Unreadable input exits with 1; bad arguments, tested further down, exit with 2.
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.said.find("cannot read nosuch.ord (looked in the current folder and in "), std::string::npos)
      << missing.said;
}

TEST_F(Sheet2PngTool, TheCropIncludesItsRightAndBottomAndScales) {
  WriteFixture("fix.ord", "fix.pal");
  struct Case {
    std::vector<std::string> args;
    // Width and height count sheet pixels before scaling: 3,2,5,3 is 5 - 3 + 1 = 3 wide and 3 - 2
    // + 1 = 2 high, and scale 2 makes that a 6 x 4 PNG.
    int left, top, width, height, scale;
  } cases[] = {
      {{}, 0, 0, 640, 480, 1},
      {{"--crop", "3,2,5,3"}, 3, 2, 3, 2, 1},
      {{"--crop", "3,2,5,3", "--scale", "2"}, 3, 2, 3, 2, 2},
      {{"--scale", "3", "--crop", "639,479,639,479"}, 639, 479, 1, 1, 3},
      {{"--crop", "0,0,639,0"}, 0, 0, 640, 1, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"fix.ord", "out.png", "fix.pal"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun r = Sheet2Png(args);
    ASSERT_EQ(r.code, 0) << r.said;
    const Png png = ReadPng("out.png");
    ASSERT_EQ(png.w, c.width * c.scale) << c.left << "," << c.top;
    ASSERT_EQ(png.h, c.height * c.scale) << c.left << "," << c.top;
    // Integer division maps each scale x scale block back to one sheet pixel: at scale 2 with left
    // 3, PNG columns 4 and 5 both show sheet column 5.
    for (int y = 0; y < png.h; ++y)
      for (int x = 0; x < png.w; ++x)
        ASSERT_EQ(png.At(x, y), PaletteRgb(ColourAt(c.left + x / c.scale, c.top + y / c.scale)))
            << "pixel " << x << "," << y << " of the crop at " << c.left << "," << c.top;
    unlink("out.png");
  }
}

TEST_F(Sheet2PngTool, EveryBadArgumentIsNamedAndWritesNothing) {
  WriteFixture("fix.ord", "fix.pal");
  struct Case {
    std::vector<std::string> args;
    // The start of the expected message, after the "sheet2png: " prefix that the loop adds.
    const char* said;
  } cases[] = {
      {{"--crop", "1,2,3"}, "--crop wants four whole numbers L,T,R,B, not \"1,2,3\""},
      {{"--crop", "1,2,3,4x"}, "--crop wants four whole numbers L,T,R,B, not \"1,2,3,4x\""},
      {{"--crop", "1,2,,4"}, "--crop wants four whole numbers"},
      {{"--crop"}, "--crop needs a value"},
      {{"--crop", "0,0,640,479"}, "--crop 0,0,640,479 is not inside 0,0,639,479"},
      {{"--crop", "0,0,639,480"}, "--crop 0,0,639,480 is not inside 0,0,639,479"},
      {{"--crop", "-1,0,5,5"}, "--crop -1,0,5,5 is not inside 0,0,639,479"},
      {{"--crop", "5,0,4,0"}, "--crop 5,0,4,0 is not inside"},
      {{"--scale", "0"}, "--scale 0 is not 1 to 16"},
      {{"--scale", "17"}, "--scale 17 is not 1 to 16"},
      {{"--scale", "2x"}, "--scale wants a whole number, not \"2x\""},
      {{"--scale"}, "--scale needs a value"},
      {{"--palette=fix.pal"}, "unknown option --palette=fix.pal"},
      {{"-s", "2"}, "unknown option -s"},
      {{"fix.pal", "other.pal"}, "one palette at most"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"fix.ord", "out.png"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun r = Sheet2Png(args);
    EXPECT_EQ(r.code, 2) << c.said;
    EXPECT_NE(r.said.find(std::string("sheet2png: ") + c.said), std::string::npos) << r.said;
    EXPECT_NE(r.said.find("usage: sheet2png"), std::string::npos) << c.said;
    // Nothing removes out.png between cases, so a file written by one case would fail the later
    // ones too.
    EXPECT_NE(access("out.png", F_OK), 0) << c.said;
  }
  // Run apart from the table because the loop above supplies both file names itself.
  const ToolRun one = Sheet2Png({"fix.ord"});
  EXPECT_EQ(one.code, 2);
  EXPECT_NE(one.said.find("sheet2png: a sheet and an output file are needed"), std::string::npos) << one.said;
}

}  // namespace

// The three help pages of the title ("help1j.ord" to "help3j.ord"): the
// controls, the capsules, and the display with the scoring. The title
// draws its "ON-LINE HELP" row over the bottom middle, which stays clear.
#include <cmath>
#include <string>
#include <vector>

#include "tools/mkdata/layout_ball.h"
#include "tools/mkdata/layout_keiki.h"
#include "tools/mkdata/layout_my_main.h"
#include "tools/mkdata/scene.h"
#include "tools/mkdata/sheet_keiki_parts.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {

namespace {

// Composes three 640 by 480 pages by copying sprites out of freshly drawn sheets and setting text
// around them. A public builder draws the sheets its page needs into local canvases and hands them
// to a page function. That function starts from PageBase, blits parts by layout rectangle, adds
// text through Lines or TextOutlined and saves the canvas. The builders share no drawn state, so
// they can run alone and in whatever order.
constexpr double kBody = 15;
constexpr double kHead = 28;

// A linear search that returns a reference into the layout table. A name without an exact match
// throws, so a renamed layout entry stops the build instead of leaving a hole in a page.
const LayoutRect& KeikiRect(const char* name) {
  for (const auto& r : kKeikiLayout)
    if (std::string(r.name) == name) return r;
  throw std::runtime_error(std::string("no keiki rectangle ") + name);
}

// The page: deep space behind a glass board with a lit frame and a title.
Canvas PageBase(const std::string& title, const std::string& subtitle, int page, int seed) {
  // The translucent work is done in RGB first, because a Canvas stores one-byte colour indices and
  // cannot blend. Frames and text follow the conversion, so they keep exact ramp shades.
  RgbImage img(640, 480);
  img.Space({2, 3, 14}, {8, 6, 26}, {30, 40, 110}, 0.8, seed);
  img.Stars(500, seed + 1, 0.8);
  img.Shade(14, 14, 625, 418, {4, 10, 32}, 0.78);
  for (int x = 14; x <= 625; ++x) img.Blend(x, 62, {90, 170, 255}, 0.8);
  Canvas c;
  img.ToCanvas(c);
  c.FrameRect(14, 14, 625, 418, kBlue.At(10));
  c.FrameRect(15, 15, 624, 417, kBlue.At(5));
  c.TextOutlined(30, 22, title, kHead, kYellow.At(14), kInkBrown);
  // The title starts at x 30, so 36 plus its measured width leaves a gap of 6 pixels before the
  // subtitle, whatever the title's length.
  c.TextOutlined(36 + Canvas::TextWidth(title, kHead), 32, subtitle, 16, kIce.At(7), kInkNavy);
  const std::string n = std::to_string(page) + " / 3";
  c.TextOutlined(600 - Canvas::TextWidth(n, 16), 32, n, 16, kIce.At(6), kInkNavy);
  return c;
}

// Lines of text from (x, y), each a step of dy; a line starting with '*'
// is a key name in gold.
void Lines(Canvas& c, int x, int y, const std::vector<std::string>& lines, int dy = 21) {
  for (const auto& l : lines) {
    // The empty test must come before l[0] is read. The star is stripped by substr(1) and turns
    // the whole line gold, including words after the key name.
    if (!l.empty() && l[0] == '*') c.TextOutlined(x, y, l.substr(1), kBody + 1, kYellow.At(13), kInkBrown);
    else c.TextOutlined(x, y, l, kBody, kWhite, kInkNavy);
    // The step is taken for an empty string too, so "" works as a blank line.
    y += dy;
  }
}

void Sprite(Canvas& dst, const Canvas& src, const LayoutRect& r, int x, int y) {
  dst.Blit(src, r, x, y);
}

void BuildHelp1(const Context& ctx, const Canvas& keiki, const Canvas& ball, const Canvas& ship) {
  Canvas c = PageBase("操作方法", "CONTROLS", 1, 71);
  // The ship with a ball coming down on it.
  Sprite(c, ship, kMyMainLayout[8], 36, 150);
  // Rectangle edges are inclusive, so 0 to 49 takes 50 by 50 pixels from the top left of the ball
  // sheet.
  Sprite(c, ball, {"ball", 0, 0, 49, 49}, 76, 86);
  c.TextOutlined(26, 238, "自機＝パドル", kBody, kIce.At(8), kInkNavy);
  // Nine lines at a step of 22 put the last one at 76 + 8 * 22 = 252, above the paragraph that
  // starts at 300.
  Lines(c, 190, 76,
        {"*移動", "　矢印キー／テンキー 8・4・6・2（ジョイスティック可）",
         "*Ａボタン　スペース／Ｃ（Enter はタイトル画面の決定だけ）",
         "　ボールが自機に当たる瞬間に押すとパワーショット。",
         "　押し続けると飛んでいるボールを呼び戻します（各面10回）。",
         "*Ｂボタン　Ｚ",
         "　集めた武器を発射。パワーボール中はビーム攻撃。",
         "*Ｊ　　ジョイスティックを再検出",
         "*ESC　ゲームを中断してランチャーに戻る"},
        22);
  Lines(c, 30, 300,
        {"自機でボールを打ち返し、ブロックや敵を壊しながら進みます。",
         "ボールを落とすとストックが減り、なくなるとゲームオーバー。",
         "壁に押されて画面の下に挟まれるとダメージを受けます。",
         "各面の最後にはボスが待ち受けています。宇宙のゴミを一掃せよ！"},
        24);
  Sprite(c, keiki, KeikiRect("kinds 13, 14, 16 block"), 540, 330);
  SaveSheet(ctx, "help1j.ord", c);
}

void BuildHelp2(const Context& ctx, const Canvas& keiki) {
  Canvas c = PageBase("カプセル", "CAPSULES", 2, 72);
  struct Entry {
    const char* sprite;
    const char* name;
    const char* text;
  };
  // The rows land at y 74, 130 and 186. A fourth entry would start at 242 and run into the weapon
  // note at 246.
  const Entry left[] = {
      {"kind 81 ring capsule 1", "リング", "ボールから衝撃波の輪が広がる"},
      {"kind 82 burst capsule 1", "バースト", "四方に走る光弾が壁で曲がる"},
      {"kind 84 aura capsule 1", "オーラ", "光の粒がボールの周りを回る"},
  };
  int y = 74;
  for (const auto& e : left) {
    const LayoutRect& r = KeikiRect(e.sprite);
    Sprite(c, keiki, r, 26, y);
    c.TextOutlined(108, y + 4, e.name, kBody + 1, kYellow.At(13), kInkBrown);
    c.TextOutlined(108, y + 26, e.text, kBody - 1, kWhite, kInkNavy);
    y += 56;
  }
  Lines(c, 26, 246, {"武器は左パネルに貯まり、ゲージが", "溜まったらＢボタンで発射します。"}, 20);
  const Entry right[] = {
      {"kind 83 ball capsule", "１ＵＰ", "ボールが１個増える（最大５個）"},
      {"kind 85 pod capsule", "ヘルパーポッド", "自機の両脇でシールドを張る"},
      {"kind 86 power-ball capsule", "パワーボール", "しばらくの間、Ｂボタンで３回ビーム"},
  };
  y = 70;
  for (const auto& e : right) {
    const LayoutRect& r = KeikiRect(e.sprite);
    // These capsules differ in shape, so each is centred in a column 70 pixels wide from x 338; a
    // sprite 50 wide would start at 338 + 10 = 348.
    Sprite(c, keiki, r, 338 + (70 - r.Width()) / 2, y);
    c.TextOutlined(416, y + 6, e.name, kBody + 1, kYellow.At(13), kInkBrown);
    c.TextOutlined(416, y + 28, e.text, kBody - 1, kWhite, kInkNavy);
    y += 66;
  }
  // The bonus letters.
  int x = 330;
  for (const char* l : {"kind 91 letter A", "kind 92 letter B", "kind 93 letter C"}) {
    Sprite(c, keiki, KeikiRect(l), x, 300);
    x += 62;
  }
  Lines(c, 30, 300, {"*Ａ→Ｂ→Ｃ", "順番に取るとボーナス得点と", "ボールのストックが１個。"}, 22);
  SaveSheet(ctx, "help2j.ord", c);
}

void BuildHelp3(const Context& ctx, const Canvas& keiki, const Canvas& ball) {
  Canvas c = PageBase("画面と得点", "DISPLAY & SCORE", 3, 73);
  // The shield gauge as it stands on the right of the play field.
  const LayoutRect& bar = KeikiRect("damage gauge bar");
  const LayoutRect& scale = KeikiRect("damage gauge scale");
  const LayoutRect& base = KeikiRect("damage gauge frame");
  const int gx = 40, gy = 76;
  // The bar and its scale both lose their top 60 rows, which shortens the gauge for the page while
  // keeping their lower ends in step.
  const LayoutRect part{"bar part", bar.left, bar.top + 60, bar.right, bar.bottom};
  Sprite(c, keiki, part, gx + 20, gy);
  Sprite(c, keiki, {"scale part", scale.left, scale.top + 60, scale.right, scale.bottom}, gx + 68, gy - 7);
  // The base hangs off the shortened bar's height, so changing the cut of 60 moves it along. The
  // bar's offset of 20 from gx matches the socket, which begins 20 pixels into the base.
  Sprite(c, keiki, base, gx, gy + part.Height() + 8);
  Lines(c, 170, 80,
        {"*シールドゲージ（画面右）", "敵や弾に当たると減り、時間がたつと回復します。",
         "尽きると自機は破壊されます。"},
        22);
  // Ball stock and weapons on the left panel.
  const LayoutRect& stock = kBallLayout[4];
  for (int k = 0; k < 3; ++k) Sprite(c, ball, stock, 170 + k * 28, 160);
  Sprite(c, keiki, KeikiRect("item icon rings"), 262, 160);
  Sprite(c, keiki, KeikiRect("ready icon rings"), 292, 156);
  Lines(c, 170, 192, {"*左パネル", "ボールのストック、呼び戻しの残り、集めた武器と", "そのゲージ。READY が出たら撃ちどきです。"},
        22);
  Lines(c, 40, 282,
        {"*得点", "ブロック 100　　敵 500～800　　大型の敵・ボス 8000 など",
         "面クリア：ブロック破壊率ボーナス（100％で 50000）",
         "　　　　　ロストボール・ボーナス（0個で 50000）"},
        22);
  Sprite(c, keiki, KeikiRect("stage-clear banner"), 320, 364);
  SaveSheet(ctx, "help3j.ord", c);
}

}  // namespace

void BuildSheet_help1j(const Context& ctx) {
  Canvas keiki, ball, ship;
  // Theme 0 gives the help pages the stage 1 colours.
  DrawKeikiSheet(keiki, kKeikiThemes[0]);
  DrawBallSheet(ball);
  DrawMyMainSheet(ship);
  BuildHelp1(ctx, keiki, ball, ship);
}

void BuildSheet_help2j(const Context& ctx) {
  Canvas keiki;
  DrawKeikiSheet(keiki, kKeikiThemes[0]);
  BuildHelp2(ctx, keiki);
}

void BuildSheet_help3j(const Context& ctx) {
  Canvas keiki, ball;
  DrawKeikiSheet(keiki, kKeikiThemes[0]);
  DrawBallSheet(ball);
  BuildHelp3(ctx, keiki, ball);
}

}  // namespace mkdata

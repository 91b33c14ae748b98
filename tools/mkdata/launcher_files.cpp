// The launcher's pictures and the manual.
//
// Files written (24-bit Windows bitmaps; a button glyph's bottom-left pixel
// is its transparent colour):
//   launcher_pic.bmp         Image8, 300 x 225, the title scene
//   launcher_logo.bmp        Image10, 243 x 38, the game's logo
//   launcher_mark.bmp        Image9, 17 x 33, a ball falling onto a paddle
//   glyph_manual.bmp         BitBtn1 "説明書", 16 x 16
//   glyph_start.bmp          BitBtn2, the start button, 16 x 16
//   glyph_ranking.bmp        BitBtn4 "ﾈｯﾄﾗﾝｷﾝｸﾞ", 16 x 16
//   glyph_scoreclear.bmp     BitBtn5 "ｽｺｱｸﾘｱ", 16 x 16
//   glyph_trouble.bmp        BitBtn6 "ﾄﾗﾌﾞﾙ時", 16 x 16
//   glyph_difficulty.bmp     BitBtn7 "難易度", 16 x 16
//   glyph_trace.bmp          BitBtn8 "ﾄﾚｰｽ", 16 x 16
//   vuz_help.htm             the manual for the browser (UTF-8 HTML)
//   readme.doc               the same manual as plain UTF-8 text for the
//                            launcher's own viewer
#include <cmath>
#include <string>

#include "tools/mkdata/layout_keiki.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/scene.h"
#include "tools/mkdata/sheet_keiki_parts.h"
#include "tools/mkdata/sheet_title_parts.h"

namespace mkdata {

namespace {

// Copies the UTF-8 bytes as they are, with no terminator or byte order mark.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A canvas rectangle as a full-colour picture over a background colour.
RgbImage FromCanvas(const Canvas& c, const LayoutRect& r, Colour background) {
  RgbImage img(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) {
      const uint8_t v = c.Get(r.left + x, r.top + y);
      // Index 0 is the canvas's transparent colour, so untouched pixels and those painted with 0
      // both turn into the background.
      img.Set(x, y, v == 0 ? background : PaletteColour(v));
    }
  return img;
}

// Button glyphs are drawn on a 16 x 16 canvas; magenta is transparent.
constexpr Colour kGlyphKey{255, 0, 255};

void WriteGlyph(const Context& ctx, const std::string& name, void (*draw)(Canvas&)) {
  // Each glyph gets its own canvas, and only its top-left 16 x 16 pixels are saved. A draw
  // function has to leave (0, 15) at 0, because that bottom-left pixel tells the launcher which
  // colour is transparent.
  Canvas c;
  draw(c);
  WriteOut(ctx, name, FromCanvas(c, {"glyph", 0, 0, 15, 15}, kGlyphKey).ToBmp());
}

void GlyphManual(Canvas& c) {  // an open book
  c.FillPolygon({{1, 3}, {7, 4}, {7, 14}, {1, 13}}, kIce.At(8));
  c.FillPolygon({{8, 4}, {14, 3}, {14, 13}, {8, 14}}, kIce.At(6));
  // The frames follow the fills so that the page edges stay visible on top of them.
  c.Polygon({{1, 3}, {7, 4}, {7, 14}, {1, 13}}, kBlue.At(4));
  c.Polygon({{8, 4}, {14, 3}, {14, 13}, {8, 14}}, kBlue.At(4));
  // Rows 6, 8 and 10 get a line on both pages; the comma keeps both calls in the loop body.
  for (int y = 6; y <= 11; y += 2) c.Line(3, y, 5, y + 0, kBlue.At(7)), c.Line(10, y, 12, y, kBlue.At(7));
}

void GlyphStart(Canvas& c) {  // the ship, nose up
  c.FillPolygon({{7, 1}, {9, 6}, {14, 11}, {14, 13}, {9, 11}, {7, 13}, {6, 11}, {1, 13}, {1, 11}, {6, 6}}, kSteel.At(12));
  c.FillPolygon({{7, 3}, {8, 6}, {7, 8}, {6, 6}}, kCyan.At(12));
  c.Line(1, 11, 6, 8, kRed.At(10));
  c.Line(14, 11, 9, 8, kRed.At(10));
  // The exhaust ends on row 15, the last one the saved picture contains.
  c.Set(7, 14, kFire.At(4)), c.Set(7, 15, kFire.At(2));
}

void GlyphRanking(Canvas& c) {  // a globe
  // A centre of 7.5 lies between pixels 7 and 8, the middle of a 16-pixel glyph, and radius 6.5
  // leaves a margin of about one pixel. The grid lines have to come after the sphere, which would
  // cover them.
  c.ShadedSphere(7.5, 7.5, 6.5, kBlue, 4, 14, 0);
  c.Ellipse(7.5, 7.5, 6.5, 2.5, kGreen.At(11));
  c.Line(7, 1, 7, 14, kGreen.At(11));
}

void GlyphScoreClear(Canvas& c) {  // a waste bin
  c.FillRect(3, 4, 12, 5, kSteel.At(10));
  c.FillRect(6, 2, 9, 3, kSteel.At(10));
  c.FillPolygon({{4, 6}, {11, 6}, {10, 14}, {5, 14}}, kSteel.At(7));
  for (int x = 6; x <= 9; x += 3) c.Line(x, 7, x, 13, kSteel.At(12));
}

void GlyphTrouble(Canvas& c) {  // a spanner
  c.ThickLine(3, 12, 10, 5, 3, kSteel.At(11));
  c.FillCircle(11, 4, 3, kSteel.At(11));
  // Painting with 0 erases, which opens the spanner's jaw. It has to follow the circle it cuts
  // into, and the gap then becomes the transparent key colour.
  c.FillRect(11, 2, 13, 4, 0);
  c.FillCircle(3, 12, 2, kSteel.At(8));
}

void GlyphDifficulty(Canvas& c) {  // a star
  std::vector<Point> star;
  for (int k = 0; k < 10; ++k) {
    // Ten corners 36 degrees apart, alternating between radius 7 and 3. Starting at minus a
    // quarter turn puts the first tip at the top, since y grows downwards: k 0 rounds to (8, 1)
    // and k 1 to the inner corner (9, 6).
    const double a = -3.14159265 / 2 + k * 3.14159265 / 5;
    const double r = k % 2 == 0 ? 7 : 3;
    star.push_back({static_cast<int>(std::lround(7.5 + r * std::cos(a))), static_cast<int>(std::lround(8 + r * std::sin(a)))});
  }
  c.FillPolygon(star, kYellow.At(12));
  c.Polygon(star, kOrange.At(6));
}

void GlyphTrace(Canvas& c) {  // a film reel
  c.FillCircle(7, 7, 6, kGrey.At(10));
  for (int k = 0; k < 4; ++k) {
    // Four holes a quarter turn apart, turned by 0.4 radians so that they sit off the axes; the
    // first one lands on (10, 8).
    const double a = k * 3.14159265 / 2 + 0.4;
    c.FillCircle(static_cast<int>(std::lround(7 + 3.5 * std::cos(a))), static_cast<int>(std::lround(7 + 3.5 * std::sin(a))), 1, kGrey.At(3));
  }
  // Starts at the disc's lowest point, 7 + 6 = 13, so the loose film joins the reel.
  c.Line(7, 13, 14, 13, kGrey.At(6));
}

const char* const kManualTitle = "「Quillmere」 Special 復刻版 説明書";

// The manual's sections as (heading, lines); a line of "・" items reads as a list.
struct Section {
  const char* heading;
  // The first character of a line steers ManualHtml: "・" starts a list item, a full-width space
  // continues an open list, and anything else is a paragraph.
  std::vector<std::string> lines;
};

// The one source for both forms of the manual, so an edit here reaches the HTML and the plain text
// alike. Each call builds a new copy.
std::vector<Section> ManualSections() {
  return {
      {"はじめに",
       {"宇宙空間にたまったゴミを掃除するのが、あなたの任務です。",
        "自機はボールを打ち返すパドル。落ちてくるボールを打ち返して、",
        "ブロックや敵を壊しながら進みましょう。全３面、各面の最後にはボスが待ち受けています。"}},
      {"起動と設定（ランチャー画面）",
       {"・「Quillmere　起動」 … ゲームを始めます。ゲーム中は ESC キーでこの画面に戻れます。",
        "・ＢＧＭをOFFにする … 音楽と効果音を止めます。",
        "・アナログジョイスティックを使用 … 微妙な動きで操作できます。",
        "・ゲーム速度 … 標準／快速／高速／激速／超速 の５段階。",
        "・ボールの数 … ゲーム開始時のボールの数（ストック）です。",
        "・効果音の音量 … 効果音がうるさいときは下げてください。",
        "・始める面 … 通常プレイ／２面から／３面から。その前の面をクリアしていると選べます。",
        "・説明書 … この説明書を開きます。",
        "・ネットランキング … 最高得点をインターネットランキングに登録するページを作ります。",
        "・難易度、ﾄﾗﾌﾞﾙ時 … ゲームの細かい設定と、ハードウェアのトラブル時の設定です。",
        "・ﾄﾚｰｽ … プレイを記録・再生します。",
        "・ｽｺｱｸﾘｱ … １０位までの得点を初期化します。"}},
      {"タイトル画面",
       {"・PRACTICE GAME … 練習面。カプセルの使い方を覚えましょう。",
        "・CHALLENGE GAME … 本番のゲーム（１面から）。",
        "・SCORE VIEW … 得点ベスト１０を表示します。",
        "・ON-LINE HELP … 操作とカプセルの説明（３ページ）。",
        "上下で選び、スペース／Ｃ／Enter／Ｚ で決定します。"}},
      {"操作方法",
       {"・移動 … 矢印キー、またはテンキーの 8・4・6・2（ジョイスティックも使えます）",
        "・Ａボタン … スペース／Ｃ（Enter はタイトル画面での決定にだけ使います）",
        "　　ボールが自機に当たる瞬間に押すとパワーショット（強く打ち返します）。",
        "　　押し続けると、飛んでいるボールを呼び戻します（各面１０回まで）。",
        "・Ｂボタン … Ｚ",
        "　　集めた武器を発射します。パワーボールを持っている間はビーム攻撃になります。",
        "・Ｊ … ジョイスティックを検出し直します。",
        "・ESC … ゲームを中断してランチャーに戻ります。"}},
      {"画面の見方",
       {"・左パネル … ボーナス文字（A・B・C）、ボールの呼び戻しの残り、ボールのストック、",
        "　集めた武器とそのチャージゲージ。ゲージが満タンになると READY が出ます。",
        "・シールドゲージ（右） … 敵や弾に当たると減り、時間がたつと少しずつ回復します。",
        "　尽きると自機は破壊されます。画面の下に押しつぶされてもダメージを受けます。",
        "・画面上 … HI SCORE と SCORE。"}},
      {"カプセル",
       {"・リング … 各ボールから衝撃波の輪が広がり、触れた敵やブロックを壊します。",
        "・バースト … 各ボールから四方に光弾が走り、壁に当たると曲がります。",
        "・オーラ … 光の粒がボールの周りを回り、触れたものを壊します。",
        "　（武器は左パネルに貯まり、チャージしてから Ｂボタンで発射します。溜めるほど強力です）",
        "・１ＵＰ … 画面のボールが１個増えます（同時に５個まで）。",
        "・ヘルパーポッド … ２機のポッドが自機の両脇に付き、敵のビームを防ぐシールドを張ります。",
        "・パワーボール … ボールが光り、しばらくの間 Ｂボタンで３回までビーム攻撃ができます。",
        "・Ａ・Ｂ・Ｃ … 順番に取るとボーナス得点とボール１個。ボーナスは取るたびに増えます。"}},
      {"得点",
       {"・ブロック 100点、落ちるブロック 300点、硬いブロック 1回 1000点（武器でしか壊れません）",
        "・敵 500～800点、コンテナ 500～2000点、大型の敵 8000点",
        "・面クリア時のボーナス",
        "　　ブロック破壊率ボーナス … 破壊率が高いほど多く、100％で 50000点",
        "　　ロストボール・ボーナス … 失ったボールが 0個で 50000点、1個で 40000点 … 5個以上で 0点",
        "・ベスト１０に入ると名前を登録できます（方向で文字を選び Ａボタン、END で決定）。"}},
      {"ご注意",
       {"ゲーム中は画面全体を使います。終了するときは ESC キーを押してください。",
        "音が出ないときは、ランチャーの「ﾄﾗﾌﾞﾙ時」の設定を確かめてください。"}},
  };
}

// Going byte by byte is enough for UTF-8, because the bytes of a multi-byte character are all 0x80
// or above and cannot match these three. Quotes pass unchanged, so the result suits element text,
// not attribute values.
std::string HtmlEscape(const std::string& s) {
  std::string out;
  for (char ch : s) {
    if (ch == '<') out += "&lt;";
    else if (ch == '>') out += "&gt;";
    else if (ch == '&') out += "&amp;";
    else out += ch;
  }
  return out;
}

std::string ManualHtml() {
  std::string h;
  h += "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n";
  h += "<title>" + HtmlEscape(kManualTitle) + "</title>\n";
  h += "<style>\n"
       "body { background: #05081c; color: #e8ecff; font-family: sans-serif; margin: 2em auto; max-width: 46em; line-height: 1.7; }\n"
       "h1 { color: #ffd84a; border-bottom: 2px solid #3a7adc; }\n"
       "h2 { color: #7fd8ff; margin-top: 1.6em; }\n"
       "ul { padding-left: 1.4em; }\n"
       "img { border: 1px solid #3a7adc; }\n"
       ".foot { color: #8890b0; font-size: small; margin-top: 3em; }\n"
       "</style>\n</head>\n<body>\n";
  h += "<h1>" + HtmlEscape(kManualTitle) + "</h1>\n";
  // The relative name means the page finds its picture only when both files lie in the same
  // folder. The size matches the 300 x 225 image made in BuildLauncherFiles.
  h += "<p><img src=\"launcher_pic.bmp\" width=\"300\" height=\"225\" alt=\"Quillmere\"></p>\n";
  for (const auto& s : ManualSections()) {
    h += "<h2>" + HtmlEscape(s.heading) + "</h2>\n";
    bool in_list = false;
    for (const auto& l : s.lines) {
      // rfind with position 0 tests only the start of the line, so a "・" further along, as in
      // "Ａ・Ｂ・Ｃ", does not make an item.
      const bool item = l.rfind("・", 0) == 0;
      if (item && !in_list) h += "<ul>\n", in_list = true;
      // A plain line ends the list, but one led by a full-width space stays in it and becomes an
      // item without a bullet below. With no list open, such a line turns into an ordinary
      // paragraph.
      if (!item && in_list && l.rfind("　", 0) != 0) h += "</ul>\n", in_list = false;
      // Cuts the "・" by its length in bytes, three in UTF-8, because the browser draws its own
      // bullet.
      if (item) h += "<li>" + HtmlEscape(l.substr(std::string("・").size())) + "</li>\n";
      else if (in_list) h += "<li style=\"list-style: none\">" + HtmlEscape(l) + "</li>\n";
      else h += "<p>" + HtmlEscape(l) + "</p>\n";
    }
    // A section whose last line is an item or a continuation still has its list open here; without
    // this the next heading would fall inside it.
    if (in_list) h += "</ul>\n";
  }
  h += "<p class=\"foot\">ZUB SOFT</p>\n</body>\n</html>\n";
  return h;
}

std::string ManualText() {
  std::string t = std::string(kManualTitle) + "\n\n";
  for (const auto& s : ManualSections()) {
    t += "■" + std::string(s.heading) + "\n";
    // Lines go out unchanged, with "・" and the leading spaces kept, since plain text has no other
    // list marks and needs no escaping.
    for (const auto& l : s.lines) t += l + "\n";
    t += "\n";
  }
  t += "ZUB SOFT\n";
  return t;
}

}  // namespace

// Paints the pictures, then writes both manuals. The outputs are built independently of one
// another, so their order is free.
void BuildLauncherFiles(const Context& ctx) {
  RgbImage pic(300, 225);
  PaintTitleScene(pic);
  WriteOut(ctx, "launcher_pic.bmp", pic.ToBmp());

  Canvas logo;
  // Edges are inclusive, so 0..242 by 0..37 is the 243 x 38 picture the launcher shows.
  const LayoutRect lr{"logo", 0, 0, 242, 37};
  DrawGameLogo(logo, lr);
  // The logo and the mark lie on solid blue; the magenta key is used for the button glyphs alone.
  WriteOut(ctx, "launcher_logo.bmp", FromCanvas(logo, lr, {0, 0, 255}).ToBmp());

  // A separate canvas, because the logo occupies the same top-left corner and would show through
  // around the ball.
  Canvas mark;
  const LayoutRect mr{"mark", 0, 0, 16, 32};
  mark.ShadedSphere(8.5, 7, 6, kSteel, 3, 15, kWhite);
  // Two dashes between ball and paddle, three pixels wide and then one, narrow towards the paddle.
  mark.FillRect(7, 15, 9, 17, kCyan.At(8));
  mark.FillRect(8, 19, 8, 20, kCyan.At(6));
  mark.FillPolygon({{1, 28}, {8, 24}, {15, 28}, {15, 30}, {1, 30}}, kSteel.At(10));
  // The red edges trace the paddle's two upper sides and are drawn after its fill, which would
  // otherwise hide them.
  mark.Line(1, 28, 8, 24, kRed.At(11));
  mark.Line(8, 24, 15, 28, kRed.At(11));
  WriteOut(ctx, "launcher_mark.bmp", FromCanvas(mark, mr, {0, 0, 255}).ToBmp());

  WriteGlyph(ctx, "glyph_manual.bmp", GlyphManual);
  WriteGlyph(ctx, "glyph_start.bmp", GlyphStart);
  WriteGlyph(ctx, "glyph_ranking.bmp", GlyphRanking);
  WriteGlyph(ctx, "glyph_scoreclear.bmp", GlyphScoreClear);
  WriteGlyph(ctx, "glyph_trouble.bmp", GlyphTrouble);
  WriteGlyph(ctx, "glyph_difficulty.bmp", GlyphDifficulty);
  WriteGlyph(ctx, "glyph_trace.bmp", GlyphTrace);

  WriteOut(ctx, "vuz_help.htm", Bytes(ManualHtml()));
  WriteOut(ctx, "readme.doc", Bytes(ManualText()));
}

}  // namespace mkdata

// Rich text: a table of markup cases (nesting, closing, unknown and malformed tags, colours, sizes, spaces, styles).
#include <cstdio>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_style_sheet.h"
#include "support/world.h"

namespace pel {
namespace {

std::string Hex(const Color& c) {
  char b[16];
  auto v = [](float f) { return int(std::lround(f * 255)); };
  std::snprintf(b, sizeof b, "%02X%02X%02X%02X", v(c.r), v(c.g), v(c.b), v(c.a));
  return b;
}

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

// Runs of one style joined by '|'; a run lists what differs from the base: {c=RRGGBBAA f=Face s=N}.
std::string Describe(const RichText& t, const FontFace* base, float baseSize) {
  std::string out;
  int last = -1;
  std::string run, attrs;
  auto flush = [&] {
    if (last < 0) return;
    if (!out.empty()) out += "|";
    out += run + attrs;
  };
  for (const RichChar& c : t.chars) {
    if (c.style != last) {
      flush();
      run.clear();
      const RichStyle& s = t.styles[c.style];
      std::string a;
      if (s.hasColor) a += "c=" + Hex(s.color);
      if (s.font != base) {
        std::string n = s.font ? s.font->name() : "none";
        if (n.rfind("OpenSans-", 0) == 0) n = n.substr(9);
        if (n.size() > 4 && n.ends_with(" SDF")) n.resize(n.size() - 4);
        a += std::string(a.empty() ? "" : " ") + "f=" + n;
      }
      if (s.size != baseSize) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", s.size);
        a += std::string(a.empty() ? "" : " ") + "s=" + b;
      }
      attrs = a.empty() ? "" : "{" + a + "}";
      last = c.style;
    }
    if (c.c == 0) {
      char b[32];
      std::snprintf(b, sizeof b, "«%g»", c.space);
      run += b;
    } else {
      run += Utf8(c.c);
    }
  }
  flush();
  return out;
}

struct MarkupCase {
  const char* markup;
  const char* expected;
};

const MarkupCase kCases[] = {
    {"Hello", "Hello"},
    // colours, with and without alpha, short forms, nesting and closing
    {"a<color=#FF0000>b</color>c", "a|b{c=FF0000FF}|c"},
    {"<color=#00FF0080>x", "x{c=00FF0080}"},
    {"<color=#f00>x</color><color=#0F08>y", "x{c=FF0000FF}|y{c=00FF0088}"},
    {"<color=#FF0000>r<color=#0000FF>b</color>r</color>n", "r{c=FF0000FF}|b{c=0000FFFF}|r{c=FF0000FF}|n"},
    {"<COLOR=\"#112233\">q</Color>", "q{c=112233FF}"},
    // sizes: absolute, percent, relative, em; closing restores the outer size
    {"<size=35>L<size=22>S</size>L</size>b", "L{s=35}|S{s=22}|L{s=35}|b"},
    {"<size=50%>h", "h{s=12}"},
    {"<size=+6>p<size=-2>m", "p{s=30}|m{s=28}"},
    {"<size=1.5em>e", "e{s=36}"},
    // fonts by name, with or without the SDF suffix
    {"<font=OpenSans-Bold SDF>B</font>R", "B{f=Bold}|R"},
    {"<font=OpenSans-Light>l<font=OpenSans-ExtraBold SDF>x</font>l", "l{f=Light}|x{f=ExtraBold}|l{f=Light}"},
    // spaces
    {"a<space=1em>b", "a«24»b"},
    {"<size=10>a<space=2em>b", "a«20»b{s=10}"},
    {"a<space=12>b<space=3px>c", "a«12»b«3»c"},
    // styles from the sheet, their closing markup, and what is outside them
    {"Base <style=POS>3. </style>x", "Base |+3. {c=00FF00FF}|x"},
    {"<style=NEG>-4</style>", "-4{c=FF0000FF}"},
    {"<style=GET>A, B</style> and <style=GET>C", "A, B{f=Bold}| and |C{f=Bold}"},
    {"<style=POS><style=GET>n</style>!</style>", "+{c=00FF00FF}|n{c=00FF00FF f=Bold}|!{c=00FF00FF}"},
    // unknown and malformed tags stay as written
    {"<b>x</b>", "<b>x</b>"},
    {"<color=#GG0000>x", "<color=#GG0000>x"},
    {"<color=#12345>x", "<color=#12345>x"},
    {"<color=>x<color>", "<color=>x<color>"},
    {"<color=#FF0000", "<color=#FF0000"},
    {"a < b > c", "a < b > c"},
    {"<size=big>x<size=0>y<size=-30>z", "<size=big>x<size=0>y<size=-30>z"},
    {"<font=Comic Sans>x", "<font=Comic Sans>x"},
    {"<style=XYZ>x</style>", "<style=XYZ>x"},
    {"<space=wide>x", "<space=wide>x"},
    {"<<color=#FF0000>>", "<|>{c=FF0000FF}"},
    {"</color=#FF0000>x", "</color=#FF0000>x"},
    // closing tags without an opening one are dropped silently
    {"x</color></size></font></style>y", "xy"},
    // the score and highscore displays' markup
    {"<color=#FFAA00>52</color><font=OpenSans-Light SDF>/60", "52{c=FFAA00FF}|/60{f=Light}"},
    {"<font=OpenSans-Light SDF>HIGH: <font=OpenSans-Bold SDF>450<font=OpenSans-Light SDF><size=35><space=1em>|<space=1em><size=22>RANK",
     "HIGH: {f=Light}|450{f=Bold}|«35»|«35»{f=Light s=35}|RANK{f=Light s=22}"},
    // other scripts
    {"分数<color=#FF0000>高</color>", "分数|高{c=FF0000FF}"},
};

class RichTextParse : public test::World, public ::testing::WithParamInterface<MarkupCase> {
 protected:
  void SetUp() override {
    World::SetUp();
    UIStyleSheet::Set("POS", {"<color=#00FF00>+", "</color>"});
    UIStyleSheet::Set("NEG", {"<color=#FF0000>", "</color>"});
    UIStyleSheet::Set("GET", {"<font=OpenSans-Bold SDF>", "</font>"});
  }
};

TEST_P(RichTextParse, Runs) {
  const FontFace* base = FontLibrary::Default();
  ASSERT_NE(base, nullptr) << "the Open Sans faces are installed";
  RichText t;
  ParseRichText(GetParam().markup, base, 24, true, t);
  std::string d = Describe(t, base, 24);
  // The highscore case: the '|' between the spaces is text, so compare with the separator in mind.
  EXPECT_EQ(d, GetParam().expected) << GetParam().markup;
}

INSTANTIATE_TEST_SUITE_P(Cases, RichTextParse, ::testing::ValuesIn(kCases));

using RichTextTest = test::World;

TEST_F(RichTextTest, PlainModeAndBrokenUtf8) {
  const FontFace* base = FontLibrary::Default();
  RichText t;
  ParseRichText("<color=#FF0000>x", base, 24, false, t);
  EXPECT_EQ(Describe(t, base, 24), "<color=#FF0000>x") << "rich text off shows the markup";
  ParseRichText(std::string("a\xE4\xB8") + "b\xFF", base, 24, true, t);
  ASSERT_EQ(t.chars.size(), 5u);
  EXPECT_EQ(t.chars[0].c, U'a');
  EXPECT_EQ(t.chars[1].c, 0xFFFDu) << "a cut sequence is one replacement character, then decoding resumes";
  EXPECT_EQ(t.chars[4].c, 0xFFFDu);
}

TEST_F(RichTextTest, ContentSheetDefinesTheScoreStyles) {
  // The shipped sheet: positive values carry a plus sign, so a score is never told by colour alone.
  const TextStyle* pos = UIStyleSheet::Find("POS");
  const TextStyle* neg = UIStyleSheet::Find("NEG");
  const TextStyle* get = UIStyleSheet::Find("GET");
  ASSERT_TRUE(pos && neg && get);
  const FontFace* base = FontLibrary::Default();
  RichText t;
  ParseRichText("<style=POS>3</style>", base, 24, true, t);
  ASSERT_FALSE(t.chars.empty());
  EXPECT_EQ(t.chars[0].c, U'+');
  EXPECT_TRUE(t.styles[t.chars[0].style].hasColor);
  ParseRichText("<style=GET>x</style>", base, 24, true, t);
  EXPECT_EQ(t.styles[t.chars[0].style].font, FontLibrary::Find("OpenSans-Bold SDF"));
}

}  // namespace
}  // namespace pel

// Text input, and with it the input method, is on only while an edit has the
// focus: in kana mode an input method swallows the game's keys.
#include <gtest/gtest.h>

#include "platform/forms.h"
#include "platform/sdl_ime.h"

namespace {

using platform::sdl::WantsTextInput;

// The controls share one visible form, so a row differs from the next only in the focused control
// and the two flags.
TEST(TextInput, OnOnlyWhileAnEditableTextControlHasTheFocus) {
  vcl::TForm form("Form1");
  vcl::TForm other("Form2");
  vcl::TEdit edit(&form);
  vcl::TMemo memo(&form);
  vcl::TMemo viewer(&form);
  viewer.ReadOnly = true;
  vcl::TButton button(&form);
  vcl::TComboBox combo(&form);
  vcl::TPanel panel(&form);
  vcl::TEdit inner(&panel);
  form.Visible = true;

  struct Case {
    const char* what;
    vcl::TControl* focus;
    bool play, box;
    bool want;
  };
  // The last two rows focus the same edit as the first, so the changed answer comes from the flag
  // alone.
  const Case cases[] = {
      {"an edit", &edit, false, false, true},
      {"an editable memo", &memo, false, false, true},
      {"an edit inside a panel", &inner, false, false, true},
      {"a read-only memo", &viewer, false, false, false},
      {"a button", &button, false, false, false},
      {"a combo box", &combo, false, false, false},
      {"no focused control", nullptr, false, false, false},
      {"an edit while the play field shows", &edit, true, false, false},
      {"an edit under a message box", &edit, false, true, false},
  };
  for (const Case& c : cases) {
    form.ActiveControl = c.focus;
    EXPECT_EQ(WantsTextInput(&form, c.play, c.box), c.want) << c.what;
  }

  // From here each step spoils one condition and restores it afterwards, which leaves a false
  // answer a single cause.
  form.ActiveControl = &edit;
  edit.Enabled = false;
  EXPECT_FALSE(WantsTextInput(&form, false, false)) << "a disabled edit";
  edit.Enabled = true;
  panel.Visible = false;
  form.ActiveControl = &inner;
  EXPECT_FALSE(WantsTextInput(&form, false, false)) << "an edit in a hidden panel";
  panel.Visible = true;
  // The focus is still on the edit inside the panel, which is visible again, so the form's own
  // flag must turn the answer.
  form.Visible = false;
  EXPECT_FALSE(WantsTextInput(&form, false, false)) << "a hidden form";
  form.Visible = true;
  other.Visible = true;
  // The edit is enabled and its own form is visible; it is refused because it does not belong to
  // the form asked about.
  other.ActiveControl = &edit;
  EXPECT_FALSE(WantsTextInput(&other, false, false)) << "another form's edit";
  EXPECT_FALSE(WantsTextInput(nullptr, false, false)) << "no form takes the keys";
}

}  // namespace

/*
 * Checks how a text field edits its text and when it takes and gives up the focus. The first two
 * tests call type and backspace on a bare field, without an engine, to pin down the handling of
 * UTF-8. The rest run real frames through the fixture: a click gives a field the focus, typed text
 * and keys then reach it, and return or a press elsewhere ends the editing, which the field
 * reports through on_end_edit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/ui_fixture.hpp"

namespace {

using engine::SceneObject;
using engine::TextField;
using engine::vec2;

TEST(TextField, TypingKeepsToTheLimitInCodePointsAndDropsWhatIsNotText) {
    struct Case {
        std::size_t limit;
        std::string before, typed, after;
    };
    // The limit counts code points and not bytes: with limit 3, "ñéü" fits although it takes six
    // bytes. Limit 0 means no limit, as the 300 characters show. Some literals are split, as in
    // "a\xff" "b\xc3", because the hex escape would otherwise take in the b after it.
    const Case cases[] = {
        {5, "", "abc", "abc"},
        {3, "", "abcdef", "abc"},
        {3, "", "ñéü€x", "ñéü"},
        {2, "", "😀ab", "😀a"},
        {4, "abcd", "e", "abcd"},
        {0, "", std::string(300, 'x'), std::string(300, 'x')},
        {10, "", "a\nb\tc\x7f\r", "abc"},
        {10, "", "a\xc2\x85z", "az"},                 // a control character beyond ASCII
        {10, "", "a\xff" "b\xc3", "ab"},              // a stray byte; a sequence cut short
        {10, "", "\xc0\xaf" "\xed\xa0\x80" "ok", "ok"},  // overlong; a surrogate
        {3, "", "a\x01\x02" "bcd", "abc"},           // dropped characters do not count
    };
    for (const Case& c : cases) {
        TextField field;
        field.character_limit = c.limit;
        field.text = c.before;
        field.type(c.typed);
        EXPECT_EQ(field.text, c.after) << "typing \"" << c.typed << "\" with limit " << c.limit;
    }
}

TEST(TextField, BackspaceRemovesOneCodePoint) {
    struct Case {
        std::string before, after;
    };
    // The last case ends in a stray continuation byte, which is removed alone and leaves the a
    // before it.
    const Case cases[] = {{"añ", "a"}, {"€", ""}, {"😀😀", "😀"}, {"", ""}, {"ab", "a"}, {"a\x80", "a"}};
    for (const Case& c : cases) {
        TextField field;
        field.text = c.before;
        field.backspace();
        EXPECT_EQ(field.text, c.after) << "from \"" << c.before << "\"";
    }
}

class TextFieldFrames : public ::testing::Test {
protected:
    SceneObject& field(const std::string& name, float x) {
        SceneObject& object = ui.widget(name, canvas, vec2(x, 0.0f), vec2(300.0f, 60.0f));
        object.add<engine::Image>();
        // The name is captured by value because the action runs long after this call has returned.
        object.add<TextField>().on_end_edit.push_back([this, name] { ended.push_back(name); });
        return object;
    }
    void type(const std::string& text, std::vector<std::string> keys = {}) {
        ui.frame([&](engine::Input& in) {
            in.type_text(text);
            // The strings can be moved out because frame calls its feed just once.
            for (std::string& k : keys) in.press_key(std::move(k));
        });
    }

    test::UiFixture ui;
    // This is initialised from ui, so it has to stay declared after it.
    SceneObject& canvas = ui.canvas();
    std::vector<std::string> ended;
};

TEST_F(TextFieldFrames, TypedTextGoesToTheFieldWithTheFocusUntilReturn) {
    SceneObject& input = field("NameField", -300.0f);
    TextField& f = input.get<TextField>();
    type("ignored");
    EXPECT_EQ(f.text, "") << "no focus yet";

    ui.click(input);
    EXPECT_TRUE(f.focused);
    type("Layout 1");
    type("", {"backspace"});
    EXPECT_EQ(f.text, "Layout ");
    // The text and the return key arrive in one frame, and the 2 must be taken in before return
    // ends the editing.
    type("2", {"return"});
    EXPECT_EQ(f.text, "Layout 2");
    EXPECT_FALSE(f.focused);
    EXPECT_EQ(ended, (std::vector<std::string>{"NameField"}));
    type("x", {"backspace"});
    EXPECT_EQ(f.text, "Layout 2") << "editing ended";

    ui.click(input);
    EXPECT_TRUE(f.focused) << "pressing the selected field again resumes editing";
    EXPECT_TRUE(f.text_selected) << "with the whole text selected";
    type("", {"backspace"});
    EXPECT_EQ(f.text, "") << "a backspace clears the selected text";
    type("Rings!");
    ui.click(vec2(5.0f));
    EXPECT_FALSE(f.focused) << "pressing elsewhere takes the focus";
    EXPECT_FALSE(f.text_selected);
    EXPECT_EQ(f.text, "Rings!");
    // One end came from the return key, the other from the press that took the focus away.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(TextFieldFrames, OneFieldHasTheFocusAtATime) {
    SceneObject& a = field("A", -300.0f);
    SceneObject& b = field("B", 300.0f);
    ui.click(a);
    ui.click(b);
    EXPECT_FALSE(a.get<TextField>().focused);
    EXPECT_TRUE(b.get<TextField>().focused);
    // Only A has ended its editing: B got the focus through the second click and still holds it.
    EXPECT_EQ(ended, (std::vector<std::string>{"A"}));
    type("hola");
    EXPECT_EQ(a.get<TextField>().text, "");
    EXPECT_EQ(b.get<TextField>().text, "hola");

    b.set_active(false);
    type("!");
    EXPECT_EQ(b.get<TextField>().text, "hola") << "a hidden field takes no typing";
    b.set_active(true);

    a.get<TextField>().interactable = false;
    ui.click(a);
    EXPECT_FALSE(a.get<TextField>().focused) << "a field that is not interactable takes no focus";
}

}  // namespace

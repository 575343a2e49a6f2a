/*
 * Parses short scripts of input events and checks the events they give, or the error that refuses
 * them. Each event line holds a frame number, an event name and what that event needs, and each
 * event remembers its frame and its line in the script. Errors start with the name passed to parse
 * and the line, so that the author of a script can find the spot.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/script.hpp"

namespace {

using engine::Script;
using engine::ScriptAction;
using engine::vec2;

TEST(Script, ReadsEveryKindOfEventWithCommentsAndBlankLines) {
    // Besides every event, the text mixes in a Windows line ending, a tab as separator, a line of
    // nothing but white space and letters outside ASCII.
    const char* text =
        "# a whole-line comment\n"
        "\n"
        "1 down 10 20.5\n"
        "1 move 11 21   # comment after an event\n"
        "2 up 12 22\r\n"
        "3 field-down -35 21\n"
        "3 field-move 0 20\n"
        "3 field-up 35.5 -4\n"
        "4 click Canvas/Main Panel/Button_1\n"
        "5 key [+]\n"
        "6 text ¡Hola, señor! tres palabras\n"
        "7 touch 2 down 1 2\n"
        "7 touch 2 move 3 4\n"
        "8\ttouch 2 up 5 6\n"
        "   \t\n"
        "8 click Canvas/Colours/#FF8000 # a colour button, and a comment\n"
        "8 key a#b\n"
        "9 quit\n";
    auto script = Script::parse(text, "play.script");
    ASSERT_TRUE(script.ok()) << script.error();
    const auto& e = script->events();
    // Of the 18 lines, 1, 2 and 15 hold no event, which leaves 15. The loop below indexes the
    // expected table by event, so a wrong count must stop the test here.
    ASSERT_EQ(e.size(), 15u);

    struct Expected {
        std::uint64_t frame;
        ScriptAction action;
        int line;
    };
    const Expected expected[] = {
        {1, ScriptAction::down, 3},       {1, ScriptAction::move, 4},       {2, ScriptAction::up, 5},
        {3, ScriptAction::field_down, 6}, {3, ScriptAction::field_move, 7}, {3, ScriptAction::field_up, 8},
        {4, ScriptAction::click, 9},      {5, ScriptAction::key, 10},       {6, ScriptAction::text, 11},
        {7, ScriptAction::touch_down, 12}, {7, ScriptAction::touch_move, 13}, {8, ScriptAction::touch_up, 14},
        {8, ScriptAction::click, 16},     {8, ScriptAction::key, 17},       {9, ScriptAction::quit, 18},
    };
    for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "event " << i);
        EXPECT_EQ(e[i].frame, expected[i].frame);
        EXPECT_EQ(e[i].action, expected[i].action);
        EXPECT_EQ(e[i].line, expected[i].line);
    }
    EXPECT_EQ(e[0].point, vec2(10, 20.5f));
    EXPECT_EQ(e[1].point, vec2(11, 21));
    EXPECT_EQ(e[5].point, vec2(35.5f, -4));
    EXPECT_EQ(e[6].text, "Canvas/Main Panel/Button_1");
    EXPECT_EQ(e[7].text, "[+]");
    EXPECT_EQ(e[8].text, "¡Hola, señor! tres palabras");
    EXPECT_EQ(e[11].touch_id, 2);
    EXPECT_EQ(e[11].point, vec2(5, 6));
    EXPECT_EQ(e[12].text, "Canvas/Colours/#FF8000") << "a # inside a word is no comment";
    EXPECT_EQ(e[13].text, "a#b");
    EXPECT_TRUE(script->has_quit());
}

TEST(Script, ErrorsNameTheFileTheLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* where;     // file and line
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"1 jump 3 4\n", "s.txt:1:", "unknown event \"jump\""},
        {"# ok\n1 down 10\n", "s.txt:2:", "X Y"},
        {"1 down 10 abc\n", "s.txt:1:", "X Y"},
        {"1 down 10 20 30\n", "s.txt:1:", "X Y"},
        {"1 move nan 3\n", "s.txt:1:", "X Y"},
        {"\n\n1 field-up 3\n", "s.txt:3:", "X Z"},
        {"0 down 1 1\n", "s.txt:1:", "frame number of 1 or more"},
        {"-2 down 1 1\n", "s.txt:1:", "frame number"},
        {"down 1 1\n", "s.txt:1:", "frame number"},
        {"5\n", "s.txt:1:", "expected an event"},
        {"1 touch 1 press 3 4\n", "s.txt:1:", "down|move|up"},
        {"1 touch -1 down 3 4\n", "s.txt:1:", "ID"},
        {"1 touch 1 down 3\n", "s.txt:1:", "X Y"},
        {"1 key\n", "s.txt:1:", "one key name"},
        {"1 key left shift\n", "s.txt:1:", "one key name"},
        {"1 text\n", "s.txt:1:", "text to type"},
        {"1 text bad \xC3\x28 byte\n", "s.txt:1:", "UTF-8"},
        {"1 click\n", "s.txt:1:", "scene path"},
        {"1 quit now\n", "s.txt:1:", "takes nothing"},
        {"1 down 1 1\n5 up 1 1\n3 move 2 2\n", "s.txt:3:", "frame 3 comes after frame 5"},
        {"1 down 1 1\n1 text #a\n", "s.txt:2:", "text to type"},
    };
    // "2 text " adds 7 characters to the limit of 4096, which makes 4103. The cases keep only a
    // pointer into this string, so it has to outlive them unchanged.
    const std::string long_line = "1 down 1 1\n2 text " + std::string(Script::max_line_length, 'x') + "\n";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({long_line.c_str(), "s.txt:2:", "longer than 4096 characters"});
    for (const Case& c : all) {
        SCOPED_TRACE(c.text);
        auto script = Script::parse(c.text, "s.txt");
        ASSERT_FALSE(script.ok());
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the error begins with the file and line.
        EXPECT_EQ(script.error().rfind(c.where, 0), 0u) << script.error();
        EXPECT_NE(script.error().find(c.expected), std::string::npos) << script.error();
    }
}

TEST(Script, SameFrameTwiceIsInOrderAndAMissingFileIsNamed) {
    // Equal frame numbers are allowed, since only a step back is an error, and a script need not
    // end with quit.
    auto same = Script::parse("2 down 1 1\n2 up 1 1\n", "s");
    ASSERT_TRUE(same.ok()) << same.error();
    EXPECT_FALSE(same->has_quit());

    auto missing = Script::load("/nonexistent/folder/moves.script");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/folder/moves.script"), std::string::npos) << missing.error();
}

}  // namespace

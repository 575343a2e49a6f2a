/*
 * Checks that toggles exclude each other by group and parent, and that selecting one is separate
 * from switching it. The helper builds toggles that write their changes into the journal, so a
 * test sees both the final flags and the order of the changes. Clicks go through whole frames,
 * while select and set_on are called directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/ui_fixture.hpp"

namespace {

using engine::SceneObject;
using engine::Toggle;
using engine::vec2;
using Journal = std::vector<std::string>;

class ToggleTest : public ::testing::Test {
protected:
    SceneObject& toggle(const std::string& name, SceneObject& parent, float x, const std::string& group) {
        SceneObject& object = ui.widget(name, parent, vec2(x, 0.0f), vec2(50.0f));
        Toggle& t = object.add<Toggle>();
        t.group = group;
        // The flag is read when the action runs, so it must already hold the new value by then.
        // The name is copied, but the toggle is captured by reference and has to outlive its
        // action.
        t.on_changed.push_back([this, &t, name] { journal.push_back(name + (t.is_on ? ":on" : ":off")); });
        return object;
    }
    bool on(const SceneObject& object) { return object.get<Toggle>().is_on; }

    test::UiFixture ui;
    Journal journal;
};

TEST_F(ToggleTest, TogglesOfAGroupUnderOneParentAreExclusive) {
    SceneObject& canvas = ui.canvas();
    SceneObject& list = ui.widget("List", canvas, vec2(0.0f, 100.0f), vec2(600.0f, 100.0f));
    SceneObject& s0 = toggle("Item_0", list, -200.0f, "items");
    SceneObject& s1 = toggle("Item_1", list, -100.0f, "items");
    SceneObject& s2 = toggle("Item_2", list, 0.0f, "items");
    SceneObject& other_group = toggle("Dark", list, 100.0f, "lighting");
    SceneObject& loose = toggle("Loose", list, 200.0f, "");
    SceneObject& elsewhere_list = ui.widget("Elsewhere", canvas, vec2(0.0f, -200.0f), vec2(100.0f));
    SceneObject& elsewhere = toggle("Item_9", elsewhere_list, 0.0f, "items");
    // Writing is_on directly runs no on_changed and leaves the group alone, so the journal starts
    // out empty. Item_1 stays off and so reports nothing when Item_2 is clicked.
    for (SceneObject* t : {&s0, &other_group, &loose, &elsewhere}) t->get<Toggle>().is_on = true;

    ui.click(s2);
    EXPECT_EQ(journal, (Journal{"Item_0:off", "Item_2:on"})) << "the others go off first";
    EXPECT_FALSE(on(s0));
    EXPECT_FALSE(on(s1));
    EXPECT_TRUE(on(s2));
    EXPECT_TRUE(on(other_group)) << "another group";
    EXPECT_TRUE(on(elsewhere)) << "the same group under another parent";
    EXPECT_TRUE(on(loose)) << "no group";

    journal.clear();
    ui.click(s2);
    EXPECT_TRUE(on(s2)) << "pressing the toggle that is on keeps one on";
    EXPECT_TRUE(journal.empty());

    // An empty group name means no group, so this toggle flips with each click, unlike Item_2,
    // which a click cannot switch off.
    ui.click(loose);
    EXPECT_FALSE(on(loose));
    ui.click(loose);
    EXPECT_TRUE(on(loose));

    s1.get<Toggle>().interactable = false;
    ui.click(s1);
    EXPECT_FALSE(on(s1));
    EXPECT_TRUE(on(s2));

    // Code may still switch a group's toggle off.
    s2.get<Toggle>().set_on(false);
    EXPECT_FALSE(on(s2));
}

TEST_F(ToggleTest, SelectingAToggleGivesItTheFocusWithoutSwitchingIt) {
    SceneObject& canvas = ui.canvas();
    SceneObject& a = toggle("Item_1", canvas, -100.0f, "items");
    SceneObject& b = toggle("Item_2", canvas, 100.0f, "items");
    // The recorders share the journal with on_changed, so the single select entry below also
    // proves that no switch took place.
    a.add<test::PointerRecorder>(&journal);
    b.add<test::PointerRecorder>(&journal);

    ui.widgets().select(ui.scene(), &a);
    EXPECT_TRUE(a.get<Toggle>().selected);
    EXPECT_FALSE(on(a));
    EXPECT_EQ(ui.widgets().selected(ui.scene()), &a);
    ui.widgets().select(ui.scene(), &a);
    EXPECT_EQ(journal, (Journal{"Item_1:select"})) << "selecting the selected one again sends nothing";

    ui.click(b);
    EXPECT_FALSE(a.get<Toggle>().selected);
    EXPECT_TRUE(b.get<Toggle>().selected);
    EXPECT_TRUE(on(b));
}

}  // namespace

/*
 * Checks which widget takes the pointer and what follows from it: notifications, button actions,
 * selection and the hover and pressed flags. A test builds widgets through the fixture, sends
 * pointer input that runs whole frames, then compares the widget system's answers or a journal
 * that recorders and actions fill in order of arrival. Two kinds of coordinates are in play:
 * builder positions are offsets from the middle of the parent, while pointer positions are screen
 * points. An offset of zero under a canvas lands on (640, 360), and (5, 5) serves as a point off
 * the widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/widgets/ui_fixture.hpp"

namespace {

using engine::Button;
using engine::Image;
using engine::SceneObject;
using engine::Text;
using engine::vec2;
using Journal = std::vector<std::string>;

TEST(WidgetPointer, ClickRunsSceneActionsThenBoundOnesAndRebindingReplacesBoundOnes) {
    test::UiFixture ui;
    Journal journal;
    SceneObject& object = ui.button("Restart", ui.canvas(), vec2(0.0f));
    Button& button = object.get<Button>();
    button.on_click.push_back([&] { journal.push_back("scene"); });
    // Entries pushed to on_click stay through later calls of bind, while bind swaps out its own
    // whole list. Setting the panel up twice therefore gives scene, next and not scene, reset,
    // next.
    button.bind({[&] { journal.push_back("reset"); }});

    ui.click(object);
    EXPECT_EQ(journal, (Journal{"scene", "reset"}));

    journal.clear();
    button.bind({[&] { journal.push_back("next"); }});  // a later set-up of the same panel
    ui.click(object);
    EXPECT_EQ(journal, (Journal{"scene", "next"}));
}

TEST(WidgetPointer, ActionsMayRebindOrDestroyTheirOwnButton) {
    test::UiFixture ui;
    Journal journal;
    SceneObject& canvas = ui.canvas();
    SceneObject& object = ui.button("Button", canvas, vec2(0.0f));
    Button& button = object.get<Button>();
    // The first action swaps the list that is being run. The second must still run in this click,
    // so the list in use has to outlive the call to bind, and the new action waits for the next
    // click.
    button.bind({[&] {
                     journal.push_back("first");
                     button.bind({[&] { journal.push_back("second"); }});
                 },
                 [&] { journal.push_back("also first"); }});
    ui.click(object);
    EXPECT_EQ(journal, (Journal{"first", "also first"})) << "the press runs the list it started with";
    journal.clear();
    ui.click(object);
    EXPECT_EQ(journal, (Journal{"second"}));

    // The handle turns empty once the object is gone, so it can be tested after the click, when
    // object and button refer to something already freed.
    engine::Ref<SceneObject> handle(object);
    button.bind({[&] { ui.scene().destroy(object); }});
    ui.click(object);
    EXPECT_FALSE(handle);
    ui.click(vec2(640.0f, 360.0f));  // nothing there any more
    ui.move(vec2(0.0f));
}

TEST(WidgetPointer, ClickNeedsAnInteractableWidgetAndTheReleaseOnThePressedOne) {
    test::UiFixture ui;
    Journal journal;
    SceneObject& canvas = ui.canvas();
    SceneObject& a = ui.button("A", canvas, vec2(-200.0f, 0.0f));
    SceneObject& b = ui.button("B", canvas, vec2(200.0f, 0.0f));
    a.add<test::PointerRecorder>(&journal);
    b.add<test::PointerRecorder>(&journal);
    int clicks = 0;
    a.get<Button>().on_click.push_back([&] { ++clicks; });
    b.get<Button>().on_click.push_back([&] { ++clicks; });

    ui.press(ui.centre(a));
    ui.move(ui.centre(b));
    ui.release(ui.centre(b));
    EXPECT_EQ(clicks, 0) << "pressed on A, released on B";
    // The release is reported to A, which took the press, and not to B under the pointer, and
    // neither gets a click. A's exit comes before B's enter although both happen in one move.
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:select", "A:exit", "B:enter", "A:up"}));

    // Dragging off and back on before the release is still a click.
    ui.press(ui.centre(a));
    // The press stays with A while the pointer is off both buttons, so the count goes from 0 to 1
    // once the release finds A again.
    ui.move(vec2(5.0f));
    ui.move(ui.centre(a));
    ui.release(ui.centre(a));
    EXPECT_EQ(clicks, 1);

    a.get<Button>().interactable = false;
    journal.clear();
    // A is still selected from the presses above, so this also shows that pressing a disabled
    // button clears the old selection.
    ui.click(a);
    EXPECT_EQ(clicks, 1) << "a disabled button does not click";
    EXPECT_EQ(ui.widgets().selected(ui.scene()), nullptr) << "nor is it selected";
    EXPECT_FALSE(a.get<Button>().pressed);
}

TEST(WidgetPointer, NotificationsArriveInOrder) {
    test::UiFixture ui;
    Journal journal;
    SceneObject& bin = ui.image("Bin", ui.canvas(), vec2(0.0f));
    // The bin has no Button: an image whose object listens for pointer events is enough to be
    // pressed, selected and clicked.
    bin.add<test::PointerRecorder>(&journal);

    ui.move(vec2(10.0f, 10.0f));
    ui.move(ui.centre(bin));
    ui.press(ui.centre(bin));
    EXPECT_EQ(ui.widgets().selected(ui.scene()), &bin);
    ui.release(ui.centre(bin));
    ui.move(vec2(10.0f, 10.0f));
    EXPECT_EQ(journal, (Journal{"Bin:enter", "Bin:down", "Bin:select", "Bin:up",
                                "Bin:click", "Bin:exit"}));

    // The headless driver's click: down and up in one frame, the pointer arriving with them.
    journal.clear();
    // The last move left the bin, which is why enter is sent again. Leaving did not drop the
    // selection, which is why select is not.
    ui.click(bin);
    EXPECT_EQ(journal, (Journal{"Bin:enter", "Bin:down", "Bin:up", "Bin:click"}))
        << "already selected: no second select";
}

TEST(WidgetPointer, PressOnAButtonsBackgroundOrLabelPressesTheButton) {
    test::UiFixture ui;
    Journal journal;
    SceneObject& button = ui.button("Button", ui.canvas(), vec2(0.0f), vec2(200.0f, 80.0f));
    button.add<test::PointerRecorder>(&journal);
    SceneObject& background = ui.widget("Background", button, vec2(0.0f), vec2(0.0f));
    // The background is created with size zero and gets its area from its parent here, so it
    // covers the 200 by 80 button.
    background.get<engine::RectLayout>().fill_parent();
    background.add<Image>();
    // The background records as well, so the journal would show a notification that went to it
    // instead of, or as well as, the button.
    background.add<test::PointerRecorder>(&journal);
    ui.widget("Label", background, vec2(0.0f), vec2(0.0f)).add<Text>().text = "Restart";
    int clicks = 0;
    button.get<Button>().on_click.push_back([&] { ++clicks; });

    SceneObject* path = ui.scene().find_path("Button/Background/Label");
    ASSERT_NE(path, nullptr);
    // The hit is the bare topmost target: the text lets the pointer through to the background
    // image. Handling the click then passes from that child up to the button, as the journal below
    // shows.
    EXPECT_EQ(ui.widgets().hit(ui.scene(), ui.centre(*path)), &background);
    ui.click(*path);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal, (Journal{"Button:enter", "Button:down", "Button:select", "Button:up", "Button:click"}));
}

TEST(WidgetPointer, TopmostWidgetWins) {
    test::UiFixture ui;
    SceneObject& low = ui.canvas("Low", 0);
    SceneObject& high = ui.canvas("High", 5);
    SceneObject& late = ui.canvas("Late", 0);  // same order as Low, registered later
    const vec2 centre(640.0f, 360.0f);

    // The widgets are stacked on one screen point one at a time, so each check after an addition
    // tests a single rule of precedence.
    ui.image("Parent", low, vec2(0.0f));
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre)->name(), "Parent");
    ui.image("Child", *ui.scene().find_by_name("Parent"), vec2(0.0f), vec2(50.0f));
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre)->name(), "Child") << "children over their parent";
    ui.image("Sibling", low, vec2(0.0f));
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre)->name(), "Sibling") << "later siblings over earlier ones";
    ui.widget("Caption", low, vec2(0.0f), vec2(300.0f)).add<Text>();
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre)->name(), "Sibling") << "a text lets the pointer through";
    ui.image("Ghost", low, vec2(0.0f)).get<Image>().raycast_target = false;
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre)->name(), "Sibling") << "so does an image that is no target";
    ui.image("Later", late, vec2(0.0f));
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre)->name(), "Later") << "canvases of one order in creation order";
    ui.image("Top", high, vec2(0.0f));
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre)->name(), "Top") << "the higher sort order wins";
    // A canvas is no target by itself: with three of them in the scene, a point off their images
    // hits nothing.
    EXPECT_EQ(ui.widgets().hit(ui.scene(), vec2(5.0f)), nullptr);

    std::vector<std::string> order;
    // The list runs from bottom to top, with sort orders 0, 0 and 5. High was created second but
    // comes last, and the tie between Low and Late keeps their order of creation.
    for (engine::Canvas* c : ui.widgets().canvases()) order.push_back(c->object().name());
    EXPECT_EQ(order, (std::vector<std::string>{"Low", "Late", "High"}));
}

TEST(WidgetPointer, CanvasesClonedFromTemplatesTakeThePointerUntilFreed) {
    test::UiFixture ui;
    engine::TemplateNode root("Menu");
    root.add<engine::Canvas>();
    engine::TemplateNode& play = root.add_child("Play");
    play.add<engine::RectLayout>().size = vec2(200.0f, 100.0f);
    play.add<Button>();
    const engine::ObjectTemplate menu(std::move(root));

    SceneObject& first = ui.scene().instantiate(menu, engine::vec3(0.0f), engine::vec3(0.0f));
    SceneObject& second = ui.scene().instantiate(menu, engine::vec3(0.0f), engine::vec3(0.0f));
    // Both canvases are registered by the time instantiate returns, as no frame has run yet.
    ASSERT_EQ(ui.widgets().canvases().size(), 2u);
    int clicks = 0;
    // Only the later clone gets an action, so the count would stay 0 if the earlier clone took the
    // click.
    second.find_child("Play")->get<Button>().on_click.push_back([&] { ++clicks; });
    ui.click(vec2(640.0f, 360.0f));
    EXPECT_EQ(clicks, 1) << "the later clone is on top";

    ui.scene().destroy(second);
    // Destroyed objects are freed at the end of a frame, so one has to run before the canvas
    // leaves the list. From then on second must not be used.
    ui.frame();
    ASSERT_EQ(ui.widgets().canvases().size(), 1u);
    EXPECT_EQ(ui.widgets().hit(ui.scene(), vec2(640.0f, 360.0f)), first.find_child("Play"));
    ui.scene().destroy(first);
    ui.click(vec2(640.0f, 360.0f));  // destroyed this frame, freed at its end
    EXPECT_TRUE(ui.widgets().canvases().empty());
    ui.click(vec2(640.0f, 360.0f));
}

TEST(WidgetPointer, InactiveObjectsAndTheirChildrenTakeNoPointer) {
    test::UiFixture ui;
    Journal journal;
    SceneObject& canvas = ui.canvas();
    // Under comes before the panel among the canvas's children and is larger than the button, so
    // it takes the pointer whenever the button drops out.
    SceneObject& under = ui.button("Under", canvas, vec2(0.0f), vec2(400.0f));
    SceneObject& panel = ui.widget("Panel", canvas, vec2(0.0f), vec2(300.0f));
    SceneObject& button = ui.button("Button", panel, vec2(0.0f));
    button.add<test::PointerRecorder>(&journal);
    const vec2 centre(640.0f, 360.0f);
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre), &button);

    panel.set_active(false);
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre), &under) << "hidden with its parent";
    ui.click(centre);
    EXPECT_TRUE(journal.empty());

    panel.set_active(true);
    canvas.set_active(false);
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre), nullptr) << "a hidden canvas hides everything";
    canvas.set_active(true);
    // The object stays active here and only its Button component is off. It has no image of its
    // own, so the pointer falls through to Under.
    button.get<Button>().set_enabled(false);
    EXPECT_EQ(ui.widgets().hit(ui.scene(), centre), &under) << "a switched-off button takes no pointer";
}

TEST(WidgetPointer, HoverAndPressedStateForTheRenderer) {
    test::UiFixture ui;
    SceneObject& object = ui.button("Button", ui.canvas(), vec2(0.0f));
    Button& button = object.get<Button>();
    ui.move(ui.centre(object));
    EXPECT_TRUE(button.hovered);
    EXPECT_FALSE(button.pressed);
    ui.press(ui.centre(object));
    EXPECT_TRUE(button.pressed);
    EXPECT_TRUE(ui.widgets().pointer_over_widget());
    ui.move(vec2(5.0f));
    EXPECT_FALSE(button.hovered);
    EXPECT_FALSE(button.pressed) << "the pressed look goes while the pointer is off the button";
    // The widget system remembers which widget took the press separately from the button's pressed
    // flag. That lets the look return when the pointer does, until the release forgets the press.
    EXPECT_EQ(ui.widgets().pressed(ui.scene()), &object);
    ui.move(ui.centre(object));
    EXPECT_TRUE(button.pressed);
    ui.release(ui.centre(object));
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(ui.widgets().pressed(ui.scene()), nullptr);

    // The button is still selected from the press above, so this press has a selection to clear.
    ui.press(vec2(5.0f));
    EXPECT_FALSE(ui.widgets().pointer_over_widget());
    EXPECT_EQ(ui.widgets().selected(ui.scene()), nullptr) << "pressing outside every widget selects nothing";
}

}  // namespace

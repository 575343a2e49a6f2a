#include <gtest/gtest.h>

#include "content/scenes.hpp"
#include "support/test_engine.hpp"

// Stands until the game's own suites arrive: the content's first scene loads.
TEST(Content, FirstSceneLoads) {
    test::TestEngine t;
    content::register_scenes(t.services().scenes);
    EXPECT_TRUE(t.scene().load_now(content::first_scene));
}

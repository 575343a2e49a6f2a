#include <gtest/gtest.h>

#include <string>

#include "engine/json/json.hpp"

namespace {

std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A crafted file nested millions deep is refused at the first bracket past the limit, without
// building what it describes.
TEST(Json, NestingPastTheLimitIsRefused) {
    EXPECT_TRUE(engine::parse_json(nested_arrays(engine::max_json_depth)));
    for (std::size_t depth : {std::size_t{engine::max_json_depth + 1}, std::size_t{10'000'000}}) {
        SCOPED_TRACE(depth);
        engine::Result<engine::Json> json = engine::parse_json(nested_arrays(depth));
        ASSERT_FALSE(json);
        EXPECT_NE(json.error().find("nested more than 64 levels"), std::string::npos) << json.error();
    }
    EXPECT_FALSE(engine::parse_json("{\"a\":" + nested_arrays(engine::max_json_depth) + "}"));
}

// Members keep the order of the file, a repeated one keeps its last value in its first place,
// and a float past the 32-bit range reads as infinity rather than failing the whole file.
TEST(Json, ObjectsKeepTheirOrderAndNumbersTheirFloats) {
    engine::Result<engine::Json> json = engine::parse_json(R"({"b":1,"a":[0.1,1e39,-7],"b":2,"c":{"d":"e"}})");
    ASSERT_TRUE(json) << json.error();
    EXPECT_EQ(engine::to_compact_text(*json), R"({"b":2,"a":[0.1,null,-7],"c":{"d":"e"}})");
    EXPECT_TRUE(std::isinf((*json)["a"][1].get<float>()));
    EXPECT_FALSE(engine::parse_json("{\"a\":1,}"));
    EXPECT_FALSE(engine::parse_json(""));
}

TEST(Json, ReadMemberTellsEveryMemberThatCannotBeRead) {
    engine::Result<engine::Json> json =
        engine::parse_json(R"({"whole":"7","fraction":7.5,"huge":1e12,"none":null,"flag":1,"fine":3,"big":4294967296})");
    ASSERT_TRUE(json);
    engine::MemberProblems problems;
    std::int32_t whole = -1, fraction = -1, huge = -1, none = -1, fine = -1, big = -1;
    bool flag = false;
    engine::read_member(*json, "whole", whole, &problems);
    engine::read_member(*json, "fraction", fraction, &problems);
    engine::read_member(*json, "huge", huge, &problems);
    engine::read_member(*json, "none", none, &problems);
    engine::read_member(*json, "flag", flag, &problems);
    engine::read_member(*json, "fine", fine, &problems);
    engine::read_member(*json, "big", big, &problems);
    engine::read_member(*json, "missing", fine, &problems);
    EXPECT_EQ(fine, 3);
    EXPECT_EQ(whole, -1);
    EXPECT_EQ(big, -1);
    ASSERT_EQ(problems.lines.size(), 6u);
    EXPECT_EQ(problems.lines[0], "\"whole\" is \"7\", expected a whole number from -2147483648 to 2147483647");
    EXPECT_EQ(problems.lines[4], "\"flag\" is 1, expected true or false");
}

}  // namespace

/*
 * Checks the last-in, first-out order of MyStack, its removal by value and its answers when empty.
 * The typed suite runs the empty case for numbers, strings, raw pointers and counted references,
 * while a table of pushes and removals covers the order by draining the stack afterwards. The
 * remaining tests mix Peek, Pop and Push on one stack.
 */
#include "Manager/MyStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"

namespace {

// An empty stack answers with the empty value of its element type, whatever that type is.
template <typename T>
class MyStackEmpty : public ::testing::Test {};
using ElementTypes = ::testing::Types<int, std::string, engine::GameObject*, engine::Ref<engine::GameObject>>;
TYPED_TEST_SUITE(MyStackEmpty, ElementTypes);

TYPED_TEST(MyStackEmpty, PopAndPeekGiveTheEmptyValueAndChangeNothing) {
    MyStack<TypeParam> stack;
    EXPECT_TRUE(stack.Pop() == TypeParam{});
    EXPECT_TRUE(stack.Peek() == TypeParam{});
    EXPECT_EQ(stack.Count(), 0);
    // Removing the empty value from an empty stack must leave the count at 0, not take it below.
    stack.Remove(TypeParam{});
    EXPECT_EQ(stack.Count(), 0);
}

// Drains the stack from the top.
std::vector<int> Drain(MyStack<int>& s) {
    std::vector<int> out;
    while (s.Count() > 0) out.push_back(s.Pop());
    return out;
}

TEST(MyStack, OperationsTable) {
    struct Case {
        const char* name;
        std::vector<int> pushes;  // bottom first
        std::vector<int> removes;
        std::vector<int> drained;  // top first
    };
    const Case cases[] = {
        {"last pushed comes out first", {1, 2, 3}, {}, {3, 2, 1}},
        {"duplicates are kept", {4, 4}, {}, {4, 4}},
        {"remove takes the top", {1, 2, 3}, {3}, {2, 1}},
        {"remove takes from the middle", {1, 2, 3}, {2}, {3, 1}},
        {"remove takes the first occurrence from the bottom", {7, 8, 7}, {7}, {7, 8}},
        {"remove of an absent item changes nothing", {1, 2}, {9}, {2, 1}},
        {"remove of the last one empties it", {5}, {5}, {}},
    };
    for (const Case& c : cases) {
        MyStack<int> s;
        for (int v : c.pushes) s.Push(v);
        for (int v : c.removes) s.Remove(v);
        // The count is compared before Drain, because Drain pops everything. For pushes 7, 8, 7
        // and one removal of 7 the count is 2, and the drained 7, 8 shows that the lower 7 went.
        EXPECT_EQ(s.Count(), static_cast<int>(c.drained.size())) << c.name;
        EXPECT_EQ(Drain(s), c.drained) << c.name;
    }
}

TEST(MyStack, PeekLeavesTheTopInPlace) {
    MyStack<std::string> s;
    s.Push("menu");
    s.Push("popup");
    EXPECT_EQ(s.Peek(), "popup");
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Pop(), "popup");
    EXPECT_EQ(s.Peek(), "menu");
}

TEST(MyStack, PopOnEmptyAfterUseLeavesItUsable) {
    MyStack<int> s;
    s.Push(1);
    EXPECT_EQ(s.Pop(), 1);
    // A Pop too many answers 0 and must not disturb the count, or the Push below would not give 1.
    EXPECT_EQ(s.Pop(), 0);
    EXPECT_EQ(s.Count(), 0);
    s.Push(2);
    EXPECT_EQ(s.Peek(), 2);
    EXPECT_EQ(s.Count(), 1);
}

}  // namespace

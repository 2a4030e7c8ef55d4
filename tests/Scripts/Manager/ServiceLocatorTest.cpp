/*
 * Checks the registry that maps a type to one instance: adding, replacing, looking up and
 * removing. The instances are local objects passed by address, so the tests compare pointers to
 * see which one is stored. A new session begins before and after each test, so that no entry
 * pointing to a local of an earlier test is found.
 */
#include <gtest/gtest.h>

#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"

namespace {

struct Alpha {
    int id = 0;
};
struct Beta {};
struct AlphaChild : Alpha {};

class ServiceLocatorTest : public ::testing::Test {
protected:
    void SetUp() override { SessionState::BeginNew(); }
    void TearDown() override { SessionState::BeginNew(); }
};

TEST_F(ServiceLocatorTest, RegisteringTwiceKeepsTheLastInstance) {
    Alpha a{1}, b{2};
    EXPECT_EQ(ServiceLocator::AddService<Alpha>(&a), &a);
    ServiceLocator::AddService<Alpha>(&b);
    EXPECT_EQ(ServiceLocator::GetService<Alpha>(), &b);
}

TEST_F(ServiceLocatorTest, MissingServiceRaisesWithTheNamedMessage) {
    try {
        ServiceLocator::GetService<Beta>();
        FAIL() << "expected an error";
    } catch (const engine::NullReferenceError& e) {
        std::string msg = e.what();
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix of the message.
        EXPECT_EQ(msg.rfind("Service ", 0), 0u) << msg;
        EXPECT_NE(msg.find("Beta not available "), std::string::npos) << msg;
    }
}

TEST_F(ServiceLocatorTest, KeyIsTheTypeNamedAtRegistration) {
    AlphaChild child;
    // The child is stored under Alpha, the type written in the call. A lookup by its own type,
    // AlphaChild, must not find it.
    ServiceLocator::AddService<Alpha>(&child);
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<Alpha>());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<AlphaChild>());
    EXPECT_EQ(ServiceLocator::GetService<Alpha>(), &child);
}

TEST_F(ServiceLocatorTest, StoredEmptyReferenceIsReturnedAsEmpty) {
    // A stored null still counts as an entry: it is available and comes back as null, while a type
    // with no entry raises.
    ServiceLocator::AddService<Alpha>(nullptr);
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<Alpha>());
    EXPECT_EQ(ServiceLocator::GetService<Alpha>(), nullptr);
}

TEST_F(ServiceLocatorTest, RemoveOnlyTheStoredInstance) {
    // The level controller of a new scene replaces the old one before the old is destroyed;
    // the old one's removal must leave the new entry alone.
    Alpha oldOne, newOne;
    ServiceLocator::AddService<Alpha>(&oldOne);
    ServiceLocator::AddService<Alpha>(&newOne);
    ServiceLocator::RemoveService<Alpha>(&oldOne);
    EXPECT_EQ(ServiceLocator::GetService<Alpha>(), &newOne);
    ServiceLocator::RemoveService<Alpha>(&newOne);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<Alpha>());
    ServiceLocator::RemoveService<Alpha>(&newOne);  // absent: nothing happens
}

}  // namespace

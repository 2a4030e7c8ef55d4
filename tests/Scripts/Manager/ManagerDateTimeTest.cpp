/*
 * Checks that a date saved under an id is written to the key-value store as text straight away,
 * and that reading it back gives the caller's default when the text is missing or can't be parsed.
 */
#include <gtest/gtest.h>

#include "Manager/ManagerDateTime.h"
#include "Manager/ServiceLocator.h"
#include "engine/Storage/KeyValueStore.h"
#include "support/GameFixture.h"

namespace {

class ManagerDateTimeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(dir.path());
        dates = ServiceLocator::GetService<ManagerDateTime>();
    }
    TempDir dir;
    ManagerDateTime* dates = nullptr;
};

TEST_F(ManagerDateTimeTest, StoresUnderTheKeyInTheFixedFormatAndSavesAtOnce) {
    auto t = engine::DateTime::FromParts(2026, 3, 9, 7, 5, 1);
    dates->Set("gift_daily", t);
    // The stored key is the id with "_key" appended, and single digits are padded, so month 3
    // becomes 03.
    EXPECT_EQ(engine_->store().GetString("gift_daily_key"), "2026-03-09 07:05:01");
    EXPECT_FALSE(engine_->store().HasUnsavedChanges());
    EXPECT_TRUE(dates->Have("gift_daily"));
    EXPECT_EQ(dates->Get("gift_daily", {}), t);
}

TEST_F(ManagerDateTimeTest, UnsetIdGivesTheDefaultToTheSecond) {
    auto fallback = engine::DateTime::FromParts(2025, 12, 31, 23, 59, 59);
    EXPECT_FALSE(dates->Have("gift_online"));
    EXPECT_EQ(dates->Get("gift_online", fallback), fallback);
}

TEST_F(ManagerDateTimeTest, UnreadableStoredTextFallsBackToTheDefault) {
    engine_->store().SetString("gift_online_key", "yesterday-ish");
    auto fallback = engine::DateTime::FromParts(2026, 1, 1);
    // Have asks only whether something is stored, so it can be true while Get still returns the
    // default.
    EXPECT_TRUE(dates->Have("gift_online"));
    EXPECT_EQ(dates->Get("gift_online", fallback), fallback);
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/Core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the terminal only needs the errors.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}

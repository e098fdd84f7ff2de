#pragma once

#include <gtest/gtest.h>

#include <string>

// Checks that `call` fails with the exception `Type` carrying exactly `message`: every failure
// of the system is one of its named exceptions with a text the user reads.
#define EXPECT_FAILURE(call, Type, message)                                        \
    do {                                                                           \
        try {                                                                      \
            call;                                                                  \
            ADD_FAILURE() << #call " did not fail";                                \
        } catch (const Type& failure) {                                            \
            EXPECT_EQ(std::string(failure.what()), std::string(message)) << #call; \
        }                                                                          \
    } while (false)

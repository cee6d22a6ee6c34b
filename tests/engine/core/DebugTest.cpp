#include <gtest/gtest.h>

#include "engine/core/Debug.h"

TEST(Debug, Placeholder) { SUCCEED(); }

// A test with a hosted schedule: the global object over the stand-in host's documents and devices.
#pragma once

#include "tests/schedule/HostedSchedule.h"

#include <gtest/gtest.h>

class ScheduleHost : public testing::Test, public HostedSchedule {};

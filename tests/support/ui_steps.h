#pragma once
// Steps of window tests. A failed step ends its test (support/steps.h).

#include "support/steps.h"

// The host's COM objects count references as its framework library's do.
#pragma once

#include "framework/ComObject.h"

#pragma once

// The lobby lives with the other online windows; older includes still find it here.
#include "Menu/Room/Rooms.h"

#include "moist_air.h"

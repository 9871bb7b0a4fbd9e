#include "wet_bulb.h"

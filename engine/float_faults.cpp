#include "float_faults.h"

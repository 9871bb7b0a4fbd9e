#include "state_solver.h"

// Declarations of the rule actions, grouped by subject.
#pragma once

#include "parse/actions.h"

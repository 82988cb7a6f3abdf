// Economy model.
#pragma once
#include "core/Helper.h"

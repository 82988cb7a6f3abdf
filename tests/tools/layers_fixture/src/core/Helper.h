// Core helper.
#pragma once
#include "platform/engine.h"

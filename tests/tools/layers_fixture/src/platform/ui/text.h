// Engine UI widget.
#pragma once
#include "platform/engine.h"

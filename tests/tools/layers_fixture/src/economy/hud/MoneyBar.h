// A HUD view of the economy.
#pragma once
#include "economy/Money.h"
#include "platform/ui/text.h"
#include "ui/Panel.h"

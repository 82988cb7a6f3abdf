// The record codec generated from the records' traits tables; its pieces move to their own
// files next.
#pragma once

#include "core/saves/RecordFieldCodecs.h"

// Engine piece.
#pragma once

#pragma once

#include "platform/TStrings.h"

// Orders the lines by the whole score field, ascending, in place: bubble
// passes until one exchanges nothing. Equal scores keep their order, so
// equal totals stay in the order they arrived. A score that is not a number
// raises EConvertError at the first comparison that reaches it; the
// exchanges made until then stay in the lines.
void SortLinesByScore(TStrings& lines);

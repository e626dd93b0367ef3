#pragma once
// Running a list of find/change pairs over the document, the selection's
// story or the selected text: the batch run changes every occurrence of each
// pair; the one-by-one run changes each pair once, every search starting where
// the previous change began. Both return 0 to keep their changes and 1 to have
// them rolled back (a failure or the user's cancel); the user's own
// find/change options are put back afterwards either way.

#include "styles/FindChangeDialogSupport.h"

[[nodiscard]] int32 RunBatchFindChange(const K2Vector<FindChangePair>& pairs,
                                       const FindChangeRunSettings& settings);
[[nodiscard]] int32 RunFindChangeList(const K2Vector<FindChangePair>& pairs,
                                      const FindChangeRunSettings& settings);

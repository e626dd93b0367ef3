#pragma once
// The node of a style list's row, made from the list's data.

#include "frame/ui/nodes/NewstylistNodeID.h"
#include "styles/clearoverrides/IStyleListData.h"

// Row `n` of the list; an empty node when the list does not hold it.
inline NodeID_rv MakeStyleRowNode(const IStyleListData* data, int32 n) {
    if (!data || !data->HasRow(n))
        return NewstylistNodeID::Create(PMString("", PMString::kDontTranslateDuringCall),
                                        kInvalidUID, kFalse, 0);
    const size_t i = static_cast<size_t>(n);
    return NewstylistNodeID::Create(data->GetNames()[i], data->GetStyles()->At(n),
                                    data->GetFlags()[i], data->GetIndexes()[i]);
}

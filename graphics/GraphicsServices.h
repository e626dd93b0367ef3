#pragma once
// What the frame touches of the word cloud: the interface of its record on
// page items and the adornment that draws it; and making sure items carry an
// adornment, which the host draws with them.

#include "graphics/GraphicsIDs.h"
#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"

struct WordCloudRecord;

// Gives the items the adornment of that class and draw order, or redraws
// those that have it; then the document's views draw again. Items that can
// carry no adornment are passed over. The add command's error, else 0.
[[nodiscard]] ErrorCode EnsureItemAdornment(const UIDList& items, ClassID adornmentClass,
                                            int32 drawOrder);

// The word-cloud record of a page item, saved with the document; the word-
// cloud command carries the record it stores in one too
// (graphics/wordcloud/WordCloudRecord.h).
class IWordCloudData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IWORDCLOUDDATA;
    // Replaces the held record; undoable.
    virtual void SetData(const WordCloudRecord& record) = 0;
    // The held record, valid until the next change: callers copy it.
    virtual const WordCloudRecord* GetData() const = 0;
};

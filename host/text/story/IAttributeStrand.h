#pragma once
// Strands: objects that follow a story's text. Attribute strands keep runs of
// TextAttributes over the whole text (all threads); the character strand, the
// paragraph strand and the ruby strand are attribute strands of their own class.

#include "host/object/IPMUnknown.h"
#include "host/text/story/Attributes.h"
#include "host/text/story/TextIDs.h"

// What every strand answers (attribute strands and the composed-line strand
// derive from it); the text model tells its strands of each edit.
class IStrand : public IPMUnknown {
public:
    virtual UID GetStoryUID() const = 0;
    virtual void SetStoryUID(UID story) = 0;
    // Host-internal: the text model reports its edits. `value`: the attributes
    // of the new units; null: those of the unit at `inheritFrom`.
    virtual void TextInserted(int32 at, int32 length, const TextAttributes* value,
                              int32 inheritFrom) = 0;
    virtual void TextDeleted(int32 at, int32 length) = 0;
    // Host-internal: the story's text was replaced as a whole (load, undo).
    virtual void TextReset(int32 totalLength) = 0;
};

struct AttributeRun {
    int32 start = 0;
    int32 length = 0;
    const TextAttributes* value = nullptr; // valid until the strand changes
    int32 End() const { return start + length; }
};

class IAttributeStrand : public IStrand {
public:
    static constexpr PMIID kDefaultIID = IID_IATTRIBUTESTRAND;

    virtual ClassID GetStrandClass() const = 0;
    virtual int32 GetLength() const = 0;
    virtual int32 GetRunCount() const = 0;
    // The run holding the index; an empty run outside the strand.
    virtual AttributeRun GetRunAt(int32 index) const = 0;
    // The style in effect at the index; `runLength` receives how many units
    // from the index on carry that same style (across runs that differ only
    // in local values).
    virtual UID GetStyleUID(int32 index, int32* runLength = nullptr) const = 0;
    // A local value at the index, or null; `remaining` receives the units of
    // the run left from the index.
    virtual const AttrValue* GetLocalValue(int32 index, ClassID attr,
                                           int32* remaining = nullptr) const = 0;

    // Host-internal edits (the text model's commands call them inside a command).
    // `group` >= 0 also numbers the range as one ruby group.
    virtual void ApplyOverrides(int32 start, int32 length, const AttributeBossList& attrs,
                                int32 group = -1) = 0;
    virtual void ClearOverrides(int32 start, int32 length, const AttributeBossList* which) = 0;
    virtual void ApplyStyle(int32 start, int32 length, UID style, bool clearOverrides) = 0;
    virtual void SetRuns(int32 start, int32 length, const TextAttributes& value) = 0;
    // The ruby strand gives every application a group number of its own.
    virtual int32 NewGroup() = 0;
};

#pragma once
// A composed run as attribute reports and text adornments see it: where it
// stands in the text and on its line, and the adornments put on it. Runs are
// not bosses; the host hands a view of one to a report while it composes the
// run and to an adornment while it draws it, valid for that call only.

#include "host/base/Geometry.h"
#include "host/base/IDs.h"
#include "host/base/Types.h"

class IDataBase;
class ITextModel;
class ITextAdornmentData;

class IComposedLine {
public:
    virtual ~IComposedLine() = default;
    // The story's text model, with a reference the caller releases.
    virtual ITextModel* QueryTextModel() const = 0;
    virtual bool16 IsVertical() const = 0;
};

class IComposedRun {
public:
    virtual ~IComposedRun() = default;
    // The line that holds the run; null when there is none.
    virtual const IComposedLine* GetLine() const = 0;
    // The database of the run's story: the document whose UIDs the run's
    // attributes name, whichever document is in front.
    virtual IDataBase* GetDataBase() const = 0;
    // The run's first text index and its length in text units; character i
    // of the run is the one at GetTextIndex() + i, shown by glyph i.
    virtual int32 GetTextIndex() const = 0;
    virtual int32 GetCharCount() const = 0;
    // Where the run starts, in the coordinates its frame's text is drawn in:
    // on the baseline (horizontal) or on the centre line at the run's top
    // (vertical). (0, 0) while the run is being composed.
    virtual PMPoint GetOrigin() const = 0;

    // Puts the adornment of class `adornment` with its data object on the run
    // under `key`, replacing what the key held; the run takes its own
    // reference on the data. Adornment class 0 (kInvalidClass) and no data
    // remove what the key held.
    virtual void AttachAdornment(ClassID key, ClassID adornment, ITextAdornmentData* data) = 0;
    // What the run holds under `key`: kInvalidClass and null when nothing.
    // No reference is added to the data object.
    virtual void LookupAdornment(ClassID key, ClassID* adornment,
                                 ITextAdornmentData** data) const = 0;
};

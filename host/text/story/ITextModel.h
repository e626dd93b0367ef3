#pragma once
// A story's text: one string of UTF-16 units divided into threads. The
// primary thread comes first and ends in the story's final paragraph end;
// after it come one thread per table cell and per footnote, in the order of
// their anchors. Every thread ends in a paragraph end that cannot be deleted.
// Attributes live in strands, separate objects that the text model finds by
// their class. Every edit runs as a command.

#include "host/base/WideString.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/Attributes.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"

struct TextThread {
    enum Kind : int32 { kPrimary = 0, kCell = 1, kFootnote = 2 };
    Kind kind = kPrimary;
    UID owner;        // the table of a cell thread; the story otherwise
    GridAddress cell; // a cell thread's anchor address
    int32 start = 0;  // text index of its first unit
    int32 span = 0;   // units, its final paragraph end included
    TextRange Range() const { return {start, start + span}; }
};

class ITextModel : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTMODEL;

    // All threads' units together.
    virtual int32 TotalLength() const = 0;
    // The primary thread's units, its final paragraph end included.
    virtual int32 GetPrimaryStoryThreadSpan() const = 0;
    // The whole text; reading whole code points goes through TextIterator.
    virtual const WideString& GetText() const = 0;
    // The units of [start, start + length), clamped to the text.
    virtual WideString CopyText(int32 start, int32 length) const = 0;

    virtual int32 GetThreadCount() const = 0;
    virtual TextThread GetThread(int32 i) const = 0;
    // The thread holding the index, or -1 outside the text.
    virtual int32 FindThread(int32 index) const = 0;
    // The range of the thread holding the index; (0, 0) outside the text.
    virtual TextRange GetThreadRange(int32 index) const = 0;
    // The thread of a table cell (by its anchor address), or -1.
    virtual int32 FindCellThread(UID table, GridAddress cell) const = 0;
    // The object that owns the text at the index: the table for cell text,
    // else the story; an invalid reference outside the text.
    virtual UIDRef QueryTextOwner(int32 index) const = 0;

    // The strand object of that class (kCharAttrStrandBoss, …), or an invalid UID.
    virtual UID GetStrandUID(ClassID strandClass) const = 0;
    // An interface of the strand of that class, with a reference; null when absent.
    virtual IPMUnknown* QueryStrand(ClassID strandClass, PMIID iid) const = 0;

    // Inserts before the unit at `at` (0 <= at < TotalLength), into the thread
    // holding it. `attrs`: character attributes for the new text; null: those
    // of the text before it.
    [[nodiscard]] virtual ErrorCode Insert(int32 at, const WideString* text,
                                           const AttributeBossList* attrs = nullptr) = 0;
    // Deletes [at, at + length) inside one thread, never its final paragraph
    // end. Deleting a table's anchor deletes the table.
    [[nodiscard]] virtual ErrorCode Delete(int32 at, int32 length) = 0;
    [[nodiscard]] virtual ErrorCode Replace(int32 at, int32 length, const WideString* text) = 0;
    // Applies a style over [at, at + length) on the character or paragraph
    // strand. `clearOverrides` drops the range's local values on that strand;
    // `clearCharOverridesToo` (paragraph styles) drops them on the character strand as well.
    [[nodiscard]] virtual ErrorCode ApplyStyle(int32 at, int32 length, UID style,
                                               ClassID strandClass, bool16 clearOverrides,
                                               bool16 clearCharOverridesToo) = 0;
};

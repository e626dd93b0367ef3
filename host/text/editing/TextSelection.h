#pragma once
// Text and table selection of a document (not saved): text targets, each a
// story and a range (an empty range is a caret), and one table selection, a
// table and a cell area. The layout selection of page items is the layout
// model's. Selecting text or cells deselects the other kind.

#include "host/object/IPMUnknown.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"

#include <vector>

struct TextTarget {
    UID story;
    TextRange range;
    bool operator==(const TextTarget&) const = default;
};

class ITextSelection : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTSELECTION;
    const std::vector<TextTarget>& GetTargets() const { return targets_; }
    int32 GetTargetCount() const { return static_cast<int32>(targets_.size()); }
    // Replaces the selection by one target; false for a range outside the story.
    bool Select(UID story, const TextRange& range);
    bool SelectCaret(UID story, int32 index) { return Select(story, {index, index}); }
    // Adds another target (the host allows several, the utilities act on one).
    bool AddTarget(UID story, const TextRange& range);
    void Deselect();

private:
    bool Valid(UID story, const TextRange& range) const;
    // Tells the document's observers that the text selection changed.
    void Changed();
    std::vector<TextTarget> targets_;
};

class ITableSelection : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITABLESELECTION;
    // A selection whose table was deleted, or whose area no longer fits the
    // table's grid after rows or columns went, selects nothing.
    bool HasSelection() const;
    UID GetTable() const { return table_; }
    const GridArea& GetArea() const { return area_; }
    // The story (text model) of the selected table; invalid without a selection.
    UID GetStory() const;
    // False for an area outside the table's grid.
    bool Select(UID table, const GridArea& area);
    void Deselect() {
        table_ = kInvalidUID;
        area_ = {};
    }

private:
    UID table_;
    GridArea area_;
};

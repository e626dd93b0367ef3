#pragma once
// Host-internal parts of the text model that the text and compose areas
// share: the text model's raw edits, which run inside a command, and the
// lookups of style values.

#include "host/base/WideString.h"
#include "host/text/story/Attributes.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryQueries.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

class IDataBase;
class IStrand;

namespace qhost::text {

class TextModelImpl : public ITextModel {
public:
    int32 TotalLength() const override { return text_.Length(); }
    int32 GetPrimaryStoryThreadSpan() const override {
        return threads_.empty() ? 0 : threads_.front().span;
    }
    const WideString& GetText() const override { return text_; }
    WideString CopyText(int32 start, int32 length) const override;
    int32 GetThreadCount() const override { return static_cast<int32>(threads_.size()); }
    TextThread GetThread(int32 i) const override;
    int32 FindThread(int32 index) const override;
    TextRange GetThreadRange(int32 index) const override;
    int32 FindCellThread(UID table, GridAddress cell) const override;
    UIDRef QueryTextOwner(int32 index) const override;
    UID GetStrandUID(ClassID strandClass) const override;
    IPMUnknown* QueryStrand(ClassID strandClass, PMIID iid) const override;
    [[nodiscard]] ErrorCode Insert(int32 at, const WideString* text,
                                   const AttributeBossList* attrs) override;
    [[nodiscard]] ErrorCode Delete(int32 at, int32 length) override;
    [[nodiscard]] ErrorCode Replace(int32 at, int32 length, const WideString* text) override;
    [[nodiscard]] ErrorCode ApplyStyle(int32 at, int32 length, UID style, ClassID strandClass,
                                       bool16 clearOverrides,
                                       bool16 clearCharOverridesToo) override;
    void ReadWrite(IPMStream* s, ImplementationID) override;

    // Raw edits: no checks beyond the model's invariants, no notification.
    // `charValue` null: the new text takes the attributes of the text before it.
    void RawInsert(int32 at, const WideString& text, const TextAttributes* charValue);
    void RawDelete(int32 at, int32 length);
    // RawDelete of [at, at + length) followed by RawInsert of `text` there,
    // with the text moved once.
    void RawReplace(int32 at, int32 length, const WideString& text,
                    const TextAttributes* charValue);
    void RawInsertThread(int32 position, const TextThread& thread, const WideString& content);
    void RawDeleteThread(int32 position);
    void RawSetThreadCell(int32 position, GridAddress cell);
    // Takes the threads [first, end) out with their text in one edit; the
    // cells of the next `shifted` threads then move `rows` rows.
    void RawDeleteThreads(int32 first, int32 end, int32 shifted = 0, int32 rows = 0);
    // Puts `texts[i]` into the thread `first + i`, before its end mark, for
    // all of them in one pass over the story; the new text takes the
    // attributes an insertion there would (see RawInsert). The threads must
    // hold nothing but their end marks: false, and nothing changed, if not.
    bool RawFillThreads(int32 first, const std::vector<WideString>& texts);
    // Undoes RawDeleteThreads: the cells of the `shifted` threads from
    // `position` move `rows` rows, then `threads` go in before them with
    // `content`, their texts in order (their attributes plain).
    void RawInsertThreads(int32 position, const std::vector<TextThread>& threads,
                          const WideString& content, int32 shifted = 0, int32 rows = 0);
    // Puts `threads` in at `position` with `content`, their texts in order
    // (their attributes plain); the content may be another story's text, so
    // that a block moved between stories is copied once.
    void RawInsertThreadBlock(int32 position, std::vector<TextThread> threads,
                              std::u16string_view content);
    // RawInsertThreadBlock for a block built for the story: when the block
    // is longer than the story, the story's text and threads go around the
    // block's own buffers instead of the block being copied into them.
    void RawInsertOwnThreadBlock(int32 position, std::vector<TextThread> threads,
                                 std::u16string content);
    // Takes `from`'s threads from `first` on, the last of its text, and puts
    // them after this story's last thread, their attributes plain. The
    // longer story's buffers change hands, so that a large block is neither
    // copied nor held twice.
    void RawTakeThreadTail(TextModelImpl& from, int32 first);
    // Takes the threads of each run [first, second) out with their text, all
    // runs (in order, apart) in one pass over the story, telling only the
    // strands that do not keep attribute runs: the caller gives the others
    // their runs for the new text.
    void RawDeleteThreadRuns(const std::vector<std::pair<int32, int32>>& runs);
    // Threads taken out by RawDeleteThreadRuns, to go back at `position`
    // (counted as the threads stand once all are back) with their text.
    struct ThreadPiece {
        int32 position = 0;
        std::vector<TextThread> threads;
        WideString text;
    };
    // Undoes RawDeleteThreadRuns: the pieces (in order) go back in one pass,
    // telling the strands that keep no attribute runs as it does (the
    // caller gives the others their runs); with `plainRuns`, new threads put
    // in one pass, every strand is told of plain text.
    void RawPutThreadRuns(const std::vector<ThreadPiece>& pieces, bool plainRuns = false);
    // Puts `content` in place of the text of the threads [first, first +
    // spans.size()), which stand together outside the primary thread, each
    // thread taking the span given, in one splice; hands back the units that
    // stood there. Only the strands that do not keep attribute runs are told:
    // the caller gives the others their runs for the new text.
    WideString RawReplaceThreadTexts(int32 first, const std::vector<int32>& spans,
                                     const WideString& content);
    // Gives the threads [first, end) the cells `cellOf` makes of theirs.
    void RawRelabelThreads(int32 first, int32 end,
                           const std::function<GridAddress(GridAddress)>& cellOf);
    // Exchanges the story's whole text and threads with these, telling no
    // strand: the caller gives each strand its runs for the new text.
    void RawExchangeText(WideString& text, std::vector<TextThread>& threads);
    // Puts `text` in place of [at, at + length) inside one thread, telling
    // only the strands that do not keep attribute runs: undo and redo of a
    // recorded edit put the attribute runs back themselves.
    void RawSpliceText(int32 at, int32 length, const WideString& text);
    void AddStrand(ClassID cls, UID strand);
    // Forgets the strand of that class (the strand object stays).
    void RemoveStrand(ClassID cls);
    // Attributes changed over [start, end): the composer must look again.
    void Damage(int32 start, int32 end);
    void ForEachStrand(const std::function<void(IStrand*)>& f) const;
    // The thread position at which a new owner's threads go, given its anchor
    // index: in the primary thread, or a note's reference in a table cell.
    int32 ThreadPositionForAnchor(int32 anchorIndex) const;
    // The thread positions [first, end) of what the anchor at the index owns:
    // a table's cells followed by their notes, or a note's one thread. Empty
    // when the index holds no anchor or the anchor has no threads.
    std::pair<int32, int32> OwnedThreads(int32 anchorIndex) const;
    // A table's threads: its cells in row-major order, then the notes
    // referenced in them, in reading order.
    struct TableThreads {
        int32 first = -1, cells = 0, notes = 0;
    };
    // The table whose cell thread stands at `position`.
    TableThreads TableThreadsAt(int32 position) const;
    // Whether the thread is a footnote's and the reference stands in a cell.
    bool IsCellNote(int32 position) const;
    // How many anchors the primary thread holds before the index.
    int32 AnchorOrdinal(int32 anchorIndex) const;
    // How many table anchors it holds before the index: the table's place in the table list.
    int32 TableOrdinal(int32 anchorIndex) const;
    // The index of the n-th table anchor of the primary thread; -1 when none.
    int32 NthTableAnchor(int32 n) const;
    // The first thread position of each primary anchor's group, in anchor order.
    std::vector<int32> OwnerGroups() const;
    // The first thread position of the n-th group; -1 past the last.
    int32 NthOwnerGroup(size_t n) const;
    // The end of the run of threads of that kind and owner from `position` on.
    int32 BlockEnd(int32 position, TextThread::Kind kind, UID owner) const;
    void InitEmpty();
    // Whether the database has changed since its change count was `since`
    // only by this story's own text edits: the story's frames, and all else
    // the composer reads besides the text and its attributes, are as they
    // were then.
    bool OnlyOwnEditsSince(uint64 since) const;
    // Marks what a text edit changes, the story's text and attribute runs,
    // as the story's own (nested edits count as one).
    class OwnEdit {
    public:
        explicit OwnEdit(TextModelImpl& model);
        ~OwnEdit();
        OwnEdit(const OwnEdit&) = delete;
        OwnEdit& operator=(const OwnEdit&) = delete;

    private:
        TextModelImpl& model_;
    };

private:
    // The threads from `from` on may start elsewhere now: their starts are
    // worked out when next read (Settle), so that a run of edits in a long
    // story does not walk every later thread once per edit.
    void Restart(int32 from);
    // Makes the starts of the threads up to `position` right.
    void Settle(int32 position) const;
    void SettleAll() const { Settle(GetThreadCount() - 1); }
    // Where a block of threads going in at `position` (clamped to where one
    // may go) starts in the text; the threads get their starts from there.
    int32 StartThreadBlock(int32& position, std::vector<TextThread>& threads);
    // Tells the strands of a block's `length` plain units put in at `at`.
    void ThreadBlockInserted(int32 at, int32 length);
    // Keeps `anchors_` in step with an edit of the primary thread.
    void AnchorsInserted(int32 at, const WideString& text);
    void AnchorsDeleted(int32 at, int32 length);
    void ReindexAnchors();
    WideString text_;
    // The indices of the primary thread's table and footnote anchors, in
    // order: an anchor's ordinal is found without walking the text before it.
    std::vector<int32> anchors_;
    // Spans are always right; starts only before `unsettled_` (Restart).
    mutable std::vector<TextThread> threads_;
    mutable int32 unsettled_ = 1;
    std::map<ClassID, UID> strands_;
    // The database's change count when the last own edit ended, and the
    // latest count known to include another change.
    uint64 ownEditsEnd_ = 0;
    uint64 lastOtherChange_ = ~0ull;
    int32 ownEditDepth_ = 0;
};

// Applies local values inside a command; ruby attributes go to the ruby
// strand, made when the story has none.
[[nodiscard]] ErrorCode ApplyAttributesRaw(TextModelImpl& model, int32 at, int32 length,
                                           const AttributeBossList& attrs, ClassID strandClass);
// Makes the strand of that class inside a command (nothing when it exists).
[[nodiscard]] ErrorCode CreateStrandRaw(TextModelImpl& model, ClassID cls);

// The text model implementation of a story, or null.
TextModelImpl* GetTextModelImpl(IDataBase* db, UID story);

// A strand was read back (undo, load): the story recomposes.
void StrandRestored(IDataBase* db, UID story);

// Whether a character may not be inserted as text: anchors are made only by
// the operations that make tables and footnotes.
bool IsAnchorChar(char32_t c);

// Raw steps of the table operations, inside a command. Moves the thread at
// `from` to stand at `to` (counted after it left), text and attributes.
[[nodiscard]] ErrorCode MoveThreadRaw(TextModelImpl& model, int32 from, int32 to);
// Puts a copy of [start, start + length), with its attributes, before the unit
// at `at` (after `start`), after a new paragraph end when `separate`.
[[nodiscard]] ErrorCode AppendCellText(TextModelImpl& model, int32 start, int32 length, int32 at,
                                       bool separate);

// Whether a footnote's reference may stand before the unit at `at`: in the
// story's own text or a table cell's, never in a note's.
bool CanHoldFootnoteAt(const TextModelImpl& model, int32 at);

} // namespace qhost::text

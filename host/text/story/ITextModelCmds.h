#pragma once
// Commands that edit a story's text and attributes. Callers process them with
// CmdUtils::ProcessCommand, inside their own sequence or as a step of their own.

#include "host/command/ICommand.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/Attributes.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"

#include <memory>
#include <vector>

// A command of the text model. The story's subject hears it under the
// text-model protocol (IID_ITEXTMODEL), with the range it touched: the text
// it inserted or whose attributes it set, empty where it deleted.
class TextModelCommand : public ICommand {
public:
    TextModelCommand(PMString name, ClassID kind, const TextRange& touched,
                     std::function<ErrorCode()> f)
        : ICommand(std::move(name), kind, IID_ITEXTMODEL), touched_(touched), f_(std::move(f)) {}
    [[nodiscard]] ErrorCode Do() override { return f_(); }
    const TextRange& GetTouchedRange() const { return touched_; }

private:
    TextRange touched_;
    std::function<ErrorCode()> f_;
};

class ITextModelCmds : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTMODELCMDS;
    using Cmd = std::unique_ptr<ICommand>;

    virtual Cmd InsertCmd(int32 at, const WideString& text,
                          const AttributeBossList* attrs = nullptr) = 0;
    virtual Cmd DeleteCmd(int32 at, int32 length) = 0;
    virtual Cmd ReplaceCmd(int32 at, int32 length, const WideString& text) = 0;
    // Many replacements in one thread as one edit, in one pass over the text
    // they span (change-all): in text order, not overlapping, no anchors and
    // not the thread's final paragraph end. Valid styles go on the new text
    // and on its paragraphs. The new texts stand one after another in one
    // buffer, so that a hit every few characters costs no allocation each.
    struct Replacements {
        struct Piece {
            int32 start = 0, end = 0; // the range replaced
            int32 length = 0;         // of its new text, the next units of `texts`
            TextRange Range() const { return {start, end}; }
        };
        std::vector<Piece> pieces;
        std::u16string texts;
        bool empty() const { return pieces.empty(); }
        // Adds the range; its new text is what was appended to `texts` since
        // `textsBefore` (the length of `texts` then).
        void Add(int32 start, int32 end, size_t textsBefore) {
            pieces.push_back({start, end, static_cast<int32>(texts.size() - textsBefore)});
        }
    };
    virtual Cmd ReplaceRangesCmd(Replacements replacements, UID paraStyle, UID charStyle) = 0;
    // Sets the list's local values over the range on the strand of that class
    // (kCharAttrStrandBoss, kParaAttrStrandBoss; ruby attributes go to the
    // ruby strand, which the command makes when the story has none).
    virtual Cmd ApplyAttributesCmd(int32 at, int32 length, AttributeBossListPtr attrs,
                                   ClassID strandClass) = 0;
    Cmd ApplyAttributesCmd(const TextRange& r, AttributeBossListPtr attrs, ClassID strandClass) {
        return ApplyAttributesCmd(r.start, r.Length(), std::move(attrs), strandClass);
    }
    // Removes the listed attributes' local values (all of them for a null list).
    virtual Cmd ClearOverridesCmd(int32 at, int32 length, AttributeBossListPtr which,
                                  ClassID strandClass) = 0;
    virtual Cmd ApplyStyleCmd(int32 at, int32 length, UID style, ClassID strandClass,
                              bool16 clearOverrides, bool16 clearCharOverridesToo) = 0;
    // Makes a strand the story lacks (the ruby strand is made on demand).
    virtual Cmd CreateStrandCmd(ClassID strandClass) = 0;
    // Ruby on over each range with its own text, each range a group of its
    // own, as one command (a reading per character over a whole story).
    struct RubyGroup {
        TextRange range;
        WideString ruby;
    };
    virtual Cmd ApplyRubyGroupsCmd(std::vector<RubyGroup> groups) = 0;
};

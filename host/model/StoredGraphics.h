#pragma once
// The stored data of placed graphics: every graphic keeps the bytes it was
// made from, whether it links to a file or not. A graphic pasted or dropped
// without a file has no link: its bytes are all there is of it.

#include "host/model/ModelCommands.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMStream.h"
#include "host/object/IPMUnknown.h"

#include <string>

constexpr PMIID IID_ISTOREDGRAPHIC = qhost::ids::M + 0xF6;
constexpr ImplementationID kStoredGraphicImpl = qhost::ids::M + 0xF6;
constexpr ClassID kEmbedGraphicCmdBoss = qhost::ids::M + 0xF7;

// On placed content (kImageItemBoss).
class IStoredGraphic : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTOREDGRAPHIC;
    // "jpeg", "png", "gif", "tiff", "bmp", "pdf", "eps", "wmf", or another kind.
    const std::string& GetFormat() const { return format_; }
    const std::string& GetBytes() const { return *bytes_; }
    bool HasData() const { return !bytes_->empty(); }
    // The bytes are replaced, never changed in place: undo images and copies
    // share them, so moving a picture never copies it.
    void Set(std::string format, std::string bytes) {
        PreDirty();
        format_ = std::move(format);
        bytes_ = std::make_shared<const std::string>(std::move(bytes));
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    std::string format_;
    SharedBulk bytes_ = std::make_shared<const std::string>();
};

// A graphic without a link, as a paste makes it: a new frame at `bounds`
// (pasteboard) in the parent, holding placed content of the frame's size
// whose stored data are the bytes. Item list: the new frame.
class EmbedGraphicCmd : public ModelCommand {
public:
    EmbedGraphicCmd(const UIDRef& parent, const PMRect& bounds, std::string format,
                    std::string bytes)
        : ModelCommand("Paste", kEmbedGraphicCmdBoss), parent_(parent), bounds_(bounds),
          format_(std::move(format)), bytes_(std::move(bytes)) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef parent_;
    PMRect bounds_;
    std::string format_, bytes_;
};

namespace qhost {
// The format a file's bytes announce: an image format's name, "pdf", "eps",
// "wmf", or "" for anything else.
std::string SniffGraphicFormat(const std::string& bytes);
} // namespace qhost

#pragma once
// IDs of the text area of the model: stories and their strands, text frame
// objects, tables, text selection and the text attributes. They take the
// upper half of the model's range (0x1300..0x13FF).

#include "host/object/HostIDs.h"

namespace qhost::ids {
constexpr uint32 T = kHostPrefix + 0x300;
}

// Boss classes.
constexpr ClassID kTextStoryBoss = qhost::ids::T + 0x01;
constexpr ClassID kTextFrameColumnBoss =
    qhost::ids::T + 0x02; // the text frame object of a page item
constexpr ClassID kTableModelBoss = qhost::ids::T + 0x03;
constexpr ClassID kCharAttrStrandBoss = qhost::ids::T + 0x04;
constexpr ClassID kParaAttrStrandBoss = qhost::ids::T + 0x05;
constexpr ClassID kRubyStrandBoss = qhost::ids::T + 0x06;
constexpr ClassID kComposedLineStrandBoss = qhost::ids::T + 0x07;

// Text attributes (the class of an attribute names it in attribute lists).
constexpr ClassID kTextAttrPointSizeBoss = qhost::ids::T + 0x40;  // PMReal, points
constexpr ClassID kTextAttrFontFamilyBoss = qhost::ids::T + 0x41; // WideString
constexpr ClassID kTextAttrFontStyleBoss = qhost::ids::T + 0x42;  // WideString
constexpr ClassID kTextAttrLeadingBoss = qhost::ids::T + 0x43;    // PMReal, points; 0: auto
constexpr ClassID kTextAttrRubyFlagBoss = qhost::ids::T + 0x44;   // bool
constexpr ClassID kTextAttrRubyStringBoss = qhost::ids::T + 0x45; // WideString
constexpr ClassID kTextAttrFillColorBoss = qhost::ids::T + 0x46;  // UID of a swatch
constexpr ClassID kTextAttrTrackingBoss = qhost::ids::T + 0x47;   // PMReal, 1/1000 em

// Change messages sent on the story's subject (protocol IID_ITEXTMODEL).
constexpr ClassID kTextChangedMessage = qhost::ids::T + 0x60;
constexpr ClassID kTextAttrChangedMessage = qhost::ids::T + 0x61;
constexpr ClassID kTableChangedMessage = qhost::ids::T + 0x62;
constexpr ClassID kStoryFramesChangedMessage = qhost::ids::T + 0x63;
// Sent on the document's subject (protocol IID_ITEXTSELECTION) when its text
// selection changes.
constexpr ClassID kTextSelectionChangedMessage = qhost::ids::T + 0x64;

// The story and frame commands (the command's class on IID_IDOCUMENTCHANGED).
constexpr ClassID kLinkTextFramesCmdBoss = qhost::ids::T + 0x70;
constexpr ClassID kUnthreadTextFrameCmdBoss = qhost::ids::T + 0x71;
constexpr ClassID kMoveStoryTextCmdBoss = qhost::ids::T + 0x72;
constexpr ClassID kFitTextFrameCmdBoss = qhost::ids::T + 0x73;
constexpr ClassID kPasteTextScrapCmdBoss = qhost::ids::T + 0x75;
constexpr ClassID kCreateTextFrameCmdBoss = qhost::ids::T + 0x76;
constexpr ClassID kSetTextFrameColumnsCmdBoss = qhost::ids::T + 0x77;

// Interfaces.
constexpr PMIID IID_ITEXTMODEL = qhost::ids::T + 0x01;
constexpr PMIID IID_ITEXTMODELCMDS = qhost::ids::T + 0x02;
constexpr PMIID IID_ICOMPOSESCANNER = qhost::ids::T + 0x03;
constexpr PMIID IID_IFRAMELIST = qhost::ids::T + 0x04;
constexpr PMIID IID_ISTORYORIENTATION = qhost::ids::T + 0x05;
constexpr PMIID IID_ITABLELIST = qhost::ids::T + 0x06;
constexpr PMIID IID_IATTRIBUTESTRAND = qhost::ids::T + 0x07;
constexpr PMIID IID_ICOMPOSEDLINESTRAND = qhost::ids::T + 0x08;
constexpr PMIID IID_ITEXTFRAMECOLUMN = qhost::ids::T + 0x09;
constexpr PMIID IID_ITABLEMODEL = qhost::ids::T + 0x0A;
constexpr PMIID IID_ITABLETEXTCONTAINER = qhost::ids::T + 0x0B;
constexpr PMIID IID_ITABLEANCHOR = qhost::ids::T + 0x0C;
constexpr PMIID IID_ISTORYLIST = qhost::ids::T + 0x0D;
constexpr PMIID IID_ITEXTSELECTION = qhost::ids::T + 0x0E;
constexpr PMIID IID_ITABLESELECTION = qhost::ids::T + 0x0F;
constexpr PMIID IID_ISTRAND = qhost::ids::T + 0x10;

// Implementations.
constexpr ImplementationID kTextModelImpl = qhost::ids::T + 0x01;
constexpr ImplementationID kTextModelCmdsImpl = qhost::ids::T + 0x02;
constexpr ImplementationID kComposeScannerImpl = qhost::ids::T + 0x03;
constexpr ImplementationID kFrameListImpl = qhost::ids::T + 0x04;
constexpr ImplementationID kStoryOrientationImpl = qhost::ids::T + 0x05;
constexpr ImplementationID kTableListImpl = qhost::ids::T + 0x06;
constexpr ImplementationID kAttributeStrandImpl = qhost::ids::T + 0x07;
constexpr ImplementationID kComposedLineStrandImpl = qhost::ids::T + 0x08;
constexpr ImplementationID kTextFrameColumnImpl = qhost::ids::T + 0x09;
constexpr ImplementationID kTableModelImpl = qhost::ids::T + 0x0A;
constexpr ImplementationID kTableTextContainerImpl = qhost::ids::T + 0x0B;
constexpr ImplementationID kTableAnchorImpl = qhost::ids::T + 0x0C;
constexpr ImplementationID kStoryListImpl = qhost::ids::T + 0x0D;
constexpr ImplementationID kTextSelectionImpl = qhost::ids::T + 0x0E;
constexpr ImplementationID kTableSelectionImpl = qhost::ids::T + 0x0F;

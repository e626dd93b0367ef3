#pragma once
// IDs of the layout model: documents' structure, page items, styles, swatches,
// selection and the layout view. The model takes 0x1200..0x12FF; text, stories,
// tables and composition take 0x1300..0x13FF.

#include "host/object/HostIDs.h"

namespace qhost::ids {
constexpr uint32 M = kModelBase; // 0x1200
}

// Boss classes.
constexpr ClassID kSpreadBoss = qhost::ids::M + 0x01;
constexpr ClassID kMasterSpreadBoss = qhost::ids::M + 0x02;  // a spread with a name prefix
constexpr ClassID kSpreadLayerBoss = qhost::ids::M + 0x03;   // one per document layer per spread
constexpr ClassID kPageBoss = qhost::ids::M + 0x04;          // child of a spread's pages layer
constexpr ClassID kDocumentLayerBoss = qhost::ids::M + 0x05; // entry of the document's layer list
constexpr ClassID kPageItemBoss = qhost::ids::M + 0x06;      // base of every page item
constexpr ClassID kSplineItemBoss = qhost::ids::M + 0x07;    // paths and graphic frames
// The page item that holds a text-frame object: a spline item whose
// IGraphicFrameData names the text-frame object (a boss of the text model).
constexpr ClassID kTextFrameItemBoss = qhost::ids::M + 0x08;
constexpr ClassID kGroupItemBoss = qhost::ids::M + 0x09;
constexpr ClassID kImageItemBoss = qhost::ids::M + 0x0A; // placed content inside a graphic frame
constexpr ClassID kInlineBoss = qhost::ids::M + 0x0B;    // wrapper of an item anchored in text
constexpr ClassID kStyleBoss = qhost::ids::M + 0x0C; // paragraph, character, object, table, cell
constexpr ClassID kStyleGroupBoss = qhost::ids::M + 0x0D;
constexpr ClassID kStyleTableBoss = qhost::ids::M + 0x0E;
constexpr ClassID kColorBoss = qhost::ids::M + 0x0F; // every swatch: colours, tints, None, Paper…
constexpr ClassID kColorGroupBoss = qhost::ids::M + 0x10;

// Interfaces on the document (kDocBoss, which is also its workspace).
constexpr PMIID IID_ISPREADLIST = qhost::ids::M + 0x01;
constexpr PMIID IID_IMASTERSPREADLIST = qhost::ids::M + 0x02;
constexpr PMIID IID_ILAYERLIST = qhost::ids::M + 0x03;
constexpr PMIID IID_IPAGELIST = qhost::ids::M + 0x04;
constexpr PMIID IID_IWORKSPACE = qhost::ids::M + 0x05;
constexpr PMIID IID_ISWATCHLIST = qhost::ids::M + 0x06;
constexpr PMIID IID_ILAYOUTVIEW = qhost::ids::M + 0x07;      // not saved: view state
constexpr PMIID IID_ILAYOUTSELECTION = qhost::ids::M + 0x08; // not saved: selection state

// Interfaces of spreads, layers, pages and page items.
constexpr PMIID IID_IHIERARCHY = qhost::ids::M + 0x10;
constexpr PMIID IID_IGEOMETRY = qhost::ids::M + 0x11;
constexpr PMIID IID_ITRANSFORM = qhost::ids::M + 0x12;
constexpr PMIID IID_IPATHGEOMETRY = qhost::ids::M + 0x13;
constexpr PMIID IID_ILOCKPOSITION = qhost::ids::M + 0x14;
constexpr PMIID IID_IPAGEITEMNAME = qhost::ids::M + 0x15;
constexpr PMIID IID_IPAGEITEMTAG = qhost::ids::M + 0x16;
constexpr PMIID IID_IGRAPHICATTRIBUTES = qhost::ids::M + 0x17;
constexpr PMIID IID_IOBJECTSTYLEREF = qhost::ids::M + 0x18;
constexpr PMIID IID_IKEYEDITEMDATA = qhost::ids::M + 0x19;
constexpr PMIID IID_IGRAPHICFRAMEDATA = qhost::ids::M + 0x1A;
constexpr PMIID IID_ISPREAD = qhost::ids::M + 0x1B;
constexpr PMIID IID_ISPREADLAYER = qhost::ids::M + 0x1C;
constexpr PMIID IID_IDOCUMENTLAYER = qhost::ids::M + 0x1D;
constexpr PMIID IID_IPAGE = qhost::ids::M + 0x1E;
constexpr PMIID IID_IINLINEDATA = qhost::ids::M + 0x1F;
constexpr PMIID IID_IPLACEDCONTENT = qhost::ids::M + 0x20;
constexpr PMIID IID_IPAGEITEMADORNMENTLIST = qhost::ids::M + 0x23;
// On parents of page items (spread layers, groups, frames): draw a child again.
constexpr PMIID IID_IITEMREDRAW = qhost::ids::M + 0x24;

// Styles and swatches.
constexpr PMIID IID_ISTYLETABLE = qhost::ids::M + 0x30;
constexpr PMIID IID_ISTYLEINFO = qhost::ids::M + 0x31;
constexpr PMIID IID_ISTYLEGROUP = qhost::ids::M + 0x32;
constexpr PMIID IID_ISTYLEATTRIBUTES = qhost::ids::M + 0x33;
constexpr PMIID IID_ICOLORDATA = qhost::ids::M + 0x40;
constexpr PMIID IID_ISWATCHINFO = qhost::ids::M + 0x41;
constexpr PMIID IID_ICOLORGROUP = qhost::ids::M + 0x42;

// Implementations (one per interface, same numbers).
constexpr ImplementationID kSpreadListImpl = qhost::ids::M + 0x01;
constexpr ImplementationID kMasterSpreadListImpl = qhost::ids::M + 0x02;
constexpr ImplementationID kLayerListImpl = qhost::ids::M + 0x03;
constexpr ImplementationID kPageListImpl = qhost::ids::M + 0x04;
constexpr ImplementationID kWorkspaceImpl = qhost::ids::M + 0x05;
constexpr ImplementationID kSwatchListImpl = qhost::ids::M + 0x06;
constexpr ImplementationID kLayoutViewImpl = qhost::ids::M + 0x07;
constexpr ImplementationID kLayoutSelectionImpl = qhost::ids::M + 0x08;
constexpr ImplementationID kHierarchyImpl = qhost::ids::M + 0x10;
constexpr ImplementationID kSplineGeometryImpl = qhost::ids::M + 0x11;
constexpr ImplementationID kTransformImpl = qhost::ids::M + 0x12;
constexpr ImplementationID kPathGeometryImpl = qhost::ids::M + 0x13;
constexpr ImplementationID kLockPositionImpl = qhost::ids::M + 0x14;
constexpr ImplementationID kPageItemNameImpl = qhost::ids::M + 0x15;
constexpr ImplementationID kPageItemTagImpl = qhost::ids::M + 0x16;
constexpr ImplementationID kGraphicAttributesImpl = qhost::ids::M + 0x17;
constexpr ImplementationID kObjectStyleRefImpl = qhost::ids::M + 0x18;
constexpr ImplementationID kKeyedItemDataImpl = qhost::ids::M + 0x19;
constexpr ImplementationID kGraphicFrameDataImpl = qhost::ids::M + 0x1A;
constexpr ImplementationID kSpreadImpl = qhost::ids::M + 0x1B;
constexpr ImplementationID kSpreadLayerImpl = qhost::ids::M + 0x1C;
constexpr ImplementationID kDocumentLayerImpl = qhost::ids::M + 0x1D;
constexpr ImplementationID kPageImpl = qhost::ids::M + 0x1E;
constexpr ImplementationID kInlineDataImpl = qhost::ids::M + 0x1F;
constexpr ImplementationID kPlacedContentImpl = qhost::ids::M + 0x20;
constexpr ImplementationID kGroupGeometryImpl = qhost::ids::M + 0x21;
constexpr ImplementationID kRectGeometryImpl = qhost::ids::M + 0x22; // pages, images, spreads
constexpr ImplementationID kPageItemAdornmentListImpl = qhost::ids::M + 0x23;
constexpr ImplementationID kItemRedrawImpl = qhost::ids::M + 0x24;
constexpr ImplementationID kStyleTableImpl = qhost::ids::M + 0x30;
constexpr ImplementationID kStyleInfoImpl = qhost::ids::M + 0x31;
constexpr ImplementationID kStyleGroupImpl = qhost::ids::M + 0x32;
constexpr ImplementationID kStyleAttributesImpl = qhost::ids::M + 0x33;
constexpr ImplementationID kColorDataImpl = qhost::ids::M + 0x40;
constexpr ImplementationID kSwatchInfoImpl = qhost::ids::M + 0x41;
constexpr ImplementationID kColorGroupImpl = qhost::ids::M + 0x42;

// Change messages of the model's commands (the command's class on IID_IDOCUMENTCHANGED).
constexpr ClassID kNewPageItemCmdBoss = qhost::ids::M + 0x80;
constexpr ClassID kDeleteCmdBoss = qhost::ids::M + 0x81;
constexpr ClassID kTransformPageItemsCmdBoss = qhost::ids::M + 0x82;
constexpr ClassID kResizeItemsCmdBoss = qhost::ids::M + 0x83;
constexpr ClassID kGroupCmdBoss = qhost::ids::M + 0x84;
constexpr ClassID kUngroupCmdBoss = qhost::ids::M + 0x85;
constexpr ClassID kCopyCmdBoss = qhost::ids::M + 0x86;
constexpr ClassID kDuplicateCmdBoss = qhost::ids::M + 0x87;
constexpr ClassID kLockPositionCmdBoss = qhost::ids::M + 0x88;
constexpr ClassID kSetItemAttributeCmdBoss = qhost::ids::M + 0x89; // name, tag, keyed data, path
constexpr ClassID kApplyObjectStyleCmdBoss = qhost::ids::M + 0x8A;
constexpr ClassID kGfxApplyAttrCmdBoss = qhost::ids::M + 0x8B;
constexpr ClassID kNewColorCmdBoss = qhost::ids::M + 0x8C;
constexpr ClassID kAddSwatchCmdBoss = qhost::ids::M + 0x8D;
constexpr ClassID kNewStyleCmdBoss = qhost::ids::M + 0x8E;
constexpr ClassID kNewSpreadCmdBoss = qhost::ids::M + 0x8F;
constexpr ClassID kNewLayerCmdBoss = qhost::ids::M + 0x90;
constexpr ClassID kFitFrameToContentCmdBoss = qhost::ids::M + 0x91;
constexpr ClassID kSetStyleAttributeCmdBoss = qhost::ids::M + 0x92;
constexpr ClassID kAddPageItemAdornmentCmdBoss = qhost::ids::M + 0x98;
constexpr ClassID kResizePageCmdBoss = qhost::ids::M + 0xA0;
constexpr ClassID kNewPageCmdBoss = qhost::ids::M + 0xA1;
constexpr ClassID kDeletePageCmdBoss = qhost::ids::M + 0xA2;

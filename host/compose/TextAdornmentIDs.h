#pragma once
// IDs of text adornments, attribute reports, drawing styles and the font
// manager. Those the plug-in names by number keep the numbers it uses; the
// others take the text-composition share of the drawing range (0x1680..0x16BF).

#include "host/object/HostIDs.h"

namespace qhost::ids {
constexpr uint32 TA = kRenderBase + 0x80;
}

// The data object a run's adornment draws from, and the generic data
// interfaces data objects carry.
constexpr PMIID IID_ITEXTADORNMENTDATA = 605;
constexpr PMIID IID_IUIDDATA = 4100;
constexpr PMIID IID_ISTRINGDATA = 4103;
constexpr PMIID IID_IREALNUMBERDATA = 4104;
// On a story's text model: the drawing style in force at a text index.
constexpr PMIID IID_IDRAWINGSTYLELOOKUP = 563;
// On the session.
constexpr PMIID IID_IFONTMGR = 15873;

constexpr PMIID IID_IATTRREPORT = qhost::ids::TA + 0x01;
constexpr PMIID IID_ITEXTADORNMENT = qhost::ids::TA + 0x02;

constexpr ImplementationID kUIDDataImpl = qhost::ids::TA + 0x01;
constexpr ImplementationID kStringDataImpl = qhost::ids::TA + 0x02;
constexpr ImplementationID kRealNumberDataImpl = qhost::ids::TA + 0x03;
constexpr ImplementationID kDrawingStyleLookupImpl = qhost::ids::TA + 0x04;
constexpr ImplementationID kFontMgrImpl = qhost::ids::TA + 0x05;

// Host character attributes of the glyphs' shape (percent, percent, degrees).
constexpr ClassID kTextAttrXScaleBoss = qhost::ids::TA + 0x20;
constexpr ClassID kTextAttrYScaleBoss = qhost::ids::TA + 0x21;
constexpr ClassID kTextAttrSkewBoss = qhost::ids::TA + 0x22;

// Committing an edit of a text style's plug-in attributes.
constexpr ClassID kEditTextStyleCmdBoss = qhost::ids::TA + 0x30;

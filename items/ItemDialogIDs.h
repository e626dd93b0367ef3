#pragma once
// Resources and widgets of the dialogs that arrange many page items at once:
// moving the items of even and odd pages, and transforming the selection.

#include "frame/FrameIDs.h"
#include "host/base/IDs.h"

constexpr uint32 ItemDialogWidget(uint32 n) {
    return kQuorvanePrefix + n;
}

// Move items.
constexpr RsrcID kMoveItemsDialogResourceID = 5750;
constexpr WidgetID kMoveFirstGroupWidgetID = ItemDialogWidget(58);
constexpr WidgetID kMoveFirstFromWidgetID = ItemDialogWidget(36);
constexpr WidgetID kMoveFirstToWidgetID = ItemDialogWidget(40);
constexpr WidgetID kMoveFirstDXWidgetID = ItemDialogWidget(44);
constexpr WidgetID kMoveFirstDYWidgetID = ItemDialogWidget(46);
constexpr WidgetID kMoveFirstOptionsWidgetID = ItemDialogWidget(61);
constexpr WidgetID kMoveSecondGroupWidgetID = ItemDialogWidget(59);
constexpr WidgetID kMoveSecondFromWidgetID = ItemDialogWidget(57);
constexpr WidgetID kMoveSecondToWidgetID = ItemDialogWidget(56);
constexpr WidgetID kMoveSecondDXWidgetID = ItemDialogWidget(45);
constexpr WidgetID kMoveSecondDYWidgetID = ItemDialogWidget(47);
constexpr WidgetID kMoveSecondOptionsWidgetID = ItemDialogWidget(62);
constexpr WidgetID kMovePreviewWidgetID = ItemDialogWidget(60);
constexpr WidgetID kMoveLockedWidgetID = ItemDialogWidget(900);

// Transform items.
constexpr RsrcID kTransformDialogResourceID = 5700;
constexpr WidgetID kTransformArrangeWidgetID = ItemDialogWidget(123);
constexpr WidgetID kTransformRotateWidgetID = ItemDialogWidget(124);
constexpr WidgetID kTransformCircleWidgetID = ItemDialogWidget(125);
constexpr WidgetID kTransformArrangeGroupWidgetID = ItemDialogWidget(126);
constexpr WidgetID kTransformArrangeProxyWidgetID = ItemDialogWidget(127);
constexpr WidgetID kTransformRotateProxyWidgetID = ItemDialogWidget(136);
constexpr WidgetID kTransformCircleGroupWidgetID = ItemDialogWidget(145);
constexpr WidgetID kTransformStepXWidgetID = ItemDialogWidget(147);
constexpr WidgetID kTransformStepYWidgetID = ItemDialogWidget(149);
constexpr WidgetID kTransformAngleWidgetID = ItemDialogWidget(151);
constexpr WidgetID kTransformKeyCentreWidgetID = ItemDialogWidget(152);
constexpr WidgetID kTransformUnionCentreWidgetID = ItemDialogWidget(153);
constexpr WidgetID kTransformKeepTurnWidgetID = ItemDialogWidget(154);
constexpr WidgetID kTransformRadiusWidgetID = ItemDialogWidget(156);
constexpr WidgetID kTransformStartAngleWidgetID = ItemDialogWidget(158);
constexpr WidgetID kTransformRotateGroupWidgetID = ItemDialogWidget(159);
constexpr WidgetID kTransformPreviewWidgetID = ItemDialogWidget(160);
constexpr WidgetID kTransformSortXWidgetID = ItemDialogWidget(162);
constexpr WidgetID kTransformSortYWidgetID = ItemDialogWidget(163);
constexpr WidgetID kTransformSortUIDWidgetID = ItemDialogWidget(164);
constexpr WidgetID kTransformReverseWidgetID = ItemDialogWidget(165);
constexpr WidgetID kTransformDistributeProxyWidgetID = ItemDialogWidget(166);
constexpr WidgetID kTransformDistributeGroupWidgetID = ItemDialogWidget(175);
constexpr WidgetID kTransformDistributeWidgetID = ItemDialogWidget(176);
constexpr WidgetID kTransformHorizontalWidgetID = ItemDialogWidget(177);
constexpr WidgetID kTransformVerticalWidgetID = ItemDialogWidget(178);
constexpr WidgetID kTransformOffsetGroupWidgetID = ItemDialogWidget(179);
constexpr WidgetID kTransformOffsetWidgetID = ItemDialogWidget(180);
constexpr WidgetID kTransformOffsetXWidgetID = ItemDialogWidget(182);
constexpr WidgetID kTransformOffsetYWidgetID = ItemDialogWidget(184);
constexpr WidgetID kTransformAddAngleWidgetID = ItemDialogWidget(1075);

// Remove the frames of short stories.
constexpr RsrcID kRemoveFramesDialogResourceID = 5300;
constexpr WidgetID kRemoveFramesLimitWidgetID = ItemDialogWidget(66);

// The frame-creation panel: named frames filled from a table column, fitted
// and widened; named items exchanged, arrows laid along lines, shapes put
// behind named items.
constexpr RsrcID kCreatFramesPanelResourceID = 9400;
constexpr WidgetID kCreatFramesPanelWidgetID = ItemDialogWidget(907);
constexpr WidgetID kCreatNameWidgetID = ItemDialogWidget(908);
constexpr WidgetID kCreatCountWidgetID = ItemDialogWidget(909);
constexpr WidgetID kCreatCountTextWidgetID = ItemDialogWidget(910);
constexpr WidgetID kCreatWidthWidgetID = ItemDialogWidget(912);
constexpr WidgetID kCreatParaStyleWidgetID = ItemDialogWidget(913);
constexpr WidgetID kCreatExchangeWidgetID = ItemDialogWidget(915);
constexpr WidgetID kCreatSetWidthWidgetID = ItemDialogWidget(918);
constexpr WidgetID kCreatPickColumnWidgetID = ItemDialogWidget(920);
constexpr WidgetID kCreatColumnTextWidgetID = ItemDialogWidget(921);
constexpr WidgetID kCreatOvalWidgetID = ItemDialogWidget(922);
constexpr WidgetID kCreatRectangleWidgetID = ItemDialogWidget(923);
constexpr WidgetID kCreatObjectStyleWidgetID = ItemDialogWidget(926);
constexpr WidgetID kCreatMarginXWidgetID = ItemDialogWidget(927);
constexpr WidgetID kCreatMarginYWidgetID = ItemDialogWidget(928);
constexpr WidgetID kCreatParaStylesRefillWidgetID = ItemDialogWidget(929);
constexpr WidgetID kCreatObjectStylesRefillWidgetID = ItemDialogWidget(930);
constexpr WidgetID kCreatBackgroundWidgetID = ItemDialogWidget(931);
constexpr WidgetID kCreatArrowTextWidgetID = ItemDialogWidget(932);
constexpr WidgetID kCreatPickArrowWidgetID = ItemDialogWidget(933);
constexpr WidgetID kCreatArrowWidgetID = ItemDialogWidget(934);
constexpr WidgetID kCreatArrowWidthWidgetID = ItemDialogWidget(936);
constexpr WidgetID kCreatInsertTextsWidgetID = ItemDialogWidget(937);
constexpr WidgetID kCreatFitWidgetID = ItemDialogWidget(938);

// Anchored copies of the selected item at every occurrence of a text.
constexpr RsrcID kAnchoredObjectDialogResourceID = 5400;
constexpr WidgetID kAnchorSummaryWidgetID = ItemDialogWidget(74);
constexpr WidgetID kAnchorFindTextWidgetID = ItemDialogWidget(76);
constexpr WidgetID kAnchorParaStyleWidgetID = ItemDialogWidget(77);
constexpr WidgetID kAnchorUseParaStyleWidgetID = ItemDialogWidget(78);
constexpr WidgetID kAnchorCharStyleWidgetID = ItemDialogWidget(79);
constexpr WidgetID kAnchorUseCharStyleWidgetID = ItemDialogWidget(80);
constexpr WidgetID kAnchorBeforeWidgetID = ItemDialogWidget(83);
constexpr WidgetID kAnchorAfterWidgetID = ItemDialogWidget(84);
constexpr WidgetID kAnchorReplaceWidgetID = ItemDialogWidget(85);

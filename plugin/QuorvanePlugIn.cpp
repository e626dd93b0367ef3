/*
 * Presents the plug-in to the host: the exported entry point returns the single instance, whose
 * Register passes on the implementation records and whose GetIDNames lists the resource names. The
 * records are collected earlier, while the library loads, through the list head defined here.
 */
#include "plugin/QuorvanePlugIn.h"

#include "adornments/AdornmentsIDs.h"
#include "chinese/ChineseIDs.h"
#include "frame/FrameIDs.h"
#include "geometry/GeometryIDs.h"
#include "graphics/GraphicsIDs.h"
#include "host/session/ISession.h"
#include "items/ItemsIDs.h"
#include "plugin/ImplementationList.h"
#include "plugin/PlugInIDs.h"
#include "styles/StylesIDs.h"
#include "tables/ui/ColumnWidthListIDs.h"
#include "tables/ui/TableDialogIDs.h"
#include "tables/workbook/WorkbookIDs.h"
#include "toolpanel/ToolPanelIDs.h"

ImplementationListEntry*& ImplementationListHead() {
    // A local static is set up at the first call, so registrars in other source files can add
    // entries in whatever order the files are initialised.
    static ImplementationListEntry* head = nullptr;
    return head;
}

QuorvanePlugIn& QuorvanePlugIn::Instance() {
    static QuorvanePlugIn plugin;
    return plugin;
}

PluginID QuorvanePlugIn::GetPluginID() const {
    return kQuorvanePluginID;
}

bool QuorvanePlugIn::Register() {
    ISession* session = GetExecutionContextSession();
    ImplementationRegistry* registry = session ? session->GetImplementationRegistry() : nullptr;
    if (!registry) return false;
    bool allTaken = true;
    // One refused record does not stop the rest from being offered; it only makes the result
    // false.
    for (auto* entry = ImplementationListHead(); entry; entry = entry->next)
        if (registry->Register(GetPluginID(), entry->record) != kSuccess) allTaken = false;
    return allTaken;
}

std::span<const PlugInIDName> QuorvanePlugIn::GetIDNames() const {
    // Static, because the returned span points into this array and must outlive the call.
    static constexpr PlugInIDName kNames[] = {
        QUORVANE_FRAME_IDS(QUORVANE_NAME_ID) QUORVANE_TOOLPANEL_IDS(QUORVANE_NAME_ID)
            QUORVANE_CHINESE_IDS(QUORVANE_NAME_ID) QUORVANE_ITEMS_IDS(QUORVANE_NAME_ID)
                QUORVANE_STYLES_IDS(QUORVANE_NAME_ID) QUORVANE_GRAPHICS_IDS(QUORVANE_NAME_ID)
                    QUORVANE_GEOMETRY_IDS(QUORVANE_NAME_ID)
                        QUORVANE_ADORNMENTS_IDS(QUORVANE_NAME_ID)
                            QUORVANE_WORKBOOK_IDS(QUORVANE_NAME_ID)
                                QUORVANE_TABLE_DIALOG_IDS(QUORVANE_NAME_ID)
                                    QUORVANE_COLUMN_WIDTH_LIST_IDS(QUORVANE_NAME_ID)};
    return kNames;
}

// C linkage and default visibility keep the name plain and exported for lookup in the library. The
// object is static, so the receiver must not delete it.
extern "C" __attribute__((visibility("default"))) PlugIn* GetPlugIn() {
    return &QuorvanePlugIn::Instance();
}

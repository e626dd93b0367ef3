#pragma once
// The plug-in's entries in the host's context menus and the operations of
// the actions that run no worker: the shop page and the plug-in's dialog.

#include "host/base/IDs.h"
#include "host/base/PMString.h"

// Adds the item once: any item of the action in that menu is removed first.
void AddContextMenuItem(ActionID action, const PMString& menuPath, PMReal position);
void RemoveContextMenuItem(ActionID action, const PMString& menuPath);

void InstallContextMenuItems();
// Removes what InstallContextMenuItems adds; separators by their plain menu name.
void RemoveContextMenuItems();

void OpenDialogAction();

// The web shop page that the shop action opens.
const char* ShopPageAddress();

#pragma once
// The action component: every menu and context-menu action of the plug-in
// arrives here. Worker actions run as one named, undoable step through the
// abortable sequence runner; four actions run no worker.

#include "host/session/ActionManager.h"

class zqdActionComponent : public CActionComponent {
public:
    void PerformAction(IActiveContext* context, ActionID actionID, SysPoint mousePoint,
                       IPMUnknown* widget) override;

    // Clears white space at paragraph ends and gives tables paragraphs of
    // their own in the stories in scope: the layout selection's, else the
    // text selection's, else the table selection's, else every story (which
    // also loses its U+FEFF characters).
    int32 ClearSpaceAction();
    // Breaks the lines of each selected text frame at their ends and fits the frame.
    [[nodiscard]] int32 FitFrameWidthAction();
};

// ClearSpaceAction without its identity transform, which the tool panel makes
// itself inside its own sequence.
[[nodiscard]] int32 ClearSpaceInScope();

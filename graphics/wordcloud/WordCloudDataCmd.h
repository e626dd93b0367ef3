#pragma once
// The undoable command "WordCloud": stores the record that its boss's own
// IWordCloudData carries on every page item of its item list that can carry
// one. Made by its class (kWordCloudDataCmdBoss), given its record and items,
// then processed with CmdUtils::ProcessCommand.

#include "graphics/GraphicsIDs.h"
#include "host/command/ICommand.h"
#include "host/object/IPMUnknown.h"

class WordCloudDataCmd : public IPMUnknown, public ICommand {
public:
    static constexpr PMIID kDefaultIID = IID_IWORDCLOUDDATACMD;

    WordCloudDataCmd();
    // Fails with kFailure, changing nothing, without items or without a record
    // to store; items that cannot carry a record are passed over.
    [[nodiscard]] ErrorCode Do() override;
    // The number of items the last execution was given.
    int32 GetItemCount() const { return itemCount_; }

private:
    int32 itemCount_ = 0;
};

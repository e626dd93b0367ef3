#pragma once
// The utility panels hand themselves over to: a panel's observer gives it
// its own boss's UID when the last document has closed, and when the user
// presses the panel's hand-over button. What the application then does with
// the panel is its own business; the stand-in keeps every hand-over, in
// order, for the shell and the tests to read.

#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

#include <vector>

constexpr PMIID IID_IPANELHANDOVERUTILS = qhost::ids::S + 0x4A;
constexpr ImplementationID kPanelHandOverUtilsImpl = qhost::ids::S + 0x4A;

namespace qhost {
struct PanelHandOver {
    enum class Occasion { kLastDocumentClosed, kAskedByUser };
    Occasion occasion = Occasion::kAskedByUser;
    UID panel;
    bool operator==(const PanelHandOver&) const = default;
};
} // namespace qhost

class IPanelHandOverUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPANELHANDOVERUTILS;
    // No document is open any more.
    virtual void HandOverWithoutDocuments(UID panel) = 0;
    // The user asked the panel to hand itself over.
    virtual void HandOverOnRequest(UID panel) = 0;

    // The host side: the hand-overs so far, oldest first.
    virtual const std::vector<qhost::PanelHandOver>& HandOvers() const = 0;
    virtual void ClearHandOvers() = 0;
};

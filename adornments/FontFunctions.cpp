#include "adornments/FontFunctions.h"

#include "host/base/PMString.h"
#include "host/compose/IFontMgr.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"

bool16 IsFontAvailable(const WideString& family, const WideString& style) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IFontMgr> fonts(session, IID_IFONTMGR);
    if (!fonts) return kFalse;
    IPMFont* font = fonts->QueryFont(PMString(family), PMString(style));
    if (!font) return kFalse;
    font->Release();
    return kTrue;
}

/*
 * Sends the refresh message on the document's own subject, with the document as argument; a
 * document without a subject is skipped silently.
 */
#include "host/model/LayoutRefresh.h"

#include "host/command/ISubject.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

namespace LayoutUtils {

void RefreshDocumentLayout(IDocument* doc) {
    if (!doc) return;
    InterfacePtr<ISubject> subject(doc, IID_ISUBJECT);
    if (subject) subject->Change(kLayoutRefreshMessage, IID_ILAYOUTREFRESH, doc);
}

} // namespace LayoutUtils

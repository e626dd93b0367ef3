/*
 * Makes bosses from the running application's classes, giving null when no application runs.
 */
#include "host/session/CreateObject.h"

#include "host/object/Boss.h"
#include "host/session/Application.h"

IPMUnknown* CreateObject(ClassID cls, PMIID iid) {
    auto* app = qhost::Application::Current();
    return app ? CreateObject(app->Model(), cls, iid) : nullptr;
}

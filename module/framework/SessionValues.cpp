/*
 * Copies operator, login department and system code from the stored session.
 */
#include "module/framework/SessionValues.h"

#include "module/framework/ModuleState.h"

SessionValues SessionValues::Current() {
    const SessionContext& session = Session();
    return {session.OperatorId, session.DepartmentId, session.SystemCode};
}

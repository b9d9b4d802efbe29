/*
 * Gives back one reference to a counted object.
 */
#include "CommonFile/CReferenceObject.h"

#include "engine/CLogger.h"

#include <cassert>

void CReferenceObject::Release()
{
    assert(m_nRefCount > 0 && "counted object released while nobody holds it");
    if (m_nRefCount <= 0) {
        CLogger::Inst().Print("counted object released while nobody holds it");
        return;
    }
    if (--m_nRefCount == 0) {
        // By default this deletes the object, so no member may be touched afterwards.
        Dispose();
    }
}

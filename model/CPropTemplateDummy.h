#pragma once
// An item kind that acts when it is picked up and is never stored.
#include "model/CPropTemplate.h"

class CPlayer;

class CPropTemplateDummy : public CPropTemplate
{
public:
    virtual void OnPickUp(CPlayer* /*player*/, CProp* /*prop*/) { }
};

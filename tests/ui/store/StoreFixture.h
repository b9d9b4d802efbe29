#pragma once
// The store on the pages' fixture; a test builds the store when it opens it.
#include "ui/store/CStorePage.h"
#include "ui/store/PagesFixture.h"

class StoreFixture : public PagesFixture
{
protected:
    CStorePage* m_pStore = nullptr;
};
